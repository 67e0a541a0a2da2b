/* counting_heap.cpp: the counting heap's GetProcessHeap, HeapAlloc and
 * HeapFree. A block is exactly the size asked for (one byte for zero), so
 * that AddressSanitizer sees a byte read past it. */
#include "counting_heap.h"

#include <algorithm>
#include <stdlib.h>

CountingHeap countingHeap;

void ResetCountingHeap(int failAt)
{
    for (void* block : countingHeap.live)
        free(block);
    std::vector<std::string> misuses = std::move(countingHeap.misuses);
    countingHeap = CountingHeap{};
    countingHeap.failAt = failAt;
    countingHeap.misuses = std::move(misuses);
}

static char countingHeapHandle;

HANDLE WINAPI GetProcessHeap(void) { return &countingHeapHandle; }

/* The block size's type as the system declares it: on 32-bit Windows SIZE_T is
 * unsigned long, not size_t, and a definition with size_t would be another
 * function than the one the launcher calls. */
#ifdef _WIN32
using BlockSize = SIZE_T;
#else
using BlockSize = size_t;
#endif

void* WINAPI HeapAlloc(HANDLE heap, DWORD flags, BlockSize bytes)
{
    if (heap != &countingHeapHandle)
        countingHeap.misuses.push_back("a block asked of another heap");
    const bool refuse = static_cast<int>(countingHeap.requests.size()) + 1 == countingHeap.failAt;
    void* block = nullptr;
    if (!refuse) {
        block = (flags & HEAP_ZERO_MEMORY) ? calloc(1, bytes ? bytes : 1) : malloc(bytes ? bytes : 1);
        if (block != nullptr)
            countingHeap.live.push_back(block);
    }
    countingHeap.requests.push_back({flags, bytes, block});
    return block;
}

BOOL WINAPI HeapFree(HANDLE heap, DWORD flags, void* block)
{
    if (heap != &countingHeapHandle)
        countingHeap.misuses.push_back("a block given back to another heap");
    if (flags != 0)
        countingHeap.misuses.push_back("flags on a free");
    if (block == nullptr)
        return 1;
    auto it = std::find(countingHeap.live.begin(), countingHeap.live.end(), block);
    if (it == countingHeap.live.end()) {
        countingHeap.misuses.push_back("a block freed that is not live");
        return 0;
    }
    countingHeap.live.erase(it);
    ++countingHeap.freed;
    free(block);
    return 1;
}
