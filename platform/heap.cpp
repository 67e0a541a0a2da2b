/* heap.cpp: the process heap, over the C library's allocator. */
#include "platform.h"

#include <stdlib.h>
#include <string.h>

namespace {

/* The handle is a token: there is one heap, the C library's. */
char processHeap;

/* Up to this size a zero-filled block is taken with malloc and cleared here:
 * calloc goes around the allocator's per-thread cache, which makes it several
 * times dearer for the small blocks of a command. (heap.cpp is compiled with
 * -fno-builtin-malloc, or the compiler would make the pair a calloc again.) */
constexpr size_t SmallBlock = 4096;

} // namespace

HANDLE GetProcessHeap(void) { return &processHeap; }

void* HeapAlloc(HANDLE, DWORD flags, size_t bytes)
{
    /* A block of zero bytes is still a distinct block that must be freed. */
    if (bytes == 0)
        bytes = 1;
    if (!(flags & HEAP_ZERO_MEMORY))
        return malloc(bytes);
    if (bytes > SmallBlock)
        return calloc(1, bytes);
    void* block = malloc(bytes);
    if (block != nullptr)
        memset(block, 0, bytes);
    return block;
}

BOOL HeapFree(HANDLE, DWORD, void* block)
{
    free(block);
    return 1;
}
