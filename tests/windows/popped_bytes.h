/* popped_bytes.h: how many bytes of arguments a function takes off the stack
 * itself when it returns, for the 32-bit Windows build, where that is what
 * tells __stdcall (the callee pops its arguments) from __cdecl (the caller
 * does). A call made through the wrong convention goes unnoticed by the
 * compiler when the two sides are built apart; this measures the callee's
 * side directly, with no compiler between. */
#ifndef TESTS_WINDOWS_POPPED_BYTES_H
#define TESTS_WINDOWS_POPPED_BYTES_H

#include <stdint.h>

extern "C" {

/* Pushes count words of arguments (arguments[0] last, so that it is the
 * first), calls function, and returns how many bytes the stack pointer rose
 * by across the call: 4 * count for __stdcall, 0 for __cdecl. Whatever the
 * function returns is dropped. */
int32_t PoppedBytes(const void* function, const intptr_t* arguments, int32_t count);
}

#endif
