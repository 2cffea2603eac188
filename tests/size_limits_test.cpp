// Bitmaps at the limits of the 32-bit sizes a file declares: each is refused
// cleanly with its one message, a file that declares more than it holds
// allocates nothing, and a whole run never writes its input files. Every file
// is small, or sparse, and made by the test.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bitmap/bitmap_messages.h"
#include "bitmap/load_bitmap_file.h"
#include "driver/benchmark_run.h"
#include "tests/bmp_builder.h"
#include "tests/scripted_platform.h"
#include "tests/test_support.h"
#include "texts/shared_messages.h"

namespace {

constexpr uint32_t kFourGiBLessOne = 0xFFFFFFFFu;

// What the process has mapped now, in bytes.
rlim_t MappedBytes()
{
    unsigned long pages = 0;
    FILE* statm = fopen("/proc/self/statm", "r");
    if (statm != NULL) {
        if (fscanf(statm, "%lu", &pages) != 1) {
            pages = 0;
        }
        fclose(statm);
    }
    EXPECT_GT(pages, 0u) << "cannot read /proc/self/statm";
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Loads with the address space capped at 1 GiB above what the process maps, so
// that an allocation of gigabytes fails at once (the allocator returns null)
// rather than being granted and never touched: under the cap, a loader that
// allocated what a file declares would say so with the memory message.
int LoadWithLittleAddressSpace(const std::string& path, LoadedBitmap* slot)
{
    rlimit saved;
    EXPECT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit capped = saved;
    const rlim_t wanted = MappedBytes() + (rlim_t{1} << 30);
    if (saved.rlim_cur == RLIM_INFINITY || wanted < saved.rlim_cur) {
        capped.rlim_cur = wanted;
    }
    EXPECT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
    const int loaded = LoadThroughDialog(path, slot);
    EXPECT_EQ(setrlimit(RLIMIT_AS, &saved), 0);
    return loaded;
}

TEST(SizeLimits, AFileDeclaringMoreThanItHoldsGetsTheReadMessageAndAllocatesNothing)
{
    struct Case {
        const char* label;
        std::vector<uint8_t> head;
        uint64_t length;
    };
    const Case cases[] = {
        {"a small file declaring 4 GiB", BuildBmp(DeclaringSize(kFourGiBLessOne)), 0},
        {"a small file declaring 2 GiB", BuildBmp(DeclaringSize(0x80000000u)), 0},
        {"a file of 4 GiB - 2 bytes declaring one more", BuildBmp(DeclaringSize(kFourGiBLessOne)),
         kFourGiBLessOne - 1},
    };
    for (const Case& c : cases) {
        const std::string path = c.length == 0 ? WriteTestFile("declares.bmp", c.head)
                                               : WriteSparseFile("declares.bmp", c.head, c.length);
        LoadedBitmap slot;
        EXPECT_EQ(LoadWithLittleAddressSpace(path, &slot), 0) << c.label;
        EXPECT_EQ(slot.body, nullptr) << c.label;
        EXPECT_EQ(Transcript(), "out:" + NameLine("declares.bmp") + "err:" + kReadFailedMessage)
            << c.label;
        unlink(path.c_str());
    }
}

TEST(SizeLimits, AFileThatReallyHoldsFourGiBIsRefusedCleanlyWhenItsBodyCannotBeHad)
{
    BmpLayout layout;
    layout.bfSize = kFourGiBLessOne;
    const std::string path = WriteSparseFile("huge.bmp", BuildBmp(layout), kFourGiBLessOne);
    LoadedBitmap slot;
    EXPECT_EQ(LoadWithLittleAddressSpace(path, &slot), 0);
    EXPECT_EQ(slot.body, nullptr);
    EXPECT_EQ(Transcript(), "out:" + NameLine("huge.bmp") + "err:" + kAllocationFailedMessage);
    unlink(path.c_str());
}

struct FieldPatch {
    size_t offset;  // in the file
    uint32_t value;
};

constexpr size_t kOffBitsAt = 10;
constexpr size_t kInfoSizeAt = 14;

struct LimitCase {
    const char* label;
    BmpLayout layout;
    std::vector<FieldPatch> patches;  // written over what BuildBmp made
};

BmpLayout Sized(int32_t width, int32_t height, int64_t pixelBytes)
{
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.pixelBytes = pixelBytes;
    return layout;
}

std::vector<uint8_t> BuildPatched(const LimitCase& c)
{
    std::vector<uint8_t> bytes = BuildBmp(c.layout);
    for (const FieldPatch& patch : c.patches) {
        for (int i = 0; i < 4; ++i) {
            bytes[patch.offset + i] = static_cast<uint8_t>(patch.value >> (8 * i));
        }
    }
    return bytes;
}

// Each case is a size that, worked out in 32 bits, would wrap round to a value
// the file seems to satisfy, or a field at the very end of its range.
TEST(SizeLimits, SizesThatWrapOrReachTheirLimitAreRefusedWithTheHeaderMessage)
{
    const uint32_t defaultBodySize = 40 + 8 * 4 * 4;  // BmpLayout(): 8 x 4 after a 40-byte header
    const LimitCase cases[] = {
        // 65536 x 65537 pixels is 2^32 + 65536; in 32 bits, 65536 pixels: the bytes present.
        {"width x height wraps to the pixels present", Sized(65536, 65537, 65536 * 4), {}},
        {"the same, top-down", Sized(65536, -65537, 65536 * 4), {}},
        // 32768 x 32769 pixels fit 32 bits, their 4-byte size wraps to 131072.
        {"width x height x 4 wraps to the bytes present", Sized(32768, 32769, 131072), {}},
        // A row of 2^30 + 4 pixels is 2^32 + 16 bytes, 16 in 32 bits.
        {"a row's bytes wrap to the bytes present", Sized((1 << 30) + 4, 1, 16), {}},
        {"pixel offset 4 GiB - 1", BmpLayout(), {{kOffBitsAt, kFourGiBLessOne}}},
        // Offset + 128 pixel bytes wraps to 50, inside the body.
        {"pixel offset + pixel bytes wraps into the body", BmpLayout(), {{kOffBitsAt, 0xFFFFFFC0u}}},
        {"pixel offset at the very end", BmpLayout(), {{kOffBitsAt, 14 + defaultBodySize}}},
        {"header size 4 GiB - 1", BmpLayout(), {{kInfoSizeAt, kFourGiBLessOne}}},
        {"header size 2^31, negative as a signed number", BmpLayout(), {{kInfoSizeAt, 0x80000000u}}},
        {"header size one past the body", BmpLayout(), {{kInfoSizeAt, defaultBodySize + 1}}},
        {"header size filling the whole body", BmpLayout(), {{kInfoSizeAt, defaultBodySize}}},
    };
    for (const LimitCase& c : cases) {
        const std::string path = WriteTestFile("limit.bmp", BuildPatched(c));
        LoadedBitmap slot;
        EXPECT_EQ(LoadThroughDialog(path, &slot), 0) << c.label;
        EXPECT_EQ(slot.body, nullptr) << c.label;
        EXPECT_EQ(Transcript(), "out:" + NameLine("limit.bmp") + "err:" + kBadHeaderMessage) << c.label;
    }
}

struct FileState {
    std::vector<uint8_t> bytes;
    struct stat status;
};

FileState StateOf(const std::string& path)
{
    FileState state;
    state.bytes = ReadWholeFile(path);
    EXPECT_EQ(stat(path.c_str(), &state.status), 0) << path;
    return state;
}

// Sets the file's times to a fixed moment long past, so that any write, even
// within the file system's time granularity, would move them.
void AgeFile(const std::string& path)
{
    const timespec longAgo[2] = {{978307200, 0}, {978307200, 0}};  // 2001-01-01
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), longAgo, 0), 0) << path;
}

