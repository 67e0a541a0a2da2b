/* fuzz_check.h: how a fuzz target reports a broken rule: the rule on standard
 * error, then an abort, which libFuzzer takes as a finding and saves the
 * input for. */
#ifndef TESTS_FUZZ_CHECK_H
#define TESTS_FUZZ_CHECK_H

#include <stdio.h>
#include <stdlib.h>

[[noreturn]] inline void Fail(const char* what)
{
    fprintf(stderr, "fuzz check failed: %s\n", what);
    abort();
}

inline void Check(bool condition, const char* what)
{
    if (!condition)
        Fail(what);
}

#endif
