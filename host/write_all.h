/* write_all.h: every byte of a buffer written to a descriptor, for the
 * terminal's giving back and the reports of the ways out, which a signal
 * handler makes: async-signal-safe. */
#ifndef HOST_WRITE_ALL_H
#define HOST_WRITE_ALL_H

#include <stddef.h>

/* Writes size bytes to fd, again after a short or an interrupted write.
 * False when a write fails; what is left is then not written. */
bool WriteAll(int fd, const void* bytes, size_t size);

#endif
