#include "bitmap/bitmap_layout.h"

#include <string.h>

#include "platform/dib_dimensions.h"

int64_t CountBodyBytes(const BITMAPFILEHEADER& fileHeader)
{
    return static_cast<int64_t>(fileHeader.bfSize) - kFileHeaderSize;
}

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

int IsBitmapLayoutSound(const BITMAPFILEHEADER& fileHeader, const unsigned char* body,
                        uint64_t bodySize)
{
    if (bodySize < kInfoHeaderSize) {
        return 0;
    }
    BITMAPINFOHEADER info;
    memcpy(&info, body, sizeof info);
    if (info.biSize < kInfoHeaderSize || info.biSize > bodySize ||
        !AreDibDimensionsCountable(info.biWidth, info.biHeight)) {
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
