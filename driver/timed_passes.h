// The timed section of the run: the kernel's passes between two counter readings.
#pragma once

#include <stdint.h>

#include "driver/xor_kernel.h"

// Reads the counter, runs kPassCount passes of XorImages over the operands,
// reads it again, and returns the ticks between the readings. Nothing else
// happens between them.
uint64_t TimeXorPasses(const XorOperands* operands, int32_t width, int32_t rows);
