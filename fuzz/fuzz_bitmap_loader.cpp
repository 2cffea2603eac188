// libFuzzer's entry: every input through the harness; a broken promise is a
// crash, like the faults the sanitizers report.
#include <stdio.h>
#include <stdlib.h>

#include "fuzz/loader_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const HarnessResult result = RunLoaderHarness(data, size);
    if (result.outcome == kHarnessFault) {
        fprintf(stderr, "fault: %s\n", result.fault);
        abort();
    }
    return 0;
}
