#include "bitmap/bitmap_layout.h"

#include <string.h>

uint32_t CountRows(int32_t biHeight)
{
    return biHeight < 0 ? 0u - static_cast<uint32_t>(biHeight) : static_cast<uint32_t>(biHeight);
}

// The end of what drawing reads before the pixels: the info header, and the
// three colour masks when they follow a 40-byte header.
static uint64_t FindHeaderEnd(const BITMAPINFOHEADER& info)
{
    uint64_t end = info.biSize;
    if (info.biCompression == BI_BITFIELDS && end < kInfoHeaderSize + kBitFieldMasksSize) {
        end = kInfoHeaderSize + kBitFieldMasksSize;
    }
    return end;
}

// The end of the colour table: biClrUsed entries of 4 bytes after the header
// and its masks. A 32-bit image needs none, but the system's drawing call may
// copy as many as biClrUsed declares along with the header.
static uint64_t FindColourTableEnd(const BITMAPINFOHEADER& info)
{
    return FindHeaderEnd(info) + kColourTableEntrySize * static_cast<uint64_t>(info.biClrUsed);
}

static int AreDimensionsCountable(const BITMAPINFOHEADER& info)
{
    // |INT32_MIN| has no 32-bit signed value, so its rows cannot be counted.
    return info.biWidth > 0 && info.biHeight != 0 && info.biHeight != INT32_MIN;
}

int IsBitmapLayoutSound(const BITMAPFILEHEADER& fileHeader, const unsigned char* body,
                        uint64_t bodySize)
{
    if (bodySize < kInfoHeaderSize) {
        return 0;
    }
    BITMAPINFOHEADER info;
    memcpy(&info, body, sizeof info);
    if (info.biSize < kInfoHeaderSize || info.biSize > bodySize || !AreDimensionsCountable(info)) {
        return 0;
    }
    const uint64_t headerEnd = FindHeaderEnd(info);
    if (FindColourTableEnd(info) > bodySize || fileHeader.bfOffBits < kFileHeaderSize + headerEnd) {
        return 0;
    }
    // Width and rows are each below 2^31, so the area's 4 × width × rows bytes
    // stay below 2^64.
    const uint64_t pixelOffset = static_cast<uint64_t>(fileHeader.bfOffBits) - kFileHeaderSize;
    const uint64_t pixelBytes = 4 * static_cast<uint64_t>(info.biWidth) * CountRows(info.biHeight);
    return pixelOffset <= bodySize && pixelBytes <= bodySize - pixelOffset;
}
