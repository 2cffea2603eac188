// The minimal byte loop: the same step as XorImages (load, exclusive-or,
// store one byte, advance three pointers) without the rows. It is built with
// XorImages's own flags, so what it measures is the limit of that step on this
// machine and not what a compiler can make of it.
#include "bench/xor_variants.h"

void XorByteLoop(const XorOperands* operands, int32_t width, int32_t height)
{
    uint8_t* dst = operands->dst;
    const uint8_t* srcA = operands->srcA;
    const uint8_t* srcB = operands->srcB;
    const size_t byteCount = XorByteCount(width, height);
    for (size_t i = 0; i < byteCount; ++i) {
        *dst++ = *srcB++ ^ *srcA++;
    }
}
