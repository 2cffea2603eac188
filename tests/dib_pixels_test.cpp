// Turning DIBs into drawable rows as Windows draws them.
#include <gtest/gtest.h>

#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "platform/win32_on_posix/dib_pixels.h"

namespace {

// A header (of headerSize bytes, masks at 40 when given) followed by pixels.
std::vector<uint8_t> MakeDib(int32_t width, int32_t height, uint32_t compression,
                             uint32_t headerSize, std::vector<uint32_t> masks = {},
                             uint16_t bitCount = 32)
{
    // Never under 40 bytes, since a whole BITMAPINFOHEADER is copied in even when headerSize says
    // 12. With 124 the masks at 40 fall inside the header and add no length.
    std::vector<uint8_t> dib(std::max<size_t>(headerSize, 40 + 4 * masks.size()), 0);
    BITMAPINFOHEADER header = {};
    header.biSize = headerSize;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bitCount;
    header.biCompression = compression;
    memcpy(dib.data(), &header, sizeof header);
    if (!masks.empty()) {
        memcpy(dib.data() + 40, masks.data(), 4 * masks.size());
    }
    return dib;
}

std::vector<uint8_t> WithPlanes(std::vector<uint8_t> dib, uint16_t planes)
{
    memcpy(dib.data() + offsetof(BITMAPINFOHEADER, biPlanes), &planes, sizeof planes);
    return dib;
}

// When scratch is not null the test owns it, and frees it only after reading the rows.
struct Prepared {
    int ok;
    PixelRows rows;
    unsigned char* scratch;
};

Prepared Prepare(const std::vector<uint8_t>& dib, const void* bits)
{
    // Starts uninitialised, so PrepareDibRows has to set scratch even when it refuses, or the null
    // checks would read garbage.
    Prepared p;
    p.ok = PrepareDibRows(reinterpret_cast<const BITMAPINFO*>(dib.data()), bits, &p.rows, &p.scratch);
    return p;
}

// Counts pixels in memory order, whatever bottomUp says. The top byte is masked off, so no test
// depends on what it holds.
uint32_t PixelAt(const PixelRows& rows, int index)
{
    uint32_t pixel;
    memcpy(&pixel, rows.bits + 4 * index, 4);
    return pixel & 0x00FFFFFFu;
}

TEST(DibPixels, DrawsRgbInPlaceBottomUpOrTopDown)
{
    // Aligned to 4, since a misaligned start calls for a copy and this test expects none. The sign
    // of the height may show only in bottomUp; rows.height stays 2.
    alignas(4) const uint8_t bits[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int32_t height : {2, -2}) {
        const Prepared p = Prepare(MakeDib(2, height, BI_RGB, 40), bits);
        ASSERT_EQ(p.ok, 1);
        EXPECT_EQ(p.scratch, nullptr);
        EXPECT_EQ(p.rows.bits, bits) << "no copy for an image already in drawing order";
        EXPECT_EQ(p.rows.width, 2);
        EXPECT_EQ(p.rows.height, 2);
        EXPECT_EQ(p.rows.bottomUp, height > 0 ? 1 : 0);
    }
}

TEST(DibPixels, ConvertsBitFieldsThroughTheirMasks)
{
    struct MaskCase {
        const char* label;
        uint32_t headerSize;
        std::vector<uint32_t> masks;  // red, green, blue
        uint32_t pixel;
        uint32_t shown;               // 0x00RRGGBB
    };
    // In the 11-11-10 case red is all ones, so 0xFF; green 0x400 has just its top bit, so 0x80;
    // blue 1 is lost with the low bits. In 5-6-5, 0x8410 holds red 10000, green 100000 and blue
    // 10000; repeating the bits to fill eight gives 10000100, 10000010 and 10000100, which is
    // 0x848284.
    const MaskCase cases[] = {
        {"standard masks after a 40-byte header", 40, {0xFF0000, 0xFF00, 0xFF}, 0xAA123456, 0x123456},
        {"x-b-g-r inside a V5 header", 124, {0xFF, 0xFF00, 0xFF0000}, 0x00123456, 0x563412},
        {"11-11-10 bits keep their top bits", 40, {0xFFE00000, 0x001FFC00, 0x000003FF},
         (0x7FFu << 21) | (0x400u << 10) | 0x001u, 0xFF8000},
        {"a 1-bit green fills the byte", 40, {0xFE000000, 0x01000000, 0x00FF0000}, 0x01000000, 0x00FF00},
        {"5-6-5 repeats its bits", 40, {0xF800, 0x07E0, 0x001F}, 0x8410, 0x848284},
        {"a zero mask is black", 40, {0, 0xFF00, 0xFF}, 0xFFFFFFFF, 0x00FFFF},
    };
    for (const MaskCase& c : cases) {
        const uint32_t bits[1] = {c.pixel};
        const Prepared p = Prepare(MakeDib(1, 1, BI_BITFIELDS, c.headerSize, c.masks), bits);
        ASSERT_EQ(p.ok, 1) << c.label;
        EXPECT_EQ(PixelAt(p.rows, 0), c.shown) << c.label;
        free(p.scratch);
    }
}

TEST(DibPixels, CopiesMisalignedPixelsRatherThanReadThemUnaligned)
{
    // The pixels start one byte past a 4-byte boundary. Read lowest byte first, 56 34 12 00 is
    // 0x123456 and CC BB AA 00 is 0xAABBCC; the first byte of storage is only there to shift them.
    alignas(4) uint8_t storage[9] = {0, 0x56, 0x34, 0x12, 0, 0xCC, 0xBB, 0xAA, 0};
    const Prepared p = Prepare(MakeDib(2, 1, BI_RGB, 40), storage + 1);
    ASSERT_EQ(p.ok, 1);
    ASSERT_NE(p.scratch, nullptr);
    EXPECT_EQ(PixelAt(p.rows, 0), 0x123456u);
    EXPECT_EQ(PixelAt(p.rows, 1), 0xAABBCCu);
    free(p.scratch);
}

TEST(DibPixels, DrawsNothingOfWhatWindowsWouldNotDraw)
{
    // Real pixels are passed each time, enough for the 1 by 1 images, so a refusal can only come
    // from the header or masks.
    const uint32_t bits[4] = {};
    struct Refused {
        const char* label;
        std::vector<uint8_t> dib;
    };
    // Most cases change one thing in a header that would otherwise be drawn. The mask with a hole
    // is 0xF0F000, whose set bits fall in two groups with clear bits between them.
    const Refused cases[] = {
        {"24-bit", MakeDib(1, 1, BI_RGB, 40, {}, 24)},
        {"run-length compressed", MakeDib(1, 1, 1, 40)},
        {"alpha bit fields", MakeDib(1, 1, 6, 40, {0xFF0000, 0xFF00, 0xFF, 0xFF000000})},
        {"a mask with a hole", MakeDib(1, 1, BI_BITFIELDS, 40, {0xF0F000, 0xFF00, 0xFF})},
        {"a short header", MakeDib(1, 1, BI_RGB, 12)},
        {"no width", MakeDib(0, 1, BI_RGB, 40)},
        {"no height", MakeDib(1, 0, BI_RGB, 40)},
        {"no plane", WithPlanes(MakeDib(1, 1, BI_RGB, 40), 0)},
        {"two planes", WithPlanes(MakeDib(1, 1, BI_RGB, 40), 2)},
        {"two planes, bit fields", WithPlanes(MakeDib(1, 1, BI_BITFIELDS, 40, {0xFF0000, 0xFF00, 0xFF}), 2)},
    };
    for (const Refused& c : cases) {
        const Prepared p = Prepare(c.dib, bits);
        EXPECT_EQ(p.ok, 0) << c.label;
        // A refusal must leave nothing to free, as this loop never frees scratch.
        EXPECT_EQ(p.scratch, nullptr) << c.label;
    }
}

}  // namespace
