/*
 * Checks a bitmap's header and channel masks, then describes its pixels as rows in B, G, R order.
 * Pixels already in that layout and on a 4-byte boundary are passed through without a copy.
 * Otherwise each channel is cut out by its mask, scaled to 8 bits and written to a new block.
 * Masks travel in the order red, green, blue, while the output bytes run blue, green, red.
 */
#include "platform/win32_on_posix/dib_pixels.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "platform/dib_dimensions.h"

namespace {

constexpr uint32_t kMaskOffset = 40;  // the masks follow a 40-byte header, or sit there inside a larger one

struct ChannelMask {
    uint32_t mask;
    int shift;  // of the mask's lowest bit
    int bits;   // the mask's width
};

// Measures the lowest run of set bits: 0x7C00 gives shift 10 and width 5. Bits above a gap are not
// counted, which is what IsContiguous relies on.
ChannelMask DescribeMask(uint32_t mask)
{
    ChannelMask channel = {mask, 0, 0};
    // Without this return the first loop would never end, as a zero mask has no set bit to stop
    // at.
    if (mask == 0) {
        return channel;
    }
    while (!(mask & 1u)) {
        mask >>= 1;
        ++channel.shift;
    }
    while (mask & 1u) {
        mask >>= 1;
        ++channel.bits;
    }
    return channel;
}

// The channel's value widened or narrowed to 8 bits: wider fields keep their
// top bits, narrower ones repeat their bits to fill the byte.
uint8_t ChannelValue(uint32_t pixel, const ChannelMask& channel)
{
    if (channel.bits == 0) {
        return 0;
    }
    const uint32_t value = (pixel & channel.mask) >> channel.shift;
    if (channel.bits >= 8) {
        return static_cast<uint8_t>(value >> (channel.bits - 8));
    }
    uint32_t widened = 0;
    int widenedBits = 0;
    // A 5-bit value of 16 (10000) becomes 1000010000 after two rounds, and its top 8 bits give
    // 132; 31 gives 255, so full intensity stays full.
    while (widenedBits < 8) {
        widened = (widened << channel.bits) | value;
        widenedBits += channel.bits;
    }
    return static_cast<uint8_t>(widened >> (widenedBits - 8));
}

// Rebuilds the mask from its lowest run and compares: 0x00FF00FF yields 0xFF and is refused. A
// zero mask passes, and its channel then reads as 0. The sum is done in 64 bits because a full
// mask has width 32.
bool IsContiguous(uint32_t mask)
{
    const ChannelMask channel = DescribeMask(mask);
    const uint64_t filled = ((uint64_t{1} << channel.bits) - 1) << channel.shift;
    return filled == mask;
}

// Copies the pixels to B, G, R, 0 order through the three masks.
unsigned char* ConvertPixels(const unsigned char* bits, uint64_t pixelCount, const uint32_t masks[3])
{
    unsigned char* out = static_cast<unsigned char*>(malloc(static_cast<size_t>(pixelCount * 4)));
    if (out == NULL) {
        return NULL;
    }
    const ChannelMask red = DescribeMask(masks[0]);
    const ChannelMask green = DescribeMask(masks[1]);
    const ChannelMask blue = DescribeMask(masks[2]);
    for (uint64_t i = 0; i < pixelCount; ++i) {
        uint32_t pixel;
        // Copied rather than read through a pointer, since bits may lie off a 4-byte boundary.
        memcpy(&pixel, bits + 4 * i, 4);
        out[4 * i + 0] = ChannelValue(pixel, blue);
        out[4 * i + 1] = ChannelValue(pixel, green);
        out[4 * i + 2] = ChannelValue(pixel, red);
        out[4 * i + 3] = 0;
    }
    return out;
}

}  // namespace

int PrepareDibRows(const BITMAPINFO* info, const void* bits, PixelRows* rows,
                   unsigned char** scratch)
{
    *scratch = NULL;
    BITMAPINFOHEADER header;
    memcpy(&header, info, sizeof header);
    // Windows draws only a DIB of one plane, whatever the loader let through.
    if (header.biSize < sizeof header || header.biPlanes != 1 || header.biBitCount != 32 ||
        !AreDibDimensionsCountable(header.biWidth, header.biHeight) || bits == NULL) {
        return 0;
    }
    uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    if (header.biCompression == BI_BITFIELDS) {
        memcpy(masks, reinterpret_cast<const unsigned char*>(info) + kMaskOffset, sizeof masks);
        for (uint32_t mask : masks) {
            if (!IsContiguous(mask)) {
                return 0;
            }
        }
    } else if (header.biCompression != BI_RGB) {
        return 0;
    }
    rows->width = header.biWidth;
    rows->height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    rows->bottomUp = header.biHeight > 0;
    rows->bits = static_cast<const unsigned char*>(bits);

    const bool standardMasks = masks[0] == 0x00FF0000u && masks[1] == 0x0000FF00u &&
                               masks[2] == 0x000000FFu;
    const bool aligned = reinterpret_cast<uintptr_t>(bits) % 4 == 0;
    // *scratch stays null here, so the caller's free does nothing, but bits must outlive rows.
    if (standardMasks && aligned) {
        return 1;
    }
    const uint64_t pixelCount = static_cast<uint64_t>(rows->width) * static_cast<uint64_t>(rows->height);
    // Keeps the byte count, four per pixel, within size_t for the allocation.
    if (pixelCount > SIZE_MAX / 4) {
        return 0;
    }
    *scratch = ConvertPixels(rows->bits, pixelCount, masks);
    rows->bits = *scratch;
    return *scratch != NULL;
}
