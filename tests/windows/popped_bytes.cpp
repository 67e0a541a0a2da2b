/* popped_bytes.cpp: PoppedBytes, in assembly, since only there is the stack
 * pointer seen as it is around a call. The registers a callee must keep
 * (ebx, esi, edi, ebp) hold the caller's state across it; the stack pointer is
 * put back from them whatever the callee did to it. */
#include "popped_bytes.h"

#if !defined(__i386__)
#error "PoppedBytes is for 32-bit x86"
#endif

asm(R"(
    .text
    .globl _PoppedBytes
    .def _PoppedBytes; .scl 2; .type 32; .endef
_PoppedBytes:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    movl %esp, %edi
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  movl %esp, %ebx
    call *8(%ebp)
    movl %esp, %eax
    subl %ebx, %eax
    movl %edi, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");
