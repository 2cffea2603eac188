// The timed kernel, the timed section around it, the counter's difference and
// the work buffer's layout.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "driver/timed_passes.h"
#include "driver/timestamp_counter.h"
#include "driver/work_buffer.h"
#include "driver/xor_kernel.h"

namespace {

TEST(XorImages, CombinesEveryByteOfEveryRowAndNothingBeyond)
{
    struct Shape {
        int32_t width;
        int32_t height;
        size_t bytesWritten;
    };
    const Shape shapes[] = {{4, 3, 48}, {1, 1, 4}, {8, 0, 0}, {8, -2, 0}, {0, 5, 0}, {-4, 2, 0}};
    for (const Shape& shape : shapes) {
        std::vector<uint8_t> a(64), b(64), out(64, 0xEE);
        for (size_t i = 0; i < 64; ++i) {
            a[i] = static_cast<uint8_t>(i * 37 + 1);
            b[i] = static_cast<uint8_t>(i * 91 + 5);
        }
        const XorOperands operands = {out.data(), a.data(), b.data()};
        XorImages(&operands, shape.width, shape.height);
        for (size_t i = 0; i < 64; ++i) {
            const uint8_t expected = i < shape.bytesWritten ? a[i] ^ b[i] : 0xEE;
            ASSERT_EQ(out[i], expected) << shape.width << "x" << shape.height << " byte " << i;
        }
        EXPECT_EQ(operands.dst, out.data()) << "the operands are never changed";
    }
}

// With region 1 starting one byte into region 0 and region 2 all zero, each
// pass moves region 0 down by one byte, so the first byte ends up telling how
// many passes ran.
TEST(TimedPasses, RunExactlyOneHundredPasses)
{
    std::vector<uint8_t> bytes(257);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i);
    }
    const std::vector<uint8_t> zeros(256, 0);
    const XorOperands overlapping = {bytes.data(), bytes.data() + 1, zeros.data()};
    TimeXorPasses(&overlapping, 64, 1);
    EXPECT_EQ(int{bytes[0]}, 100) << "passes run";
}

// The count must span the passes: it lies within the time the whole call takes
// and, the passes being nearly all of that call, is most of it. The system may
// take the processor away just outside the timed section, so the call is timed a
// few times and the closest fit counts; readings that miss the passes never fit.
TEST(TimedPasses, CountSpansThePasses)
{
    constexpr int kAttempts = 5;
    const size_t regionSize = ComputeRegionSize(256, 64);
    XorOperands operands;
    ASSERT_EQ(AllocateWorkBuffer(regionSize, &operands), 1);
    memset(operands.dst, 0x5A, 3 * regionSize);
    double closestFit = 0.0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const uint64_t before = ReadTimeStampCounter();
        const uint64_t count = TimeXorPasses(&operands, 256, 64);
        const uint64_t around = CountElapsedTicks(before, ReadTimeStampCounter());
        EXPECT_LE(count, around);
        closestFit = std::max(closestFit, static_cast<double>(count) / static_cast<double>(around));
    }
    ReleaseWorkBuffer(&operands);
    EXPECT_GE(closestFit, 0.5) << "the readings do not enclose the passes";
}

TEST(CountElapsedTicks, IsTheDistanceNeverAWrappedValue)
{
    EXPECT_EQ(CountElapsedTicks(100, 350), 250u);
    EXPECT_EQ(CountElapsedTicks(350, 100), 250u);
    EXPECT_EQ(CountElapsedTicks(42, 42), 0u);
    EXPECT_EQ(CountElapsedTicks(UINT64_MAX, 0), UINT64_MAX);
}

TEST(WorkBuffer, HoldsThreeRegionsInOrder)
{
    const size_t regionSize = ComputeRegionSize(12, 5);
    ASSERT_EQ(regionSize, 240u);
    XorOperands operands;
    ASSERT_EQ(AllocateWorkBuffer(regionSize, &operands), 1);
    EXPECT_EQ(operands.srcA, operands.dst + regionSize);
    EXPECT_EQ(operands.srcB, operands.dst + 2 * regionSize);
    ReleaseWorkBuffer(&operands);
    EXPECT_EQ(operands.dst, nullptr);
}

// A plain malloc is 16-byte aligned by glibc but only 8-byte aligned by the
// 32-bit Microsoft runtime, where about half of many blocks held at once start
// off a 16-byte boundary.
TEST(WorkBuffer, EveryBlockIsSixteenByteAligned)
{
    std::vector<XorOperands> held;
    for (uint32_t rows = 1; rows <= 64; ++rows) {
        XorOperands operands;
        ASSERT_EQ(AllocateWorkBuffer(ComputeRegionSize(4 * (rows % 5 + 1), rows), &operands), 1);
        held.push_back(operands);
    }
    for (const XorOperands& operands : held) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(operands.dst) % kWorkBufferAlignment, 0u)
            << static_cast<const void*>(operands.dst);
    }
    for (XorOperands& operands : held) {
        ReleaseWorkBuffer(&operands);
    }
}

TEST(WorkBuffer, RefusesSizesThatDoNotFit)
{
    struct Limit {
        const char* label;
        int32_t width;
        uint32_t rows;
        size_t regionSize;  // 0: refused
    };
    const Limit limits[] = {
        {"no width", 0, 10, 0},
        {"a negative width", -4, 10, 0},
        {"the largest width and rows", INT32_MAX, 0x80000000u, 0},
#if SIZE_MAX == UINT32_MAX
        {"the largest region", 4, 89477119, 1431633904u},
        {"one row more", 4, 89477120, 0},
        // 3 x S is 2^32 - 16: _aligned_malloc would add its overhead and wrap.
        {"a block just short of 4 GiB", 4, 89478485, 0},
        // 3 x S wraps to 2 GiB in a 32-bit size.
        {"regions of 2 GiB", 16384, 32768, 0},
#else
        {"the largest region", 2147483644, 715827883, 6148914682646582608u},
        {"one row more", 2147483644, 715827884, 0},
        {"a block just short of 4 GiB", 4, 89478485, 1431655760u},
        {"regions of 2 GiB", 16384, 32768, size_t{1} << 31},
#endif
    };
    for (const Limit& limit : limits) {
        EXPECT_EQ(ComputeRegionSize(limit.width, limit.rows), limit.regionSize) << limit.label;
    }
    XorOperands operands;
    EXPECT_EQ(AllocateWorkBuffer(kLargestRegionSize, &operands), 0) << "cannot be had";
}

}  // namespace
