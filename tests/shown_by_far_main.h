/* shown_by_far_main.h: what a module that the platform's LoadLibraryA loaded
 * shows when its FarMain runs, for the loader's tests to tell one module
 * file from another. */
#pragma once

#include "applet.h"
#include "platform/platform.h"
#include "tests/fake_host.h"

#include <string>

/* The one line that the module's FarMain shows, called with the fake host. */
inline std::string ShownByFarMain(HMODULE module)
{
    const auto farMain = reinterpret_cast<FarMainFunction>(GetProcAddress(module, "FarMain"));
    if (farMain == nullptr)
        return "(no FarMain)";
    FakeHost host;
    const char* const vector[] = {"m"};
    farMain(&host.info, 1, vector, 0);
    return host.messages.size() == 1 && host.messages[0].texts.size() == 1 ? host.messages[0].texts[0]
                                                                            : "(no single line)";
}
