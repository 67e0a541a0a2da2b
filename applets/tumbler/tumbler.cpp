/* tumbler.cpp: the password applet's entry point.
 *
 * FarMain lays out the dialog from the element table, then generates a
 * password and shows the dialog, again and again, until the user leaves by
 * the Exit button or by cancelling. Everything the user changes stays in the
 * one DialogItem array from one showing to the next. Arguments are not read. */
#include "applet.h"
#include "generate.h"
#include "host.h"
#include "item_templates.h"

namespace {

/* The length the dialog offers first. */
constexpr int InitialLength = 8;

} // namespace

int HOSTCALL FarMain(const StartupInfo* info, intptr_t, const char* const*, intptr_t)
{
    /* The dialog's only state and the run's random pool: both local, so each
     * run starts from the table again and nothing outlives it. */
    DialogItem items[TumblerItemCount];
    RandomPool pool;

    ExpandItemTemplates(TumblerItems, items, TumblerItemCount);
    info->FunctionTable->IntegerToText(InitialLength, items[LengthFieldItem].Data, 10);
    InitRandomPool(&pool);

    for (;;) {
        GeneratePassword(items, &pool, info);
        const int closedBy = info->Dialog(info->ModuleNumber, -1, -1, TumblerDialogWidth,
                                          TumblerDialogHeight, nullptr, items, TumblerItemCount);
        if (closedBy == -1 || closedBy == ExitButtonItem)
            return 0;
    }
}

/* The launcher calls FarMain through this type: the definition must match it. */
[[maybe_unused]] constexpr FarMainFunction farMainMatches = &FarMain;
