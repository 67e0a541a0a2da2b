/* stdint.h: the types host.h takes from <stdint.h>, for preprocessing it
 * without any system's headers. */
typedef long intptr_t;
typedef int int32_t;
typedef unsigned uint32_t;
