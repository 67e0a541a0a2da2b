/* hostcall.c: what HOSTCALL, MODULE_EXPORT and APPLET_EXPORT expand to, one
 * marked line each, preprocessed with no predefined macro but those that a
 * row of kit_headers_test.cmake defines. */
#include <applet.h>

hostcall [HOSTCALL]
module_export [MODULE_EXPORT]
applet_export [APPLET_EXPORT]
