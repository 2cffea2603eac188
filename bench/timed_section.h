// The program's timed section, reproduced outside the program (which needs
// two dialogs to get there): a work buffer allocated and filled as the program
// does it, then kPassCount calls of XorImages between two counter readings.
#pragma once

#include <stdint.h>

// The sample images' size (samples/make_samples.py).
constexpr int32_t kSampleWidth = 320;
constexpr int32_t kSampleHeight = 240;

// Sets *count to the count the program would print for two images of
// width × height pixels. Returns 0 when the work buffer cannot be had.
int TimeProgramSection(int32_t width, int32_t height, uint64_t* count);

// What the count is made of, from single passes on a fresh work buffer of the
// same size: the first pass pays the result region's first-touch page faults,
// a steady pass does not, and the byte loop's pass over the same bytes shows
// what the kernel's rows cost.
struct PassCosts {
    uint64_t firstPassTicks;
    uint64_t steadyPassTicks;    // the fastest of the passes after the first
    uint64_t byteLoopPassTicks;  // the fastest pass of the byte loop
    double ticksPerCycle;
};

// Returns 0 when the work buffer cannot be had.
int TimePassesApart(int32_t width, int32_t height, PassCosts* costs);
