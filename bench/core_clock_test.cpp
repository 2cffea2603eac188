// The core clock's calibration rests on one claim: a run of the add chain
// takes kAddChainLength core cycles. These tests fail when the chain is
// optimised away, when its length is not the one declared, or when its adds
// stop waiting for each other.
#include <gtest/gtest.h>

#include <algorithm>

#include "bench/core_clock.h"
#include "bench/machine_context.h"
#include "driver/timestamp_counter.h"

namespace {

// A chain of twice the calibration chain's length, written here rather than
// taken from it, so that a fault in the one shows against the other: one
// block of adds a repeat, the repeats counted by the compiler's loop.
void RunDoubleLengthChain(uint64_t repeats)
{
    uint64_t sum = 0;
    for (uint64_t repeat = 0; repeat < repeats; ++repeat) {
        __asm__ volatile(".rept %c[length]\n\tadd $1, %[sum]\n\t.endr"
                         : [sum] "+r"(sum)
                         : [length] "i"(2 * kAddChainLength)
                         : "cc");
    }
}

template <typename Run>
uint64_t TicksOf(Run run)
{
    const uint64_t start = ReadTimeStampCounter();
    run();
    return CountElapsedTicks(start, ReadTimeStampCounter());
}

TEST(AddChain, RunsEveryAddItDeclares)
{
    for (uint64_t repeats : {0u, 1u, 3u, 1000u}) {
        EXPECT_EQ(RunAddChain(repeats), repeats * kAddChainLength) << repeats << " repeats";
    }
}

// The fastest of many runs of each, taken in turn, so that neither an
// interruption nor a change of the core's clock falls on one side only.
TEST(AddChain, TakesHalfTheTicksOfAChainTwiceAsLong)
{
    constexpr uint64_t kRepeats = 50;
    uint64_t chainTicks = UINT64_MAX;
    uint64_t doubleTicks = UINT64_MAX;
    for (int run = 0; run < 100; ++run) {
        chainTicks = std::min(chainTicks, TicksOf([] { RunAddChain(kRepeats); }));
        doubleTicks = std::min(doubleTicks, TicksOf([] { RunDoubleLengthChain(kRepeats); }));
    }
    const double ratio = static_cast<double>(doubleTicks) / static_cast<double>(chainTicks);
    EXPECT_GT(ratio, 1.8) << chainTicks << " ticks against " << doubleTicks;
    EXPECT_LT(ratio, 2.2) << chainTicks << " ticks against " << doubleTicks;
}

// One add a cycle puts the core's clock where x86-64 cores run; adds that no
// longer wait for each other (several a cycle) put it far above.
TEST(AddChain, FindsACoreClockWhereCoresRun)
{
    const double coreHertz = MeasureTicksPerSecond() / MeasureTicksPerCycle();
    EXPECT_GT(coreHertz, 0.5e9);
    EXPECT_LT(coreHertz, 7.0e9);
}

}  // namespace
