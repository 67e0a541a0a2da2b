/* counting_heap.h: a process heap for unit tests, linked in place of the
 * platform's. It keeps every live block, records each request, and can refuse
 * a chosen request, so a test sees what a unit took, what it gave back, and
 * what it does when the heap runs dry. */
#ifndef TESTS_COUNTING_HEAP_H
#define TESTS_COUNTING_HEAP_H

#include "platform.h"

#include <vector>

struct HeapRequest {
    DWORD flags;
    size_t bytes;
    bool granted;
};

struct CountingHeap {
    std::vector<HeapRequest> requests; /* every HeapAlloc, in order */
    std::vector<void*> live;           /* blocks taken and not yet freed */
    int freed = 0;                     /* successful HeapFree calls */
    int failAt = 0;                    /* 1-based HeapAlloc call to refuse; 0 refuses none */
};

/* The heap's state; reset it between cases. */
extern CountingHeap countingHeap;

/* Starts afresh; the failAt-th request from now on is refused. */
void ResetCountingHeap(int failAt = 0);

#endif
