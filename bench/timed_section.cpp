#include "bench/timed_section.h"

#include <stdlib.h>

#include "bench/work_regions.h"
#include "driver/timed_passes.h"
#include "driver/work_buffer.h"
#include "driver/xor_kernel.h"

// A fresh buffer each time, filled as the program fills it, as each run of
// the program has: region 0 is first touched by the first pass, as there.
static int TimeOnFreshBuffer(const uint8_t* pixelsA, const uint8_t* pixelsB, size_t regionSize,
                             int32_t width, int32_t height, uint64_t* count)
{
    XorOperands operands;
    if (!AllocateWorkBuffer(regionSize, &operands)) {
        return 0;
    }
    FillWorkBuffer(operands, regionSize, pixelsA, pixelsB);
    *count = TimeXorPasses(&operands, width, height);
    ReleaseWorkBuffer(&operands);
    return 1;
}

int TimeProgramSection(int32_t width, int32_t height, uint64_t* count)
{
    const size_t regionSize = ComputeRegionSize(width, static_cast<uint32_t>(height));
    // Stand-ins for the two images' pixels: the kernel's speed does not
    // depend on their values.
    uint8_t* pixelsA = static_cast<uint8_t*>(malloc(regionSize));
    uint8_t* pixelsB = static_cast<uint8_t*>(malloc(regionSize));
    int ok = 0;
    if (regionSize != 0 && pixelsA != NULL && pixelsB != NULL) {
        FillPattern(pixelsA, regionSize, 3);
        FillPattern(pixelsB, regionSize, 200);
        ok = TimeOnFreshBuffer(pixelsA, pixelsB, regionSize, width, height, count);
    }
    free(pixelsA);
    free(pixelsB);
    return ok;
}
