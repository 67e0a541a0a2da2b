/* counting_heap.cpp: the test heap's GetProcessHeap, HeapAlloc and HeapFree. */
#include "counting_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdlib.h>

CountingHeap countingHeap;

void ResetCountingHeap(int failAt)
{
    for (void* block : countingHeap.live)
        free(block);
    countingHeap = CountingHeap{};
    countingHeap.failAt = failAt;
}

static char testHeapHandle;

HANDLE WINAPI GetProcessHeap(void) { return &testHeapHandle; }

void* WINAPI HeapAlloc(HANDLE heap, DWORD flags, size_t bytes)
{
    EXPECT_EQ(heap, &testHeapHandle) << "a block asked of another heap";
    const bool refuse = static_cast<int>(countingHeap.requests.size()) + 1 == countingHeap.failAt;
    countingHeap.requests.push_back({flags, bytes, !refuse});
    if (refuse)
        return nullptr;
    void* block = (flags & HEAP_ZERO_MEMORY) ? calloc(1, bytes ? bytes : 1) : malloc(bytes ? bytes : 1);
    countingHeap.live.push_back(block);
    return block;
}

BOOL WINAPI HeapFree(HANDLE heap, DWORD flags, void* block)
{
    EXPECT_EQ(heap, &testHeapHandle) << "a block given back to another heap";
    EXPECT_EQ(flags, 0u);
    auto it = std::find(countingHeap.live.begin(), countingHeap.live.end(), block);
    if (it == countingHeap.live.end()) {
        ADD_FAILURE() << "freed a block that is not live: " << block;
        return 0;
    }
    countingHeap.live.erase(it);
    ++countingHeap.freed;
    free(block);
    return 1;
}
