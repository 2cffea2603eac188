// The whole run of the benchmark, from the first dialog to the end of the display.
#pragma once

#include "platform/exit_status.h"

// Loads two bitmaps, times kPassCount exclusive-or passes over their pixels,
// prints the count, shows the result until a key or the close box ends it, and
// releases everything. Returns kSuccessStatus after the display, kFailureStatus
// after any failure.
int RunBenchmark();

// The run's status once all its output has been written out: kFailureStatus,
// with the write message on standard error where that can still go, when a
// run that succeeded could not write all of it; otherwise status itself.
int CheckOutputWritten(int status);
