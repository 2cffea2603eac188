/*
 * Wraps memcpy and memset in the kernel signature and lists them in a table for the benchmark to
 * register; a null third entry lets the row run unconditionally.
 */
#include "bench/bandwidth_roofs.h"

#include <string.h>

static void CopyRegion(const XorOperands* operands, int32_t width, int32_t height)
{
    memcpy(operands->dst, operands->srcA, XorByteCount(width, height));
}

static void FillRegion(const XorOperands* operands, int32_t width, int32_t height)
{
    memset(operands->dst, 0x5A, XorByteCount(width, height));
}

const KernelVariant kBandwidthRoofs[] = {
    {"memcpy", CopyRegion, NULL},
    {"memset", FillRegion, NULL},
};
const size_t kBandwidthRoofCount = sizeof kBandwidthRoofs / sizeof kBandwidthRoofs[0];
