// Where a bitmap's parts lie inside its body (the file from byte 14 on), and the
// checks that every part the program reads or draws lies inside the body.
#pragma once

#include <stdint.h>

#include "platform/system_windows.h"

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint16_t kBitmapSignature = 0x4D42;  // "BM", little-endian
// The bytes of the info header up to and including biBitCount.
constexpr uint32_t kExaminedHeaderSize = 16;
constexpr uint32_t kBitFieldMasksSize = 12;
constexpr uint32_t kColourTableEntrySize = 4;  // an RGBQUAD

// The body's length as the file header declares it, bfSize − 14, in 64 bits:
// negative for a bfSize shorter than the file header itself.
int64_t CountBodyBytes(const BITMAPFILEHEADER& fileHeader);

// Rows an image has: |biHeight|, as a negative height marks a top-down image.
uint32_t CountRows(int32_t biHeight);

// 1 when the info header, the masks that drawing reads and the pixel area
// (4 × width × rows bytes at body offset bfOffBits − 14) lie inside a body of
// bodySize bytes without overlapping, the colour table that drawing may copy
// lies inside it too (over the pixels or not), and the dimensions are ones the
// program can count rows and bytes of; 0 otherwise.
int IsBitmapLayoutSound(const BITMAPFILEHEADER& fileHeader, const unsigned char* body,
                        uint64_t bodySize);
