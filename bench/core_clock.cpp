#include "bench/core_clock.h"

#include <algorithm>

#include "bench/cycle_counter.h"
#include "driver/timestamp_counter.h"

#if !defined(__x86_64__)
#error "the add chain is written for x86-64"
#endif

// 100,000 adds, about 33 µs a run at 3 GHz: long enough that the counter's
// readings cost nothing, short enough that few runs are interrupted.
constexpr uint64_t kCalibrationRepeats = 100;
constexpr int kCalibrationRuns = 7;

static CycleSource cycleSource = kCyclesFromAddChain;

uint64_t RunAddChain(uint64_t repeats)
{
    uint64_t sum = 0;
    if (repeats == 0) {
        return sum;
    }
    // Volatile and written out in the assembler: the compiler may neither
    // drop the chain nor fold its adds into one.
    __asm__ volatile(
        "1:\n\t"
        ".rept %c[length]\n\t"
        "add $1, %[sum]\n\t"
        ".endr\n\t"
        "dec %[repeats]\n\t"
        "jnz 1b\n\t"
        : [sum] "+r"(sum), [repeats] "+r"(repeats)
        : [length] "i"(kAddChainLength)
        : "cc");
    return sum;
}

double MeasureTicksPerCycle()
{
    uint64_t fewestTicks = UINT64_MAX;
    for (int run = 0; run < kCalibrationRuns; ++run) {
        const uint64_t start = ReadTimeStampCounter();
        RunAddChain(kCalibrationRepeats);
        fewestTicks = std::min(fewestTicks, CountElapsedTicks(start, ReadTimeStampCounter()));
    }
    return static_cast<double>(fewestTicks) /
           static_cast<double>(kCalibrationRepeats * kAddChainLength);
}

CycleSource ChooseCycleSource()
{
    cycleSource = OpenCycleCounter() ? kCyclesFromPerf : kCyclesFromAddChain;
    return cycleSource;
}

const char* CycleSourceName(CycleSource source)
{
    return source == kCyclesFromPerf ? "perf cycle counter" : "add chain";
}

CycleSample StartCycleSample()
{
    CycleSample sample = {cycleSource, 0, 0, 0.0};
    if (sample.source == kCyclesFromPerf) {
        sample.startCycles = ReadCycleCounter();
    } else {
        sample.ticksPerCycleBefore = MeasureTicksPerCycle();
    }
    sample.startTicks = ReadTimeStampCounter();
    return sample;
}

double FinishCycleSample(const CycleSample& sample)
{
    const uint64_t ticks = CountElapsedTicks(sample.startTicks, ReadTimeStampCounter());
    if (sample.source == kCyclesFromPerf) {
        const uint64_t endCycles = ReadCycleCounter();
        if (endCycles <= sample.startCycles) {
            return MeasureTicksPerCycle();  // the counter failed: better the chain than nothing
        }
        return static_cast<double>(ticks) / static_cast<double>(endCycles - sample.startCycles);
    }
    return (sample.ticksPerCycleBefore + MeasureTicksPerCycle()) / 2;
}
