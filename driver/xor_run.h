// The work of one run around the timed passes: the two images' pixels copied
// into the work buffer for the kernel, and the result written back. The
// program and the loader's fuzz harness both go through here.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "bitmap/load_bitmap_file.h"
#include "driver/xor_kernel.h"

struct XorRun {
    XorOperands operands;  // the work buffer's regions; all null while there is none
    size_t regionSize;     // S: one image's pixel area in bytes
    int32_t width;         // the kernel's arguments
    int32_t rows;
};

// Points each image's pixels at its own pixel data, allocates the work buffer
// and copies first's pixels into region 1 and second's into region 2. The two
// images have the same dimensions. Returns 0, with the memory message printed
// and nothing allocated, when the buffer cannot be had.
int SetUpXorRun(LoadedBitmap* first, LoadedBitmap* second, XorRun* run);

// Copies region 0, the kernel's result, over first's pixels.
void WriteBackResult(const XorRun& run, LoadedBitmap* first);

// Releases the work buffer, if there is one.
void ReleaseXorRun(XorRun* run);
