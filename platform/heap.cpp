/* heap.cpp: the process heap, over the C library's allocator. */
#include "platform.h"

#include <stdlib.h>

/* The handle is a token: there is one heap, the C library's. */
static char processHeap;

HANDLE GetProcessHeap(void) { return &processHeap; }

void* HeapAlloc(HANDLE, DWORD flags, size_t bytes)
{
    /* A block of zero bytes is still a distinct block that must be freed. */
    if (bytes == 0)
        bytes = 1;
    return (flags & HEAP_ZERO_MEMORY) ? calloc(1, bytes) : malloc(bytes);
}

BOOL HeapFree(HANDLE, DWORD, void* block)
{
    free(block);
    return 1;
}
