/* files.cpp: arguments and file reading, by the wide calls on Windows. */
#include "files.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#ifdef _WIN32
#include "platform.h"

#include <shellapi.h>
#endif

// On Windows argc and argv are ignored, and the wide command line is split again; index 0, the
// program's name, is skipped.
std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    std::vector<std::string> arguments;
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i) {
        // With −1 the length counts the terminating NUL. A failed conversion gives length 0, and
        // the argument then ends up empty after the resize.
        const int length = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), length, nullptr, nullptr);
        // Cuts the string at its first NUL, dropping the converted terminator.
        text.resize(strlen(text.c_str()));
        arguments.push_back(text);
    }
    LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
#endif
    return arguments;
}

// On Windows the path goes through UTF-16 to _wfopen. Binary mode keeps the bytes unchanged, with
// no CRLF translation.
bool ReadTextFile(const std::string& path, std::string* text, std::string* error)
{
#ifdef _WIN32
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), length);
    FILE* file = _wfopen(wide.c_str(), L"rb");
#else
    FILE* file = fopen(path.c_str(), "rb");
#endif
    if (file == nullptr) {
        *error = strerror(errno);
        return false;
    }
    std::string read;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0)
        read.append(buffer, got);
    // fread returns 0 both at the end of the file and on an error, so ferror tells the two apart.
    const bool failed = ferror(file) != 0;
    fclose(file);
    if (failed) {
        *error = "cannot be read";
        return false;
    }
    *text = std::move(read);
    return true;
}
