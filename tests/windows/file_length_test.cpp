// The loader's measure of a file on 32-bit Windows, where a long has 32 bits:
// the Microsoft runtime's own _fseeki64 and _ftelli64 must tell lengths past
// 2 GiB and past 4 GiB whole. Each file is a small bitmap header and then a
// hole, made sparse so that it takes no room on the disk.
#include <gtest/gtest.h>

#include <windows.h>
#include <io.h>
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "bitmap/bitmap_messages.h"
#include "bitmap/load_bitmap_file.h"
#include "tests/bmp_builder.h"
#include "texts/shared_messages.h"

namespace {

constexpr uint64_t kGiB = uint64_t{1} << 30;

// Everything the runtime's standard error receives while the file at path is
// loaded, read back from a file put in its place as `2>file` puts it: opened
// in text mode, so that the stream's line ends are CRLF.
std::string LoadAndReadErrors(const std::string& path, LoadedBitmap* slot)
{
    const std::string errorsPath = TestFolder() + "/stderr.txt";
    FILE* errors = fopen(errorsPath.c_str(), "w");
    fflush(stderr);
    const int savedStderr = _dup(_fileno(stderr));
    _dup2(_fileno(errors), _fileno(stderr));
    fclose(errors);

    FILE* file = fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    *slot = LoadedBitmap();
    if (file != NULL) {
        const int loaded = LoadBitmapFromFile(file, slot);
        EXPECT_EQ(loaded, slot->body != NULL ? 1 : 0) << "a load's result and its slot disagree";
        fclose(file);
    }

    fflush(stderr);
    _dup2(savedStderr, _fileno(stderr));
    _close(savedStderr);
    const std::vector<uint8_t> bytes = ReadWholeFile(errorsPath);
    return std::string(bytes.begin(), bytes.end());
}

std::string AsWritten(const char* message)
{
    std::string text = message;
    text.insert(text.size() - 1, "\r");
    return text;
}

TEST(FileLength, IsToldInSixtyFourBitsPastTwoAndFourGiB)
{
    const std::vector<uint8_t> small = BuildBmp(BmpLayout());
    struct Case {
        const char* label;
        std::vector<uint8_t> head;
        uint64_t length;
        const char* message;  // NULL: the bitmap loads
    };
    const Case cases[] = {
        // Told as unknown, the length would let the loader ask for nearly
        // 4 GiB and print the memory message instead.
        {"3 GiB declaring 4 GiB - 1", BuildBmp(DeclaringSize(0xFFFFFFFF)), 3 * kGiB,
         kReadFailedMessage},
        {"4 GiB - 1 declaring as much", BuildBmp(DeclaringSize(0xFFFFFFFF)), 4 * kGiB - 1,
         kAllocationFailedMessage},
        // Cut to 32 bits, the length would be shorter than the bitmap.
        {"4 GiB more than a small bitmap", small, 4 * kGiB + small.size() - 1, NULL},
    };
    for (const Case& c : cases) {
        const std::string path = WriteSparseFile("sparse.bmp", c.head, c.length);
        LoadedBitmap slot;
        const std::string errors = LoadAndReadErrors(path, &slot);
        EXPECT_EQ(errors, c.message != NULL ? AsWritten(c.message) : "") << c.label;
        EXPECT_EQ(slot.body != NULL, c.message == NULL) << c.label;
        ReleaseBitmap(&slot);
        DeleteFileA(path.c_str());
    }
}

}  // namespace
