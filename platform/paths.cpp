/* paths.cpp: full path names, made lexically from the current directory.
 * Names are code page 866 text; the current directory's name, UTF-8 as the
 * file system gives it, is converted to code page 866 before it is used. */
#include "code_page.h"
#include "path_fold.h"
#include "platform.h"

#include <errno.h>
#include <limits.h>
#include <string.h>
#include <unistd.h>

namespace {

/* The longest path the system accepts, NUL included. A path is folded in a
 * fixed buffer of this size, so a longer one fails instead of growing. */
constexpr size_t PathLimit = PATH_MAX;

/* Folds the full path of name into work, which holds PathLimit bytes, and
 * its length without the NUL into *length. Returns false, with errno set,
 * when there is no current folder, its name has no code page 866 form, or the
 * path does not fit. */
bool FoldFullPath(const char* name, char* work, size_t* length)
{
    work[0] = '/';
    *length = 1;
    if (name[0] != '/') {
        /* The system gives the current folder already folded: absolute, with
         * no empty, "." or ".." component. Only the name is folded onto it.
         * An ASCII name is its own code page 866 name; any other is
         * converted. */
        if (getcwd(work, PathLimit) == nullptr)
            return false;
        if (work[0] != '/') {
            errno = ENOENT;
            return false;
        }
        const ptrdiff_t ascii = AsciiLength(work);
        if (ascii >= 0) {
            *length = static_cast<size_t>(ascii);
        } else {
            char current[PathLimit];
            memcpy(current, work, strlen(work) + 1);
            if (!Utf8ToCp866(current, work, PathLimit)) {
                errno = EILSEQ;
                return false;
            }
            *length = strlen(work);
        }
    }
    const char* end = AppendFolded(work, length, PathLimit, name);
    if (end == nullptr) {
        errno = ENAMETOOLONG;
        return false;
    }
    /* A name that ends in a separator names a folder; the path keeps saying so. */
    if (end[-1] == '/' && *length > 1) {
        if (*length + 2 > PathLimit) {
            errno = ENAMETOOLONG;
            return false;
        }
        work[(*length)++] = '/';
    }
    work[*length] = '\0';
    return true;
}

/* Whether name is already a full path that folding would give back as it
 * is: absolute, with no empty, "." or ".." component. Most names a launcher
 * meets are; they are measured and copied without being taken apart. */
bool IsFolded(const char* name)
{
    if (name[0] != '/')
        return false;
    /* Only a separator followed by a separator or a dot can start such a
     * component; strstr finds either in one pass each. */
    if (strstr(name, "//") != nullptr)
        return false;
    for (const char* dot = strstr(name, "/."); dot != nullptr; dot = strstr(dot + 2, "/.")) {
        const char after = dot[2] == '.' ? dot[3] : dot[2];
        if (after == '/' || after == '\0')
            return false;
    }
    return true;
}

} // namespace

DWORD GetFullPathNameA(const char* name, DWORD bufferLength, char* buffer, char** filePart)
{
    if (name == nullptr || *name == '\0') {
        errno = ENOENT;
        return 0;
    }
    char work[PathLimit];
    const char* full = work;
    size_t length = 0;
    if (IsFolded(name)) {
        full = name;
        length = strlen(name);
        if (length + 1 > PathLimit) {
            errno = ENAMETOOLONG;
            return 0;
        }
    } else if (!FoldFullPath(name, work, &length)) {
        return 0;
    }

    if (length + 1 > bufferLength)
        return static_cast<DWORD>(length + 1);
    memcpy(buffer, full, length + 1);
    if (filePart != nullptr) {
        char* lastSeparator = strrchr(buffer, '/');
        *filePart = lastSeparator[1] != '\0' ? lastSeparator + 1 : nullptr;
    }
    return static_cast<DWORD>(length);
}
