#include "platform/posix/ending_signals.h"

#include <stdlib.h>

namespace {

// Every signal whose default action ends the process but SIGKILL, which cannot
// be caught, and SIGPIPE, which the program ignores (the failed write is
// reported instead).
const int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGABRT, SIGSEGV,
                              SIGBUS,  SIGFPE,  SIGILL,  SIGTRAP, SIGSYS,  SIGALRM,
                              SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

// The program registers two: the toolkit's folders, the terminal's settings.
void (*undoes[4])();
volatile sig_atomic_t undoCount = 0;

void UndoAll()
{
    for (sig_atomic_t i = undoCount; i > 0; --i) {
        undoes[i - 1]();
    }
}

void UndoAndReraise(int signalNumber)
{
    UndoAll();
    SetSignalHandler(signalNumber, SIG_DFL);
    raise(signalNumber);  // pending until the handler returns, then fatal
}

void InstallHandlers()
{
    atexit(UndoAll);
    for (int signalNumber : kEndingSignals) {
        CatchSignal(signalNumber, UndoAndReraise);
    }
}

}  // namespace

void UndoWhenTheRunEnds(void (*undo)())
{
    if (undoCount == 0) {
        InstallHandlers();
    }
    if (undoCount < static_cast<sig_atomic_t>(sizeof undoes / sizeof undoes[0])) {
        undoes[undoCount] = undo;
        undoCount = undoCount + 1;  // only now may a handler call it
    }
}

void AddEndingSignals(sigset_t* set)
{
    for (int signalNumber : kEndingSignals) {
        sigaddset(set, signalNumber);
    }
}

void SetSignalHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, NULL);
}

void CatchSignal(int signalNumber, void (*handler)(int))
{
    struct sigaction inherited;
    if (sigaction(signalNumber, NULL, &inherited) == 0 && inherited.sa_handler != SIG_DFL) {
        return;
    }
    SetSignalHandler(signalNumber, handler);
}
