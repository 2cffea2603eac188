// Every alternative kernel gives the bytes XorImages gives, and no others: at
// odd addresses, over lengths that are and are not multiples of the vector
// widths, and for the shapes on which XorImages does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/work_regions.h"
#include "bench/xor_variants.h"

namespace {

struct Shape {
    int32_t width;
    int32_t height;
};

// Lengths 4 × width × height: below one vector, one SSE2 vector (16), one AVX2
// vector (32), a multiple of 16 but not of 32 (48), vectors and a tail, several
// rows, and the shapes that write nothing.
const Shape kShapes[] = {
    {1, 1}, {3, 1}, {4, 1}, {5, 1}, {7, 1}, {8, 1}, {9, 1}, {12, 1}, {5, 3}, {3, 7},
    {17, 3}, {64, 2}, {321, 3}, {0, 5}, {5, 0}, {-3, 2}, {4, -1},
};

// Where dst, srcA and srcB start past a 64-byte-aligned address: aligned, all
// odd alike, and each differently misaligned against the others.
struct Offsets {
    size_t dst;
    size_t srcA;
    size_t srcB;
};
const Offsets kOffsets[] = {{0, 0, 0}, {1, 1, 1}, {1, 3, 5}, {7, 2, 13}, {15, 31, 1}, {33, 0, 17}};

constexpr size_t kGuardBytes = 64;  // untouched bytes on either side of the result
constexpr uint8_t kUntouched = 0xEE;

// The first 64-byte-aligned byte of bytes, which must have 64 bytes to spare:
// a vector's data is only as aligned as the allocator makes it, and an offset
// must mean the same in every run.
uint8_t* AlignedStart(std::vector<uint8_t>& bytes)
{
    const uintptr_t misalignment = reinterpret_cast<uintptr_t>(bytes.data()) % 64;
    return bytes.data() + (64 - misalignment) % 64;
}

// The result area after kernel has run: kGuardBytes, the offset, the shape's
// bytes and kGuardBytes again, all kUntouched but what the kernel wrote.
std::vector<uint8_t> ResultArea(XorKernel kernel, const Shape& shape, const Offsets& offsets,
                                const uint8_t* srcA, const uint8_t* srcB)
{
    const size_t areaSize =
        kGuardBytes + offsets.dst + XorByteCount(shape.width, shape.height) + kGuardBytes;
    std::vector<uint8_t> bytes(64 + areaSize, kUntouched);
    uint8_t* area = AlignedStart(bytes);
    const XorOperands operands = {area + kGuardBytes + offsets.dst, srcA, srcB};
    kernel(&operands, shape.width, shape.height);
    return std::vector<uint8_t>(area, area + areaSize);
}

class AlternativeKernel : public testing::TestWithParam<size_t> {};

TEST_P(AlternativeKernel, GivesTheBytesOfXorImages)
{
    const KernelVariant& variant = kAlternativeKernels[GetParam()];
    if (variant.isSupported != NULL && !variant.isSupported()) {
        GTEST_SKIP() << variant.name << " is not supported by this processor";
    }
    for (const Shape& shape : kShapes) {
        for (const Offsets& offsets : kOffsets) {
            const size_t byteCount = XorByteCount(shape.width, shape.height);
            std::vector<uint8_t> a(64 + offsets.srcA + byteCount), b(64 + offsets.srcB + byteCount);
            FillPattern(a.data(), a.size(), 11);
            FillPattern(b.data(), b.size(), 140);
            const uint8_t* srcA = AlignedStart(a) + offsets.srcA;
            const uint8_t* srcB = AlignedStart(b) + offsets.srcB;

            const std::vector<uint8_t> expected = ResultArea(XorImages, shape, offsets, srcA, srcB);
            // Agreeing on an untouched area would prove nothing.
            const bool written = std::any_of(expected.begin(), expected.end(),
                                             [](uint8_t byte) { return byte != kUntouched; });
            ASSERT_EQ(written, byteCount != 0);
            EXPECT_EQ(ResultArea(variant.run, shape, offsets, srcA, srcB), expected)
                << variant.name << " on " << shape.width << "x" << shape.height << " at offsets "
                << offsets.dst << "/" << offsets.srcA << "/" << offsets.srcB;
        }
    }
}

std::string VariantName(const testing::TestParamInfo<size_t>& info)
{
    return kAlternativeKernels[info.param].name;
}

INSTANTIATE_TEST_SUITE_P(Kernels, AlternativeKernel,
                         testing::Range<size_t>(0, kAlternativeKernelCount), VariantName);

}  // namespace
