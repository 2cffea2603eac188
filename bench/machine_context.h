// What a reader of the results needs to know about the machine they came from.
#pragma once

#include <string>

// The processor as /proc/cpuinfo names it, with its family, model and
// stepping (a virtual machine often hides the exact model name).
std::string ProcessorDescription();

// Counter ticks per second, measured against the monotonic clock.
double MeasureTicksPerSecond();

// Whether the counter ticks at a fixed rate that does not stop in idle states.
bool HasInvariantCounter();
