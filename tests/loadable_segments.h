/* loadable_segments.h: a module's bytes with its loadable segments' program
 * headers made hostile, for the tests of what the loader refuses and of what
 * the host survives when the dynamic linker meets such a file. */
#ifndef TESTS_LOADABLE_SEGMENTS_H
#define TESTS_LOADABLE_SEGMENTS_H

#include <string>

enum class SegmentChange {
    Overlapping, /* the second loadable segment at the first one's address */
    OutOfOrder,  /* the first two loadable segments' headers swapped */
};

/* module's bytes (an ELF object of this build's class) with change made;
 * "" when module has fewer than two loadable segments. */
std::string WithSegmentsChanged(const std::string& module, SegmentChange change);

#endif
