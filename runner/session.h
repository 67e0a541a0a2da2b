/* session.h: one run of an applet through the launcher, as a host sends it,
 * with applet-run's own dialog and message services answering each showing
 * from the script and writing the transcript. */
#ifndef RUNNER_SESSION_H
#define RUNNER_SESSION_H

#include "exit_status.h"
#include "loader.h"
#include "script.h"

#include <stdio.h>

#include <string>
#include <vector>

/* The transcript's lines as they come; each also goes to live, when set, at
 * once, so that the lines before a crash are not lost. */
struct Transcript {
    std::vector<std::string> lines;
    FILE* live;

    void Add(const std::string& line);
};

struct RunRequest {
    bool open;                     /* an open from a panel, else a run command */
    std::string command;           /* code page 866: the text after the prefix, or the file's name */
    std::string written;           /* the command or file as the test wrote it, UTF-8, for the transcript */
    std::vector<Showing> showings; /* the answers */
    std::string label;             /* put before each line on standard error: "case NAME: ", or "" */
};

/* Hands the launcher the StartupInfo whose services are applet-run's own and
 * asks for its information, as a host does once after loading it. */
void StartLauncher(const Launcher& launcher);

/* Runs the request through the launcher, writing the transcript, and says
 * how it went; each failure also gets one line on standard error. */
RunStatus RunOnce(const Launcher& launcher, const RunRequest& request, Transcript& transcript);

/* The request whose run is under way, for a crash's report; null between
 * runs. */
const RunRequest* RunningRequest();
Transcript* RunningTranscript();

/* Writes "applet-run: LABELwhat" and a line end to standard error. */
void Complain(const std::string& label, const std::string& what);

#endif
