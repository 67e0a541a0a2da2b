/* exit_status.h: the statuses the host ends with, named once. When each
 * comes, and the statuses that are not the host's to choose (a module's
 * exit(), a crash), are told in README.md, "How the host is built". */
#ifndef HOST_EXIT_STATUS_H
#define HOST_EXIT_STATUS_H

enum ExitStatus {
    ExitQuit = 0,        /* F10 */
    ExitCannotStart = 1, /* the plug-in or the terminal cannot be started */
    ExitWrongUse = 2,    /* a wrong argument, or no terminal the host can use */
    ExitSignal = 128,    /* plus the number of the signal that ended the host */
};

#endif
