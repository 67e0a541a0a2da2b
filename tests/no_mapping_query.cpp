/* no_mapping_query.cpp: the program's own ioctl, which fails the mapping
 * query while mappingQueryMissing is set and passes everything else to the
 * kernel. */
#include "no_mapping_query.h"

#include <errno.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

bool mappingQueryMissing = false;

extern "C" int ioctl(int fd, unsigned long request, ...)
{
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    /* PROCMAP_QUERY: 'f', 17, a record of 104 bytes. */
    if (mappingQueryMissing && request == _IOWR('f', 17, char[104])) {
        errno = ENOTTY;
        return -1;
    }
    return static_cast<int>(syscall(SYS_ioctl, fd, request, argument));
}
