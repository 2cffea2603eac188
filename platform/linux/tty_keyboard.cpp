// The console's keyboard on a POSIX system: the controlling terminal, never
// standard input. It is opened at the first poll and switched to reading key
// by key without echo; its settings come back at exit, on a fatal signal, and
// while the program is stopped (Ctrl+Z).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "platform/stand_in/crt.h"

namespace {

int terminal = -1;
bool openAttempted = false;
bool settingsChanged = false;
struct termios savedSettings;
struct termios keyByKeySettings;
int pendingKey = -1;

void RestoreTerminal()
{
    if (settingsChanged) {
        tcsetattr(terminal, TCSANOW, &savedSettings);
    }
}

void RestoreAndReraise(int signalNumber)
{
    RestoreTerminal();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

// The shell gets its terminal back as it was while the program is stopped, and
// the program takes it key by key again when it is continued.
void StopWithTerminalRestored(int signalNumber)
{
    RestoreTerminal();
    signal(signalNumber, SIG_DFL);
    sigset_t stopSignal;
    sigemptyset(&stopSignal);
    sigaddset(&stopSignal, signalNumber);
    sigprocmask(SIG_UNBLOCK, &stopSignal, NULL);
    raise(signalNumber);  // stops here until continued
    tcsetattr(terminal, TCSANOW, &keyByKeySettings);
    signal(signalNumber, StopWithTerminalRestored);
}

void Catch(int signalNumber, void (*handler)(int))
{
    // A signal ignored from the start (nohup, a background job) is not fatal,
    // and catching it would make it so.
    struct sigaction inherited;
    if (sigaction(signalNumber, NULL, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, NULL);
}

void RestoreOnExitAndSignals()
{
    atexit(RestoreTerminal);
    static const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    for (int signalNumber : kEndingSignals) {
        Catch(signalNumber, RestoreAndReraise);
    }
    Catch(SIGTSTP, StopWithTerminalRestored);
}

void OpenTerminal()
{
    openAttempted = true;
    terminal = open("/dev/tty", O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (terminal < 0 || tcgetattr(terminal, &savedSettings) != 0) {
        return;
    }
    keyByKeySettings = savedSettings;
    keyByKeySettings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keyByKeySettings.c_cc[VMIN] = 0;
    keyByKeySettings.c_cc[VTIME] = 0;
    RestoreOnExitAndSignals();
    // TCSANOW, not TCSAFLUSH: keys typed before the first poll still count.
    settingsChanged = tcsetattr(terminal, TCSANOW, &keyByKeySettings) == 0;
}

}  // namespace

int _kbhit(void)
{
    if (!openAttempted) {
        OpenTerminal();
    }
    if (pendingKey >= 0) {
        return 1;
    }
    unsigned char key;
    if (terminal >= 0 && read(terminal, &key, 1) == 1) {
        pendingKey = key;
        return 1;
    }
    return 0;
}

int _getch(void)
{
    while (!_kbhit()) {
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
