// The core's cycle counter through Linux's perf_event_open, where the system
// allows it (virtual machines often do not).
#pragma once

#include <stdint.h>

// Opens the counter for this thread, user-mode cycles only. Returns false
// when the system refuses.
bool OpenCycleCounter();

// Cycles counted since the counter was opened.
uint64_t ReadCycleCounter();
