// The console's keyboard on a POSIX system: the controlling terminal, never
// standard input. It is opened at the first poll and, whenever the program's
// process group is the terminal's foreground group, switched to reading key by
// key without echo; its settings come back at exit, on a fatal signal, and
// while the program is stopped (Ctrl+Z). A background job leaves the terminal
// alone: touching it would stop the job (SIGTTOU, SIGTTIN).
#include "platform/posix/tty_keyboard.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "platform/posix/ending_signals.h"
#include "platform/win32_on_posix/backend.h"

namespace {

// The signal handlers read these two.
volatile sig_atomic_t terminal = -1;
volatile sig_atomic_t settingsChanged = 0;

bool openAttempted = false;
bool settingsSaved = false;
struct termios savedSettings;
struct termios keyByKeySettings;
int pendingKey = -1;

int InForeground()
{
    return terminal >= 0 && tcgetpgrp(terminal) == getpgrp();
}

// Safe in a signal handler. In the background the shell owns the terminal and
// its settings, and a write to them would only stop the program.
void RestoreTerminal()
{
    if (settingsChanged && InForeground()) {
        tcsetattr(terminal, TCSANOW, &savedSettings);
    }
}

// The shell gets its terminal back as it was while the program is stopped; once
// continued, the next poll takes it key by key again if the program is then in
// the foreground (fg), and leaves it alone if not (bg).
void StopWithTerminalRestored(int signalNumber)
{
    const int interruptedErrno = errno;
    RestoreTerminal();
    settingsChanged = 0;
    SetSignalHandler(signalNumber, SIG_DFL);
    sigset_t stopSignal;
    sigemptyset(&stopSignal);
    sigaddset(&stopSignal, signalNumber);
    sigprocmask(SIG_UNBLOCK, &stopSignal, NULL);
    raise(signalNumber);  // stops here until continued
    SetSignalHandler(signalNumber, StopWithTerminalRestored);
    errno = interruptedErrno;
}

// Whatever signal ends the program gives the terminal back first.
void RestoreOnExitAndSignals()
{
    UndoWhenTheRunEnds(RestoreTerminal);
    CatchSignal(SIGTSTP, StopWithTerminalRestored);
}

void OpenTerminal()
{
    openAttempted = true;
    const int opened = open("/dev/tty", O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (opened >= 0 && !isatty(opened)) {
        close(opened);
        return;
    }
    terminal = opened;
    if (terminal >= 0) {
        RestoreOnExitAndSignals();
    }
}

// The settings to restore are the ones the program found when it first had
// the terminal in the foreground: in the background they are the shell's own.
int SaveSettings()
{
    if (!settingsSaved && tcgetattr(terminal, &savedSettings) == 0) {
        keyByKeySettings = savedSettings;
        keyByKeySettings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        keyByKeySettings.c_cc[VMIN] = 0;
        keyByKeySettings.c_cc[VTIME] = 0;
        settingsSaved = true;
    }
    return settingsSaved;
}

// The signals that restore the terminal wait while it is switched, so that none
// comes after the switch but before settingsChanged says so.
void SwitchToKeyByKey()
{
    sigset_t restoringSignals;
    sigset_t previous;
    sigemptyset(&restoringSignals);
    AddEndingSignals(&restoringSignals);
    sigaddset(&restoringSignals, SIGTSTP);
    sigprocmask(SIG_BLOCK, &restoringSignals, &previous);
    if (SaveSettings()) {
        // TCSANOW, not TCSAFLUSH: keys typed before the first poll still count.
        settingsChanged = tcsetattr(terminal, TCSANOW, &keyByKeySettings) == 0;
    }
    sigprocmask(SIG_SETMASK, &previous, NULL);
}

}  // namespace

int TerminalKeysDescriptor()
{
    return settingsChanged && InForeground() ? static_cast<int>(terminal) : -1;
}

int HasTerminal()
{
    return terminal >= 0;
}

int BackendPollKey()
{
    if (!openAttempted) {
        OpenTerminal();
    }
    if (pendingKey >= 0) {
        return 1;
    }
    if (!InForeground()) {
        return 0;
    }
    if (!settingsChanged) {
        SwitchToKeyByKey();
    }
    unsigned char key;
    if (read(terminal, &key, 1) == 1) {
        pendingKey = key;
        return 1;
    }
    return 0;
}

int BackendTakeKey()
{
    while (!BackendPollKey()) {
        if (terminal < 0) {
            return -1;  // no console: no key will ever come
        }
        struct pollfd waiting = {terminal, POLLIN, 0};
        poll(&waiting, 1, -1);
    }
    const int key = pendingKey;
    pendingKey = -1;
    return key;
}
