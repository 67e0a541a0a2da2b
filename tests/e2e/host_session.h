/* host_session.h: the host running in a tmux window as a person runs it from
 * a shell, with what the window's shell notes about the run: the terminal's
 * modes (stty -g) before and after, the host's process number, its standard
 * error and its exit status. And the screen readers the end-to-end tests
 * share. */
#ifndef TESTS_E2E_HOST_SESSION_H
#define TESTS_E2E_HOST_SESSION_H

#include "tmux_session.h"

#include <sys/types.h>

#include <string>
#include <vector>

extern const char DialogTitle[];   /* the password dialog's title */
extern const char PasswordLabel[]; /* the label before its password */
extern const char LengthLabel[];   /* the label before its length */

/* The screen's rows. */
std::vector<std::string> Lines(const std::string& screen);

/* The text of an edit field: the word after its label, or "" when the
 * dialog is not on the screen. */
std::string FieldAfter(const std::string& screen, const std::string& label);

std::string PasswordOn(const std::string& screen);

bool IsLettersAndDigits(const std::string& text, size_t length);

/* True when some line, without the frame and the spaces around it, is text. */
bool HasLine(const std::string& screen, const std::string& text);

/* The folder where test.so and tumbler.so lie, without links. */
std::string AppletFolder();

std::string ReadFile(const std::string& path);

/* What the window shows as tmux sees it: the alternate screen on (1) or off
 * (0), the cursor shown (1) or hidden, the cursor keys in application mode
 * (1) or normal. */
std::string ScreenModes(TmuxSession& tmux);

/* The normal screen, the cursor shown, normal cursor keys. */
extern const char NormalScreenModes[];

/* How a session starts the host. */
struct HostLaunch {
    std::string folder = AppletFolder();   /* where it starts */
    std::vector<std::string> environment;  /* NAME=VALUE settings for it alone */
    std::vector<std::string> arguments;    /* its arguments */
    bool waitForPanel = true;              /* wait until the main screen shows */
};

/* The host running in tmux at 80x25, with what the window's shell notes
 * about it. */
class HostSession {
public:
    HostSession();
    ~HostSession();

    /* Starts the host and, unless told otherwise, waits for its panel. */
    bool Start(const HostLaunch& how = {});

    /* Waits until the screen holds text; the test fails with the screen
     * otherwise. */
    bool See(const std::string& text);
    bool SeeNo(const std::string& text);

    /* Types text and Enter. */
    void Command(const std::string& text);

    /* Pastes text as a terminal's paste does: all of it at once. */
    void Paste(const std::string& text);

    /* The host's process number. */
    pid_t HostProcess();

    /* Waits for the host to end and returns its status as the shell saw it
     * (128 + the number of a signal that killed it); the test fails unless
     * the terminal's modes are as they were before the host started and the
     * window is back on its normal screen, cursor shown. */
    int Ended();

    /* What the host wrote to standard error. */
    std::string Errors();

    /* F10: the host ends with status 0 and the terminal as it was. */
    void Quit();

    TmuxSession tmux;
    std::string screen;

private:
    TempFolder recordsFolder_{"host-records"}; /* the files the window's shell writes */
    std::string records_ = recordsFolder_.Text();
};

#endif
