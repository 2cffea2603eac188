#include "bench/timed_section.h"

#include <stdlib.h>

#include <algorithm>

#include "bench/core_clock.h"
#include "bench/work_regions.h"
#include "bench/xor_variants.h"
#include "driver/timed_passes.h"
#include "driver/timestamp_counter.h"
#include "driver/work_buffer.h"
#include "driver/xor_kernel.h"

// Enough steady passes that the fastest of each is rarely one the system
// interrupted.
constexpr int kSteadyPasses = 50;

// Stand-ins for the two images' bodies, alive while the work buffer is, as
// the program's are: the kernel's speed does not depend on their values.
struct ImageStandIns {
    uint8_t* pixelsA;
    uint8_t* pixelsB;
};

static int MakeImageStandIns(size_t regionSize, ImageStandIns* images)
{
    images->pixelsA = static_cast<uint8_t*>(malloc(regionSize));
    images->pixelsB = static_cast<uint8_t*>(malloc(regionSize));
    if (regionSize == 0 || images->pixelsA == NULL || images->pixelsB == NULL) {
        return 0;
    }
    FillPattern(images->pixelsA, regionSize, 3);
    FillPattern(images->pixelsB, regionSize, 200);
    return 1;
}

static void ReleaseImageStandIns(ImageStandIns* images)
{
    free(images->pixelsA);
    free(images->pixelsB);
}

// A fresh buffer each time, filled as the program fills it, as each run of
// the program has: region 0 is first touched by the first pass, as there.
static int MakeFreshWorkBuffer(const ImageStandIns& images, size_t regionSize,
                               XorOperands* operands)
{
    if (!AllocateWorkBuffer(regionSize, operands)) {
        return 0;
    }
    FillWorkBuffer(*operands, regionSize, images.pixelsA, images.pixelsB);
    return 1;
}

// A fresh work buffer and its images' stand-ins, as each run of the program has.
struct FreshRun {
    ImageStandIns images;
    XorOperands operands;
    bool hasWorkBuffer;
};

static int PrepareFreshRun(int32_t width, int32_t height, FreshRun* run)
{
    const size_t regionSize = ComputeRegionSize(width, static_cast<uint32_t>(height));
    run->hasWorkBuffer = MakeImageStandIns(regionSize, &run->images) &&
                         MakeFreshWorkBuffer(run->images, regionSize, &run->operands);
    return run->hasWorkBuffer;
}

static void EndFreshRun(FreshRun* run)
{
    if (run->hasWorkBuffer) {
        ReleaseWorkBuffer(&run->operands);
    }
    ReleaseImageStandIns(&run->images);
}

int TimeProgramSection(int32_t width, int32_t height, uint64_t* count)
{
    FreshRun run;
    const int ok = PrepareFreshRun(width, height, &run);
    if (ok) {
        *count = TimeXorPasses(&run.operands, width, height);
    }
    EndFreshRun(&run);
    return ok;
}

static uint64_t TimeOnePass(XorKernel kernel, const XorOperands& operands, int32_t width,
                            int32_t height)
{
    const uint64_t start = ReadTimeStampCounter();
    kernel(&operands, width, height);
    return CountElapsedTicks(start, ReadTimeStampCounter());
}

static void TimeFreshBufferPasses(const XorOperands& operands, int32_t width, int32_t height,
                                  PassCosts* costs)
{
    const CycleSample sample = StartCycleSample();
    costs->firstPassTicks = TimeOnePass(XorImages, operands, width, height);
    costs->steadyPassTicks = UINT64_MAX;
    costs->byteLoopPassTicks = UINT64_MAX;
    for (int pass = 0; pass < kSteadyPasses; ++pass) {
        costs->steadyPassTicks =
            std::min(costs->steadyPassTicks, TimeOnePass(XorImages, operands, width, height));
        costs->byteLoopPassTicks =
            std::min(costs->byteLoopPassTicks, TimeOnePass(XorByteLoop, operands, width, height));
    }
    costs->ticksPerCycle = FinishCycleSample(sample);
}

int TimePassesApart(int32_t width, int32_t height, PassCosts* costs)
{
    FreshRun run;
    const int ok = PrepareFreshRun(width, height, &run);
    if (ok) {
        TimeFreshBufferPasses(run.operands, width, height, costs);
    }
    EndFreshRun(&run);
    return ok;
}
