/* loader.cpp: the loader's calls, dlopen's on Linux and LoadLibrary's on
 * Windows. */
#include "loader.h"

#include "code_page.h"
#ifndef _WIN32
#include "launcher_path.h"
#endif
#include "platform.h"

#include <string.h>

#ifdef _WIN32
#include <vector>
#else
#include <dlfcn.h>
#endif

namespace {

using AnyFunction = void (*)(void);

#ifdef _WIN32

std::wstring Wide(const std::string& utf8)
{
    // With -1 as the source length the count includes the terminating null, so "abc" yields 4; a
    // failed call yields 0, and the buffer below still gets one character so that data() is valid.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);
    // Cuts the counted terminator so size() is the text's length; after a failed conversion the
    // string ends up empty.
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), length, nullptr, nullptr);
    // Same scheme as Wide in the other direction: the counted null is trimmed, and a failed
    // conversion leaves an empty string.
    utf8.resize(strlen(utf8.c_str()));
    return utf8;
}

/* The system's words for an error, in English where the system has them,
 * as UTF-8. */
std::string SystemMessage(DWORD code)
{
    wchar_t text[512] = L"";
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    // Falls back to the system's default language when no US English text exists for the code.
    if (FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text, 512, nullptr) == 0)
        FormatMessageW(flags, nullptr, code, 0, text, 512, nullptr);
    std::string message = Utf8(text);
    // Trailing line breaks, spaces and full stops are trimmed so the message can sit inside a
    // longer sentence; a text ending in ".\r\n" loses those three characters.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' ||
                                message.back() == '.'))
        message.pop_back();
    // An empty result falls back to "error " followed by the numeric code.
    return message.empty() ? "error " + std::to_string(code) : message;
}

// Null when the module exports no such name; LoadLauncher relies on that to report a missing entry
// point.
AnyFunction Find(void* module, const char* name)
{
    return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(module), name));
}

#else

// dlsym's null for an unknown name is what LoadLauncher checks for a missing entry point.
AnyFunction Find(void* module, const char* name)
{
    return reinterpret_cast<AnyFunction>(dlsym(module, name));
}

#endif

} // namespace

std::string DefaultLauncherPath()
{
#ifdef _WIN32
    // 32768 wide characters covers the longest extended-length path Windows accepts; the returned
    // length excludes the terminator.
    std::vector<wchar_t> self(32768);
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    std::wstring folder(self.data(), length);
    // Keeps everything up to and including the last separator; with none, npos + 1 wraps to 0 and
    // only the bare file name remains.
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return Utf8(folder + L"launcher.dll");
#else
    return LauncherBesideProgram();
#endif
}

bool LoadLauncher(const std::string& path, Launcher* launcher, std::string* error)
{
#ifdef _WIN32
    void* handle = LoadLibraryW(Wide(path).c_str());
    if (handle == nullptr) {
        *error = SystemMessage(GetLastError());
        return false;
    }
#else
    /* A name without a slash would send dlopen along the library search path. */
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW resolves every symbol at load time, so unresolved references fail here with
    // dlerror's reason rather than later inside a call; RTLD_LOCAL keeps the launcher's symbols
    // out of the global namespace.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        *error = reason != nullptr ? reason : "the loader refused it";
        return false;
    }
#endif
    *launcher = {handle, reinterpret_cast<SetStartupInfoFunction>(Find(handle, "SetStartupInfo")),
                 reinterpret_cast<GetPluginInfoFunction>(Find(handle, "GetPluginInfo")),
                 reinterpret_cast<OpenPluginFunction>(Find(handle, "OpenPlugin")),
                 reinterpret_cast<OpenFilePluginFunction>(Find(handle, "OpenFilePlugin"))};
    // Checked in declaration order, so the first missing entry point is named; on that path the
    // module is unloaded and *launcher zeroed, so nothing stays loaded.
    const char* missing = launcher->SetStartupInfo == nullptr   ? "SetStartupInfo"
                          : launcher->GetPluginInfo == nullptr  ? "GetPluginInfo"
                          : launcher->OpenPlugin == nullptr     ? "OpenPlugin"
                          : launcher->OpenFilePlugin == nullptr ? "OpenFilePlugin"
                                                                : nullptr;
    if (missing == nullptr)
        return true;
    *error = std::string("it has no entry point ") + missing;
    UnloadLauncher(launcher);
    return false;
}

// Needs a handle from a successful LoadLauncher; afterwards every field is null.
void UnloadLauncher(Launcher* launcher)
{
#ifdef _WIN32
    FreeLibrary(static_cast<HMODULE>(launcher->handle));
#else
    dlclose(launcher->handle);
#endif
    *launcher = {};
}

void UseModuleCodePage()
{
#ifdef _WIN32
    // Only the ANSI file calls change; the wide calls that LoadLauncher and DefaultLauncherPath
    // use are unaffected.
    SetFileApisToOEM();
#endif
}

bool ModuleFullPath(const std::string& name, std::string* path)
{
    char buffer[260];
    const DWORD length = GetFullPathNameA(name.c_str(), sizeof buffer, buffer, nullptr);
    // A zero length reports failure; a length at or above the 260-byte buffer means the path did
    // not fit, so it is refused rather than truncated.
    if (length == 0 || length >= sizeof buffer)
        return false;
    *path = buffer;
    return true;
}

std::string FileSystemName(const std::string& name)
{
#ifdef _WIN32
    return name;
#else
    // Each code page 866 byte becomes at most three UTF-8 bytes, plus one for the terminator: a
    // 4-byte name gets a 13-byte buffer.
    std::string converted(name.size() * 3 + 1, '\0');
    if (!Cp866ToUtf8(name.c_str(), converted.data(), converted.size()))
        return name;
    // Trims the unused tail of the buffer down to the converted text.
    converted.resize(strlen(converted.c_str()));
    return converted;
#endif
}

void ClearLoaderError()
{
#ifdef _WIN32
    SetLastError(0);
#else
    // Reading dlerror discards any pending message, so the next read reports only later failures.
    dlerror();
#endif
}

std::string LoaderError()
{
#ifdef _WIN32
    /* The errors by which LoadLibrary refuses a module; anything else is an
     * applet's own last error, left by a call of its own. */
    const DWORD code = GetLastError();
    switch (code) {
    case ERROR_MOD_NOT_FOUND:
    case ERROR_PROC_NOT_FOUND:
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_DLL_INIT_FAILED:
    case ERROR_BAD_FORMAT:
    case ERROR_NOACCESS:
    case ERROR_DLL_NOT_FOUND:
        return SystemMessage(code);
    default:
        // Any other code, including the 0 that ClearLoaderError leaves, reads as no refusal.
        return "";
    }
#else
    const char* reason = dlerror();
    return reason != nullptr ? reason : "";
#endif
}

bool StillLoaded(const std::string& fileSystemName)
{
#ifdef _WIN32
    // GetModuleHandleA takes no reference, so nothing needs releasing.
    return GetModuleHandleA(fileSystemName.c_str()) != nullptr;
#else
    // RTLD_NOLOAD only finds a module already in the process; the handle it returns adds a
    // reference, which dlclose gives back so the check itself does not keep the module loaded.
    void* module = dlopen(fileSystemName.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module != nullptr)
        dlclose(module);
    return module != nullptr;
#endif
}
