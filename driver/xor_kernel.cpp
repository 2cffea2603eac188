// Built with its own flags (xor_kernel_options, which the top CMakeLists.txt
// gives the xor_kernel target alone): no vectorising, no unrolling, and loops
// aligned to 64 bytes, because the count depends on where this small loop falls
// against the processor's fetch boundaries.
#include "driver/xor_kernel.h"

void XorImages(const XorOperands* operands, int32_t width, int32_t height)
{
    uint8_t* dst = operands->dst;
    const uint8_t* srcA = operands->srcA;
    const uint8_t* srcB = operands->srcB;
    if (width <= 0) {
        return;
    }
    // A valid image's row has fewer than 2^32 bytes but may have 2^31 or more.
    const uint32_t rowBytes = 4u * static_cast<uint32_t>(width);
    for (int32_t row = 0; row < height; ++row) {
#if defined(_MSC_VER)
#pragma loop(no_vector)
#endif
        for (uint32_t i = 0; i < rowBytes; ++i) {
            *dst++ = *srcB++ ^ *srcA++;
        }
    }
}
