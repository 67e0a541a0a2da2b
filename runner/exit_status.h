/* exit_status.h: the statuses applet-run ends with, named once. README.md,
 * "applet-run's transcript and statuses", says when each comes. With several
 * cases the status is the first failing case's. */
#ifndef RUNNER_EXIT_STATUS_H
#define RUNNER_EXIT_STATUS_H

enum RunStatus {
    RunPassed = 0,          /* ran: every showing answered, every answer used, the transcript as expected */
    RunNoLauncher = 1,      /* the launcher cannot be loaded, lacks an entry point, or is of the other architecture */
    RunWrongUse = 2,        /* a bad option, or a script or case file that cannot be read or parsed */
    RunNoModule = 3,        /* no such module */
    RunNotAModule = 4,      /* not a module, or the module cannot be loaded */
    RunNoEntry = 5,         /* the module has no FarMain */
    RunUnanswered = 6,      /* a showing the script did not answer or cannot, or an answer left unused */
    RunDiffers = 7,         /* the transcript differs from the expected one */
    RunCrashed = 8,         /* the applet crashed, or ended the process itself */
};

#endif
