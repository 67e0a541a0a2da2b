/* path_fold.cpp: a path's names folded onto an absolute path, one name at a
 * time, in the caller's buffer. */
#include "path_fold.h"

#include <string.h>

const char* AppendFolded(char* work, size_t* length, size_t limit, const char* path)
{
    const char* p = path;
    for (;;) {
        while (*p == '/')
            ++p;
        if (*p == '\0')
            return p;
        const char* end = strchrnul(p, '/');
        const size_t n = static_cast<size_t>(end - p);
        if (n == 2 && p[0] == '.' && p[1] == '.') {
            // ".." cuts back to the last separator and then drops it, but never below length 1:
            // "/a/b" (4) steps to 3 at the '/', then to 2, giving "/a"; "/a" steps to 1 and stays
            // "/".
            while (*length > 1 && work[*length - 1] != '/')
                --*length;
            if (*length > 1)
                --*length;
        } else if (!(n == 1 && p[0] == '.')) {
            // The root "/" already ends in its separator, so a name added to it takes none.
            const size_t separator = *length > 1 ? 1 : 0;
            // The + 1 keeps room for the caller's NUL.
            if (*length + separator + n + 1 > limit)
                return nullptr;
            if (separator)
                work[(*length)++] = '/';
            memcpy(work + *length, p, n);
            *length += n;
        }
        p = end;
    }
}
