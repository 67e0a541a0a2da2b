/* counting_heap.cpp: the process heap for heap_blocks, linked in place of the
 * platform's. It hands out the C library's blocks as the platform does and
 * counts what it hands out and gets back. */
#include "platform.h"

#include <stdlib.h>

/* Blocks taken and freed since the program started. */
long heapBlocksTaken;
long heapBlocksFreed;

static char processHeap;

HANDLE GetProcessHeap(void) { return &processHeap; }

void* HeapAlloc(HANDLE, DWORD flags, size_t bytes)
{
    void* block = (flags & HEAP_ZERO_MEMORY) ? calloc(1, bytes ? bytes : 1) : malloc(bytes ? bytes : 1);
    if (block != nullptr)
        ++heapBlocksTaken;
    return block;
}

BOOL HeapFree(HANDLE, DWORD, void* block)
{
    if (block != nullptr)
        ++heapBlocksFreed;
    free(block);
    return 1;
}
