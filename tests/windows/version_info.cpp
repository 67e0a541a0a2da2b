/* version_info.cpp: prints what Windows reads of each file's version
 * resource, through the calls that Explorer's Details tab makes
 * (GetFileVersionInfo, VerQueryValue), one "Name=value" line per field:
 *   version_info FILE...
 * For each FILE, "file=FILE", then "fixed=A.B.C.D" (the numeric file
 * version), "type=dll" or "type=app", and the strings of its first
 * translation. A file without a readable resource prints "missing=" with the
 * system's error number instead, and the exit status is 1. */
#include <windows.h>

#include <stdio.h>

#include <vector>

namespace {

const char* const kStrings[] = {"ProductName",    "ProductVersion", "FileDescription", "FileVersion",
                                "LegalCopyright", "InternalName",   "OriginalFilename"};

bool PrintVersion(const char* file)
{
    printf("file=%s\n", file);
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(file, &ignored);
    std::vector<char> data(size);
    if (size == 0 || !GetFileVersionInfoA(file, 0, size, data.data())) {
        printf("missing=%lu\n", GetLastError());
        return false;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || length < sizeof *fixed) {
        printf("missing=fixed\n");
        return false;
    }
    printf("fixed=%lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16, fixed->dwFileVersionMS & 0xFFFF,
           fixed->dwFileVersionLS >> 16, fixed->dwFileVersionLS & 0xFFFF);
    printf("type=%s\n", fixed->dwFileType == VFT_DLL ? "dll" : fixed->dwFileType == VFT_APP ? "app" : "other");

    /* The strings live under the first language and code page that the
     * translation table names, as Explorer looks them up. */
    WORD* translation = nullptr;
    if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                        &length) ||
        length < 2 * sizeof(WORD)) {
        printf("missing=translation\n");
        return false;
    }
    for (const char* name : kStrings) {
        char path[96];
        snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], name);
        char* value = nullptr;
        if (VerQueryValueA(data.data(), path, reinterpret_cast<void**>(&value), &length) && length > 0)
            printf("%s=%s\n", name, value);
        else
            printf("%s missing\n", name);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int status = 0;
    for (int i = 1; i < argc; ++i)
        if (!PrintVersion(argv[i]))
            status = 1;
    return status;
}
