// One input, whatever its bytes, through the loader exactly as a file chosen in
// the dialog goes and, when it loads, through the driver's pixel set-up and the
// conversion that drawing makes. The fuzzer and the replayer both run this, so a
// fault found once by the one stays a test in the other.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Longer inputs are not run: everything the harness allocates is bounded by a
// few times the input, and a bound keeps an out-of-memory from posing as a fault.
constexpr size_t kHarnessInputLimit = 16u << 20;

enum HarnessOutcome {
    kHarnessRefused,  // the loader refused the input with one message
    kHarnessLoaded,   // loaded, set up and drawn
    kHarnessSkipped,  // longer than kHarnessInputLimit
    kHarnessFault,    // the loader or the drawing broke a promise (see fault)
};

struct HarnessResult {
    HarnessOutcome outcome;
    const char* fault;  // what was broken, for kHarnessFault; null otherwise
};

HarnessResult RunLoaderHarness(const uint8_t* data, size_t size);
