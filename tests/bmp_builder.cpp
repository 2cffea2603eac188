/*
 * Builds bitmap files byte by byte from a layout, and gives each test a folder to write files in
 * and read them back from. BuildBmp takes its pixels from PixelBytesOf, so a test can work out the
 * expected pixels from the same layout. Test files go through WriteTestFile into TestFolder, which
 * is named after the running test and so must be called from within one. Folders are noted as they
 * are made and removed at exit.
 */
#include "tests/bmp_builder.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Lowest byte first, with the bytes of value above the field dropped: 0x1234 in 2 bytes is 34 12.
// out must already reach to at + bytes, as nothing here grows it.
void PutLe(std::vector<uint8_t>& out, size_t at, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint32_t HeaderEnd(const BmpLayout& layout)
{
    // Masks start 40 bytes into the info header whatever its size. Three after a 40-byte header
    // end at 14 + 52 = 66; in a 124-byte header they lie inside, and the end is 14 + 124 = 138.
    const uint32_t masksEnd = layout.masks.empty() ? 0 : 40 + 4 * static_cast<uint32_t>(layout.masks.size());
    return 14 + std::max(layout.infoSize, masksEnd);
}

}  // namespace

std::vector<uint8_t> PixelBytesOf(const BmpLayout& layout)
{
    // Widened before abs, because the lowest 32-bit value has no positive counterpart in 32 bits.
    // A top-down image, with its negative height, holds as many bytes as a bottom-up one.
    const uint64_t rows = static_cast<uint64_t>(std::abs(static_cast<int64_t>(layout.height)));
    const uint64_t columns = static_cast<uint64_t>(std::abs(static_cast<int64_t>(layout.width)));
    const uint64_t count = layout.pixelBytes >= 0 ? static_cast<uint64_t>(layout.pixelBytes)
                                                : columns * rows * layout.bitCount / 8;
    std::vector<uint8_t> pixels(count);
    // Unsigned arithmetic wraps the same everywhere, so a seed gives the same bytes on every run.
    // The byte comes from bits 16 to 23, as the lowest bits of such a generator repeat after a few
    // steps.
    uint32_t state = layout.seed * 2654435761u + 1;
    for (uint8_t& byte : pixels) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    return pixels;
}

BmpLayout DeclaringSize(int64_t bfSize)
{
    BmpLayout layout;
    layout.bfSize = bfSize;
    return layout;
}

std::vector<uint8_t> BuildBmp(const BmpLayout& layout)
{
    const std::vector<uint8_t> pixels = PixelBytesOf(layout);
    const uint32_t offBits = HeaderEnd(layout) + layout.gap;
    // Filled with zeros, which is what the gap, the trailing bytes and the header fields not put
    // below keep.
    std::vector<uint8_t> out(offBits + pixels.size() + layout.trailing, 0);
    // Trailing bytes are not counted: the default layout declares 54 + 128 = 182 whatever follows
    // the pixels.
    const uint64_t size = layout.bfSize >= 0 ? layout.bfSize : offBits + pixels.size();
    out[0] = static_cast<uint8_t>(layout.signature[0]);
    out[1] = static_cast<uint8_t>(layout.signature[1]);
    PutLe(out, 2, size, 4);
    PutLe(out, 10, layout.bfOffBits >= 0 ? layout.bfOffBits : offBits, 4);
    PutLe(out, 14, layout.infoSize, 4);
    PutLe(out, 18, static_cast<uint32_t>(layout.width), 4);
    PutLe(out, 22, static_cast<uint32_t>(layout.height), 4);
    PutLe(out, 26, layout.planes, 2);
    PutLe(out, 28, layout.bitCount, 2);
    PutLe(out, 30, layout.compression, 4);
    PutLe(out, 34, pixels.size(), 4);
    PutLe(out, 46, layout.colorsUsed, 4);
    for (size_t i = 0; i < layout.masks.size(); ++i) {
        PutLe(out, 54 + 4 * i, layout.masks[i], 4);
    }
    std::copy(pixels.begin(), pixels.end(), out.begin() + offBits);
    return out;
}

// The folders made for the tests go when the test program ends.
static std::vector<std::string>& MadeFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

static void RemoveTestFolders()
{
    for (const std::string& folder : MadeFolders()) {
        // Taking the error here keeps remove_all from throwing for a folder that cannot be removed
        // while the program exits.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

std::string TestFolder()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    // The names of parameterised tests contain slashes, which would ask for nested folders.
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string folder = testing::TempDir() + "xorbench-" + std::to_string(getpid()) + "-" + name;
    std::error_code error;
    // False when the folder exists already, so a second call in the same test returns the same
    // path without listing it twice.
    if (std::filesystem::create_directory(folder, error)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
        if (MadeFolders().empty()) {
            // Registered once, with the first folder. The condition has already built the list,
            // and exit handlers run in reverse order, so the removal runs before the list is
            // destroyed.
            atexit(RemoveTestFolders);
        }
        MadeFolders().push_back(folder);
    }
    return folder;
}

std::string WriteTestFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = TestFolder() + "/" + name;
    FILE* file = fopen(path.c_str(), "wb");
    if (file != NULL) {
        if (!bytes.empty()) {
            fwrite(bytes.data(), 1, bytes.size(), file);
        }
        fclose(file);
    }
    return path;
}

// Makes the file at path `length` bytes long, past its end a hole.
static bool ExtendWithHole(const std::string& path, uint64_t length)
{
#ifdef _WIN32
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD unused;
    // Without it NTFS would give the hole real clusters; a file system that has
    // no sparse files refuses it, and the test then only uses more room.
    DeviceIoControl(file, FSCTL_SET_SPARSE, NULL, 0, NULL, 0, &unused, NULL);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(length);
    // SetEndOfFile cuts or extends at the file pointer, so the pointer has to move first.
    const bool extended = SetFilePointerEx(file, end, NULL, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return extended;
#else
    return truncate(path.c_str(), static_cast<off_t>(length)) == 0;
#endif
}

std::string WriteSparseFile(const std::string& name, const std::vector<uint8_t>& head,
                            uint64_t length)
{
    const std::string path = WriteTestFile(name, head);
    // A failure is recorded against the test, but the path is still returned and the test goes on.
    EXPECT_TRUE(ExtendWithHole(path, length))
        << "cannot make " << path << " " << length << " bytes long";
    return path;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (file == NULL) {
        return bytes;
    }
    uint8_t buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    fclose(file);
    return bytes;
}

std::string FixturePath(const std::string& relative)
{
    return std::string(XORBENCH_FIXTURES) + "/" + relative;
}
