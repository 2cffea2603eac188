// What the memory system allows at each size, with XorImages's signature so
// that the benchmark times them like the kernels: a copy of region 1 into
// region 0 (memcpy) and a store of a constant over region 0 (memset).
#pragma once

#include "bench/xor_variants.h"

extern const KernelVariant kBandwidthRoofs[];
extern const size_t kBandwidthRoofCount;
