// The work buffer: one 16-byte-aligned block of three regions of S bytes each,
// where S is an image's pixel area. Its start is held only in operands->dst.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "driver/xor_kernel.h"

constexpr size_t kWorkBufferAlignment = 16;

// The block stays this far below SIZE_MAX: _aligned_malloc asks for more than it
// is given (the alignment and a pointer of its own), and a runtime that does not
// check that sum (Wine's msvcrt does not) wraps it round to a few bytes and
// hands back a tiny block for a size just short of 4 GiB. No process holds a
// block within 64 KiB of its whole address space, so nothing that could be had
// is refused.
constexpr size_t kAllocationHeadroom = 64 * 1024;
constexpr size_t kLargestRegionSize = (SIZE_MAX - kAllocationHeadroom) / 3;

// S for an image of width × rows pixels, or 0 when S is above kLargestRegionSize.
size_t ComputeRegionSize(int32_t width, uint32_t rows);

// Allocates 3 × regionSize bytes, for a regionSize of at most kLargestRegionSize,
// and points the operands at regions 0, 1, 2. Returns 0 when the block cannot be
// had.
int AllocateWorkBuffer(size_t regionSize, XorOperands* operands);

// Copies S bytes of each image's pixels into regions 1 and 2.
void FillWorkBuffer(const XorOperands& operands, size_t regionSize, const uint8_t* pixelsA,
                    const uint8_t* pixelsB);

void ReleaseWorkBuffer(XorOperands* operands);
