// What the program puts back however its run ends: the terminal's settings, the
// folders the toolkit made in the home. Each is undone when the program exits
// and when a signal whose default action would end it arrives, whatever the run
// is doing then: a dialog shown, the timed passes, the result window.
#pragma once

#include <signal.h>

// Runs undo when the program exits, and on every ending signal before the signal
// ends the process with its own status (128 + the signal, to a shell). undo must
// be safe in a signal handler and harmless when run twice. The first call
// installs the handlers; the last undo registered runs first.
void UndoWhenTheRunEnds(void (*undo)());

// Adds to set the signals that end the run and undo what was registered.
void AddEndingSignals(sigset_t* set);

// Sets handler for the signal.
void SetSignalHandler(int signalNumber, void (*handler)(int));

// Sets handler for the signal unless the program started with the signal
// ignored (nohup, a background job), which catching would make fatal, or with a
// handler already (a sanitizer's, for a fault), which keeps it.
void CatchSignal(int signalNumber, void (*handler)(int));
