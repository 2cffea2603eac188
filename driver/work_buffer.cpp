/*
 * Sizes, allocates, fills and frees one block holding the result and both sources. Callers must
 * reject size 0 before allocating, since AllocateWorkBuffer does not.
 */
#include "driver/work_buffer.h"

#include <string.h>

#include "platform/system_crt.h"

size_t ComputeRegionSize(int32_t width, uint32_t rows)
{
    // Computed in 64 bits: 32768 × 32768 pixels give 2^32 bytes, which 32 bits would wrap to 0.
    const uint64_t regionSize = 4u * static_cast<uint64_t>(static_cast<uint32_t>(width)) * rows;
    if (width <= 0 || regionSize > kLargestRegionSize) {
        return 0;
    }
    return static_cast<size_t>(regionSize);
}

int AllocateWorkBuffer(size_t regionSize, XorOperands* operands)
{
    uint8_t* block = static_cast<uint8_t*>(_aligned_malloc(3 * regionSize, kWorkBufferAlignment));
    if (block == NULL) {
        return 0;
    }
    operands->dst = block;
    operands->srcA = block + regionSize;
    operands->srcB = block + 2 * regionSize;
    return 1;
}

void FillWorkBuffer(const XorOperands& operands, size_t regionSize, const uint8_t* pixelsA,
                    const uint8_t* pixelsB)
{
    // The kernel only reads regions 1 and 2; they are filled through the block.
    memcpy(operands.dst + regionSize, pixelsA, regionSize);
    memcpy(operands.dst + 2 * regionSize, pixelsB, regionSize);
}

void ReleaseWorkBuffer(XorOperands* operands)
{
    // dst is the block's start; once nulled, a second release passes NULL, which _aligned_free
    // ignores.
    _aligned_free(operands->dst);
    operands->dst = NULL;
    operands->srcA = NULL;
    operands->srcB = NULL;
}
