// The same exclusive-or as XorImages, written at other widths, so that the
// benchmark can show what the program's byte loop costs against the machine's
// best. Every kernel here has XorImages's signature and result: the
// 4 × width × height consecutive bytes of the regions, none when the width or
// the height is zero or less.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "driver/xor_kernel.h"

using XorKernel = void (*)(const XorOperands* operands, int32_t width, int32_t height);

struct KernelVariant {
    const char* name;
    XorKernel run;
    bool (*isSupported)();  // NULL when every x86-64 processor can run it
};

// The alternatives to XorImages, narrowest first.
extern const KernelVariant kAlternativeKernels[];
extern const size_t kAlternativeKernelCount;

// 4 × width × height, or 0 when either is zero or less: XorImages's extent.
// The regions hold that many bytes, so the product fits in a size.
size_t XorByteCount(int32_t width, int32_t height);

// dst[i] = srcB[i] ^ srcA[i] for i < byteCount, a byte at a time: the wide
// kernels' tails.
void XorByteRange(uint8_t* dst, const uint8_t* srcA, const uint8_t* srcB, size_t byteCount);

// The floor the program's kernel is held to: one byte a step, built like
// XorImages so that the compiler cannot widen it (bench/CMakeLists.txt).
KERNEL_BOUNDARY void XorByteLoop(const XorOperands* operands, int32_t width, int32_t height);

void XorWords32(const XorOperands* operands, int32_t width, int32_t height);
void XorWords64(const XorOperands* operands, int32_t width, int32_t height);
void XorSse2(const XorOperands* operands, int32_t width, int32_t height);

// Built with AVX2 enabled; call it only where CpuHasAvx2() says so.
void XorAvx2(const XorOperands* operands, int32_t width, int32_t height);
bool CpuHasAvx2();
