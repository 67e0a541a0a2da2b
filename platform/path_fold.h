/* path_fold.h: folding a path's names onto an absolute path, by name alone:
 * no link is followed and no file is touched. The platform makes a module's
 * full path with it, and the host the folders its panel shows. */
#ifndef PLATFORM_PATH_FOLD_H
#define PLATFORM_PATH_FOLD_H

#include <stddef.h>

/* Appends the names of path to the absolute path work[0..*length), which is
 * "/" or "/a/b" without a trailing separator: an empty name and "." add
 * nothing, ".." takes the last name away (the root stays). work holds limit
 * bytes. Returns the end of path, its NUL; on overflow (the result and its
 * NUL would not fit limit) returns null, with work and *length holding the
 * names folded so far. */
const char* AppendFolded(char* work, size_t* length, size_t limit, const char* path);

#endif
