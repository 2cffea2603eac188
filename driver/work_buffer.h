// The work buffer: one 16-byte-aligned block of three regions of S bytes each,
// where S is an image's pixel area. Its start is held only in operands->dst.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "driver/xor_kernel.h"

constexpr size_t kWorkBufferAlignment = 16;

// S for an image of width × rows pixels, or 0 when 3 × S does not fit in a size.
size_t ComputeRegionSize(int32_t width, uint32_t rows);

// Allocates 3 × regionSize bytes and points the operands at regions 0, 1, 2.
// Returns 0 when the block cannot be had.
int AllocateWorkBuffer(size_t regionSize, XorOperands* operands);

// Copies S bytes of each image's pixels into regions 1 and 2.
void FillWorkBuffer(const XorOperands& operands, size_t regionSize, const uint8_t* pixelsA,
                    const uint8_t* pixelsB);

void ReleaseWorkBuffer(XorOperands* operands);
