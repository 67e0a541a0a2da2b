/* counting_heap.h: a process heap linked in place of the platform's, for the
 * unit tests, the fuzz target and the heap-block benchmark. It keeps every
 * live block, records each request, can refuse a chosen request, and notes
 * every misuse, so a caller sees what a unit took, what it gave back, and what
 * it does when the heap runs dry. It reports nothing itself: each user checks
 * the record in its own way. */
#ifndef TESTS_COUNTING_HEAP_H
#define TESTS_COUNTING_HEAP_H

#include "platform.h"

#include <string>
#include <vector>

struct HeapRequest {
    DWORD flags;
    size_t bytes;
    void* block; /* as handed out; null when refused */
};

struct CountingHeap {
    std::vector<HeapRequest> requests; /* every HeapAlloc, in order */
    std::vector<void*> live;           /* blocks taken and not yet freed */
    int freed = 0;                     /* successful HeapFree calls */
    int failAt = 0;                    /* 1-based HeapAlloc call to refuse; 0 refuses none */
    std::vector<std::string> misuses;  /* a block of another heap, flags on a free, a block not live */
};

/* The heap's state; reset it between cases. */
extern CountingHeap countingHeap;

/* Frees what is still live and starts afresh; the failAt-th request from now
 * on is refused. The misuses stay, so that a check at the end of a test sees
 * every one; clear them there. */
void ResetCountingHeap(int failAt = 0);

#endif
