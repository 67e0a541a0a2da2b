/* random.cpp: the system's cryptographic random source, over getrandom. */
#include "platform.h"

#include <errno.h>
#include <sys/random.h>

BOOLEAN WINAPI RtlGenRandom(void* buffer, ULONG length)
{
    char* out = static_cast<char*>(buffer);
    /* getrandom may return fewer bytes than asked for requests above 256 bytes
     * or when a signal arrives; keep reading until the buffer is full. */
    while (length > 0) {
        ssize_t got = getrandom(out, length, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return 0;
        }
        out += got;
        length -= static_cast<ULONG>(got);
    }
    return 1;
}
