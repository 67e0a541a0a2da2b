/* hostcall.c: what HOSTCALL and MODULE_EXPORT expand to, one marked line each,
 * preprocessed with no predefined macro but those that a row of
 * kit_headers_test.cmake defines. */
#include <host.h>

hostcall [HOSTCALL]
module_export [MODULE_EXPORT]
