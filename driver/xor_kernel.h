// The timed kernel: byte-by-byte exclusive-or of two images into a third region.
#pragma once

#include <stdint.h>

constexpr int kPassCount = 100;

// The three regions of the work buffer; every pass starts at their beginnings.
struct XorOperands {
    uint8_t* dst;         // region 0: the result
    const uint8_t* srcA;  // region 1: a copy of the first image's pixels
    const uint8_t* srcB;  // region 2: a copy of the second image's pixels
};

// The count is meant to measure exactly kPassCount calls of a one-byte-a-step
// loop, so the kernel must never be inlined, cloned or analysed across calls
// (that would let a compiler merge or hoist the identical passes).
#if defined(_MSC_VER)
#define KERNEL_BOUNDARY __declspec(noinline)
#elif defined(__clang__)
#define KERNEL_BOUNDARY __attribute__((noinline))
#else
#define KERNEL_BOUNDARY __attribute__((noipa))
#endif

// Writes srcB[i] ^ srcA[i] to dst[i] for the 4 × width × height consecutive
// bytes of the regions. A height, or a row length, of zero or less does nothing.
KERNEL_BOUNDARY void XorImages(const XorOperands* operands, int32_t width, int32_t height);
