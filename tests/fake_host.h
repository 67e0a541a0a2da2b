/* fake_host.h: a host for unit tests. Its StartupInfo leads to services that
 * record every call and answer from a script, and to the real host's text
 * conversions. The module number is the FakeHost's own address, which is how
 * a service call finds its state, as the real host finds a plug-in's. */
#ifndef TESTS_FAKE_HOST_H
#define TESTS_FAKE_HOST_H

#include "host.h"

#include <functional>
#include <string>
#include <vector>

struct MessageCall {
    HostWord moduleNumber;
    uint32_t flags;
    const char* helpTopic;
    const char* const* lines;       /* the pointer as passed */
    int lineCount;
    int buttonCount;
    std::vector<std::string> texts; /* the lines as the host takes them (MessageLines) */
    std::vector<const char*> linePointers; /* the array's entries, without MessageOneText */
};

struct DialogCall {
    HostWord moduleNumber;
    int x, y, width, height;
    const char* helpTopic;
    DialogItem* itemsPointer;       /* the array as passed */
    std::vector<DialogItem> items;  /* its contents when the dialog opened */
};

struct FakeHost {
    StartupInfo info;
    HostFunctionTable table;

    std::vector<MessageCall> messages;
    int messageResult = 0;

    std::vector<DialogCall> dialogs;
    /* Plays the user of a showing: may change the items, returns the closing
     * index. Unset, every showing is cancelled (-1). */
    std::function<int(DialogItem* items, int count)> onDialog;

    FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;
};

#endif
