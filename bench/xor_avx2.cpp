// The AVX2 kernel, in a file of its own because only it is built with AVX2
// enabled: nothing here may run on a processor without it.
#include <immintrin.h>

#include "bench/xor_variants.h"

void XorAvx2(const XorOperands* operands, int32_t width, int32_t height)
{
    uint8_t* dst = operands->dst;
    const uint8_t* srcA = operands->srcA;
    const uint8_t* srcB = operands->srcB;
    const size_t byteCount = XorByteCount(width, height);
    const size_t vectorBytes = byteCount & ~static_cast<size_t>(31);
    for (size_t i = 0; i < vectorBytes; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(srcA + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(srcB + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_xor_si256(b, a));
    }
    const size_t tail = byteCount - vectorBytes;
    XorByteRange(dst + vectorBytes, srcA + vectorBytes, srcB + vectorBytes, tail);
}
