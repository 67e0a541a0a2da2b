/* platform.h: the Windows calls that the modules make, with their Windows
 * names, argument orders and results.
 *
 * On Windows they are the system's own, from its headers: KERNEL32, USER32,
 * and ADVAPI32's random source, declared here because no header the modules
 * need declares it. Elsewhere they are implemented over POSIX, one source file
 * per concern (strings, heap, paths, modules, chars, random), in a library
 * linked statically into each module with hidden visibility, so no module
 * exports any of these names. A unit test may link its own object in place of
 * one concern's file: the archive then leaves ours out. */
#ifndef PLATFORM_H
#define PLATFORM_H

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Fills buffer with length bytes from the system's cryptographic random
 * source; non-zero on success. Exported by ADVAPI32 under this name. */
WINADVAPI BOOLEAN WINAPI SystemFunction036(PVOID buffer, ULONG length);
#define RtlGenRandom SystemFunction036

#ifdef __cplusplus
}
#endif

#else

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The calling convention of the system's calls: Windows' own; here the one
 * there is. */
#define WINAPI

typedef int BOOL;
typedef unsigned char BOOLEAN;
typedef uint32_t DWORD;
typedef uint32_t ULONG;
typedef void* HANDLE;
typedef void* HMODULE;
typedef void (*FARPROC)(void);

/* HeapAlloc flag: the block is zero-filled. */
enum { HEAP_ZERO_MEMORY = 8 };

/* ---- strings -------------------------------------------------------------- */

/* The number of bytes before text's NUL. */
int lstrlenA(const char* text);
/* Copies source and its NUL into destination; returns destination. */
char* lstrcpyA(char* destination, const char* source);

/* ---- heap ----------------------------------------------------------------- */

/* The process heap's handle; never null. */
HANDLE GetProcessHeap(void);
/* A block of bytes bytes (zero-filled with HEAP_ZERO_MEMORY); null when the
 * block cannot be taken. */
void* HeapAlloc(HANDLE heap, DWORD flags, size_t bytes);
/* Frees a block of HeapAlloc; a null block is a no-op. Returns non-zero. */
BOOL HeapFree(HANDLE heap, DWORD flags, void* block);

/* ---- paths ---------------------------------------------------------------- */

/* Writes the full path of name into buffer: a relative name is taken from the
 * current directory, and "." and ".." are folded lexically (no link is
 * followed, nothing is touched on disk). Names and paths are code page 866
 * text; the current directory's name is converted to it from the file
 * system's UTF-8. Returns the path's length without its NUL; when buffer
 * holds fewer than length + 1 bytes, writes nothing and returns length + 1;
 * returns 0 on failure (an empty name, no current directory, one whose name
 * holds a character that code page 866 lacks, a path past the system's
 * limit). filePart, when not null, receives the address of the last
 * component inside buffer, or null when the path ends in a separator. */
DWORD GetFullPathNameA(const char* name, DWORD bufferLength, char* buffer, char** filePart);

/* ---- modules -------------------------------------------------------------- */

/* Loads a shared library with every symbol bound now. name is code page 866
 * text, converted to UTF-8 to open the file. Only a regular file whose ELF
 * header, program headers and loadable segments lie within it is handed to
 * the dynamic linker, by its path, which the linker's list of objects then
 * shows; a named pipe or a device is never waited on. Null for a missing
 * file, anything but a regular file, a file that is no shared library or is
 * cut short, unbound symbols, or when the file the linker loaded is not the
 * file checked. */
HMODULE LoadLibraryA(const char* name);
/* The address of a symbol that the module itself exports, or null; a symbol
 * of one of its dependencies is not found. */
FARPROC GetProcAddress(HMODULE module, const char* name);
/* Unloads a module of LoadLibraryA; non-zero on success. */
BOOL FreeLibrary(HMODULE module);

/* ---- chars ---------------------------------------------------------------- */

/* Character classes of an 8-bit character: ASCII below 0x80, code page 866
 * above. Non-zero means yes. */
BOOL IsCharAlphaA(char c);
BOOL IsCharUpperA(char c);
BOOL IsCharLowerA(char c);

/* ---- random --------------------------------------------------------------- */

/* Fills buffer with length bytes from the system's cryptographic random
 * source. Non-zero on success; on failure the buffer's contents are
 * unspecified and must not be used. */
BOOLEAN WINAPI RtlGenRandom(void* buffer, ULONG length);

#ifdef __cplusplus
}
#endif

#endif /* _WIN32 */

#endif
