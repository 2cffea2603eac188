#include "bench/work_regions.h"

#include <string.h>

#include "driver/work_buffer.h"

// Every size's buffer is kept until the process ends: the benchmark runs its
// repetitions in random order, and making a buffer anew each time the size
// changed would cost more than the timing itself (all of them: about 1.5 GiB).
constexpr size_t kMaxWorkBuffers = 32;
static XorOperands workBuffers[kMaxWorkBuffers];
static size_t workBufferSizes[kMaxWorkBuffers];
static size_t workBufferCount;

void FillPattern(uint8_t* bytes, size_t byteCount, uint8_t seed)
{
    for (size_t i = 0; i < byteCount; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 8) + seed);
    }
}

const XorOperands* WorkRegionsFor(size_t regionSize)
{
    for (size_t i = 0; i < workBufferCount; ++i) {
        if (workBufferSizes[i] == regionSize) {
            return &workBuffers[i];
        }
    }
    if (workBufferCount == kMaxWorkBuffers) {
        return NULL;
    }
    XorOperands* operands = &workBuffers[workBufferCount];
    if (!AllocateWorkBuffer(regionSize, operands)) {
        return NULL;
    }
    workBufferSizes[workBufferCount++] = regionSize;
    memset(operands->dst, 0, regionSize);
    FillPattern(operands->dst + regionSize, regionSize, 1);
    FillPattern(operands->dst + 2 * regionSize, regionSize, 77);
    return operands;
}
