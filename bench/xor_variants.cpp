// The word and SSE2 kernels. This file is built without auto-vectorising, so
// that each kernel runs at the width its name says.
#include "bench/xor_variants.h"

#include <emmintrin.h>
#include <string.h>

// A row whose last field is NULL can be run unconditionally; the avx2 row carries a test because
// its instructions would fault on a processor without them.
const KernelVariant kAlternativeKernels[] = {
    {"byte_loop", XorByteLoop, NULL},
    {"words32", XorWords32, NULL},
    {"words64", XorWords64, NULL},
    {"sse2", XorSse2, NULL},
    {"avx2", XorAvx2, CpuHasAvx2},
};
const size_t kAlternativeKernelCount = sizeof kAlternativeKernels / sizeof kAlternativeKernels[0];

size_t XorByteCount(int32_t width, int32_t height)
{
    // Tested before the casts, since a negative int32_t converted to size_t would become a huge
    // count instead of none.
    if (width <= 0 || height <= 0) {
        return 0;
    }
    // Both factors are widened before multiplying: 32768 × 32768 gives 4294967296 in a 64-bit
    // size, where 32-bit arithmetic would wrap to 0.
    return 4 * static_cast<size_t>(width) * static_cast<size_t>(height);
}

void XorByteRange(uint8_t* dst, const uint8_t* srcA, const uint8_t* srcB, size_t byteCount)
{
    // A zero byteCount does nothing, so the kernels call this without checking whether a tail is
    // left.
    for (size_t i = 0; i < byteCount; ++i) {
        dst[i] = srcB[i] ^ srcA[i];
    }
}

// The word kernels go through memcpy because the regions need not be aligned
// to a word (the test gives them odd addresses); each becomes a plain load.
template <typename Word>
static void XorWords(const XorOperands* operands, int32_t width, int32_t height)
{
    uint8_t* dst = operands->dst;
    const uint8_t* srcA = operands->srcA;
    const uint8_t* srcB = operands->srcB;
    const size_t byteCount = XorByteCount(width, height);
    // Rounded down to whole words: 3 × 1 pixels are 12 bytes, so 8-byte words cover 8 and leave 4.
    const size_t wordBytes = byteCount - byteCount % sizeof(Word);
    for (size_t i = 0; i < wordBytes; i += sizeof(Word)) {
        Word a, b;
        memcpy(&a, srcA + i, sizeof a);
        memcpy(&b, srcB + i, sizeof b);
        const Word result = b ^ a;
        memcpy(dst + i, &result, sizeof result);
    }
    // Empty for 4-byte words, as byteCount is a multiple of 4; 8-byte words leave 4 bytes when the
    // pixel count is odd.
    XorByteRange(dst + wordBytes, srcA + wordBytes, srcB + wordBytes, byteCount - wordBytes);
}

void XorWords32(const XorOperands* operands, int32_t width, int32_t height)
{
    XorWords<uint32_t>(operands, width, height);
}

void XorWords64(const XorOperands* operands, int32_t width, int32_t height)
{
    XorWords<uint64_t>(operands, width, height);
}

void XorSse2(const XorOperands* operands, int32_t width, int32_t height)
{
    uint8_t* dst = operands->dst;
    const uint8_t* srcA = operands->srcA;
    const uint8_t* srcB = operands->srcB;
    const size_t byteCount = XorByteCount(width, height);
    // Clearing the low four bits rounds down to a multiple of 16: 20 bytes give 16 here and a tail
    // of 4.
    const size_t vectorBytes = byteCount & ~static_cast<size_t>(15);
    for (size_t i = 0; i < vectorBytes; i += 16) {
        // The unaligned forms accept odd addresses, where the aligned ones would fault.
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(srcA + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(srcB + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_xor_si128(b, a));
    }
    const size_t tail = byteCount - vectorBytes;
    XorByteRange(dst + vectorBytes, srcA + vectorBytes, srcB + vectorBytes, tail);
}

bool CpuHasAvx2()
{
    // Asked of the processor at run time, whatever the build's own target is.
    return __builtin_cpu_supports("avx2");
}
