// Small bitmap files made to measure for the tests.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct BmpLayout {
    std::string signature = "BM";
    int32_t width = 8;
    int32_t height = 4;
    uint16_t planes = 1;
    uint16_t bitCount = 32;
    uint32_t compression = 0;      // BI_RGB
    uint32_t infoSize = 40;
    std::vector<uint32_t> masks;   // written after a 40-byte header, or inside a larger one
    uint32_t gap = 0;              // bytes between the header (and masks) and the pixels
    uint32_t colorsUsed = 0;       // biClrUsed, whatever the file holds after the header
    uint32_t seed = 1;             // varies the pixel bytes
    uint32_t trailing = 0;         // bytes after bfSize
    // Header fields forced to odd values; -1 keeps the computed value.
    int64_t bfSize = -1;
    int64_t bfOffBits = -1;
    int64_t pixelBytes = -1;       // how many pixel bytes the file holds
};

std::vector<uint8_t> BuildBmp(const BmpLayout& layout);

// The default layout with bfSize forced to declare bfSize bytes.
BmpLayout DeclaringSize(int64_t bfSize);

// The pixel bytes BuildBmp writes for a layout, in file order.
std::vector<uint8_t> PixelBytesOf(const BmpLayout& layout);

// A folder of the test's own, emptied for each test, and files in it.
std::string TestFolder();
std::string WriteTestFile(const std::string& name, const std::vector<uint8_t>& bytes);
// Writes head, then makes the file `length` bytes long: the bytes past head are
// a hole that takes no room on the disk.
std::string WriteSparseFile(const std::string& name, const std::vector<uint8_t>& head,
                            uint64_t length);

// The bytes of a file, or empty when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

// The folder of the committed fixtures.
std::string FixturePath(const std::string& relative);
