/* template_instance.cpp: a C++ applet whose standard container makes weak
 * instances of the library's templates, which the library declares visible:
 * without the kit's version script a Linux module would export them. It
 * leaves out extern "C" and the include, which the kit supplies. */
#include <stdint.h>

#include <vector>

int HOSTCALL FarMain(const StartupInfo* info, intptr_t count, const char* const* vector, intptr_t reserved)
{
    std::vector<const char*> arguments;
    for (intptr_t i = 0; i < count; ++i)
        arguments.push_back(vector[i]);
    return info == nullptr || arguments.empty() || reserved != 0;
}
