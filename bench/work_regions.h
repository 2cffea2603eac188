// Work buffers for the benchmark, laid out as the program lays out its own:
// one 16-byte-aligned block of three regions of S bytes (driver/work_buffer.h).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "driver/xor_kernel.h"

// Fills bytes with a pattern that no two nearby regions share.
void FillPattern(uint8_t* bytes, size_t byteCount, uint8_t seed);

// The process's work buffer for regionSize, made at the first call for that
// size: regions 1 and 2 hold patterns and region 0 has been written once, so
// that no timing pays for first-touch page faults. NULL when it cannot be had.
const XorOperands* WorkRegionsFor(size_t regionSize);
