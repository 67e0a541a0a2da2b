/* write_all.cpp: the loop of writes that puts out a whole buffer. */
#include "write_all.h"

#include <errno.h>
#include <unistd.h>

bool WriteAll(int fd, const void* bytes, size_t size)
{
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = write(fd, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}