void ExpectUnchanged(const FileState& before, const FileState& after, const std::string& label)
{
    EXPECT_EQ(after.bytes, before.bytes) << label;
    EXPECT_EQ(after.status.st_size, before.status.st_size) << label;
    EXPECT_EQ(after.status.st_mtim.tv_sec, before.status.st_mtim.tv_sec) << label;
    EXPECT_EQ(after.status.st_mtim.tv_nsec, before.status.st_mtim.tv_nsec) << label;
    // Any write or change of the file's metadata moves its change time too.
    EXPECT_EQ(after.status.st_ctim.tv_sec, before.status.st_ctim.tv_sec) << label;
    EXPECT_EQ(after.status.st_ctim.tv_nsec, before.status.st_ctim.tv_nsec) << label;
}

TEST(InputFiles, AWholeRunWritesTheResultIntoMemoryAndNeverIntoTheFiles)
{
    BmpLayout first;
    first.seed = 1;
    BmpLayout second;  // another header variant, so that the pixels lie elsewhere
    second.seed = 2;
    second.infoSize = 124;
    second.compression = 3;
    second.masks = {0xFF0000, 0xFF00, 0xFF, 0};
    const std::string firstPath = WriteTestFile("first.bmp", BuildBmp(first));
    const std::string secondPath = WriteTestFile("second.bmp", BuildBmp(second));
    struct Case {
        const char* label;
        std::vector<std::string> chosen;
    };
    const Case cases[] = {
        {"two files", {firstPath, secondPath}},
        {"the same file twice", {firstPath, firstPath}},
    };
    for (const Case& c : cases) {
        AgeFile(firstPath);
        AgeFile(secondPath);
        const FileState firstBefore = StateOf(firstPath);
        const FileState secondBefore = StateOf(secondPath);

        Script script;
        script.dialogAnswers = c.chosen;
        script.events = {{1, WindowEvent::kPaint}};
        script.keys = "\n";
        script.keysAtPoll = 3;
        StartScript(script);
        EXPECT_EQ(RunBenchmark(), kSuccessStatus) << c.label << Transcript();
        EXPECT_EQ(Recorded().paints.size(), 1u) << c.label;

        ExpectUnchanged(firstBefore, StateOf(firstPath), c.label);
        ExpectUnchanged(secondBefore, StateOf(secondPath), c.label);
    }
}

}  // namespace
