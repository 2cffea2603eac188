// Loading one bitmap through the dialog: what is accepted, what is refused with
// which message, and that a refused load leaves nothing behind.
#include <gtest/gtest.h>

#include <string.h>
#include <sys/stat.h>

#include <climits>

#include "bitmap/bitmap_messages.h"
#include "bitmap/bitmap_reading.h"
#include "bitmap/load_bitmap_file.h"
#include "tests/bmp_builder.h"
#include "tests/scripted_platform.h"
#include "tests/test_support.h"

namespace {

// One way to spoil a bitmap and the exact text expected on the error stream for it. The label only
// names the case when an expectation fails.
struct RefusedCase {
    const char* label;
    BmpLayout layout;
    const char* message;
};

// Starts from the default layout, which loads, and applies one change, so a case differs from a
// good file only in the fields it names. The parameter is a plain function pointer, so the lambdas
// passed here cannot capture anything.
BmpLayout With(void (*change)(BmpLayout&))
{
    BmpLayout layout;
    change(layout);
    return layout;
}

TEST(Loader, RefusesEachFaultWithItsOneMessageAfterTheNameLine)
{
    // The expected messages pin the order of the checks: signature, read, colour depth, width,
    // then the rest of the header. A 24-bit image 6 wide is therefore refused for its depth.
    // Sixteen body bytes are the least that reach the end of biBitCount (4 + 4 + 4 + 2 + 2), so at
    // 16 a wrong depth or width is still named, while at 15 the header is simply bad.
    const RefusedCase cases[] = {
        {"not BM", With([](BmpLayout& s) { s.signature = "BA"; }), kNotBitmapMessage},
        {"MB", With([](BmpLayout& s) { s.signature = "MB"; }), kNotBitmapMessage},
        {"declares more than the file holds", With([](BmpLayout& s) { s.bfSize = 2000000000; }), kReadFailedMessage},
        {"declares one byte more", With([](BmpLayout& s) { s.bfSize = 14 + 40 + 8 * 4 * 4 + 1; }), kReadFailedMessage},
        {"bfSize exactly 14", With([](BmpLayout& s) { s.bfSize = 14; }), kReadFailedMessage},
        {"bfSize below 14", With([](BmpLayout& s) { s.bfSize = 13; }), kBadHeaderMessage},
        {"24-bit", With([](BmpLayout& s) { s.bitCount = 24; }), kNot32BitMessage},
        {"24-bit and 6 wide: depth first", With([](BmpLayout& s) { s.bitCount = 24; s.width = 6; }), kNot32BitMessage},
        {"6 wide", With([](BmpLayout& s) { s.width = 6; }), kWidthNotMultipleOf4Message},
        {"-6 wide", With([](BmpLayout& s) { s.width = -6; }), kWidthNotMultipleOf4Message},
        {"body of 15 bytes", With([](BmpLayout& s) { s.bfSize = 14 + 15; }), kBadHeaderMessage},
        {"body of 16 bytes, 24-bit", With([](BmpLayout& s) { s.bfSize = 14 + 16; s.bitCount = 24; }),
         kNot32BitMessage},
        {"body of 16 bytes, 6 wide", With([](BmpLayout& s) { s.bfSize = 14 + 16; s.width = 6; }),
         kWidthNotMultipleOf4Message},
        {"body of 39 bytes", With([](BmpLayout& s) { s.bfSize = 14 + 39; }), kBadHeaderMessage},
        {"biSize below 40", With([](BmpLayout& s) { s.infoSize = 12; s.gap = 28; }), kBadHeaderMessage},
        {"biSize past the body", With([](BmpLayout& s) { s.infoSize = 4000; s.bfSize = 14 + 40 + 128; }),
         kBadHeaderMessage},
        {"width 0", With([](BmpLayout& s) { s.width = 0; }), kBadHeaderMessage},
        {"width -8", With([](BmpLayout& s) { s.width = -8; }), kBadHeaderMessage},
        {"height 0", With([](BmpLayout& s) { s.height = 0; }), kBadHeaderMessage},
        {"height INT_MIN", With([](BmpLayout& s) { s.height = INT_MIN; s.pixelBytes = 128; }), kBadHeaderMessage},
        {"pixels run past the body", With([](BmpLayout& s) { s.pixelBytes = 8 * 4 * 4 - 1; }), kBadHeaderMessage},
        {"pixel offset past the end", With([](BmpLayout& s) { s.bfOffBits = 100000; }), kBadHeaderMessage},
        {"pixel offset below 14", With([](BmpLayout& s) { s.bfOffBits = 2; }), kBadHeaderMessage},
        {"pixels over the header", With([](BmpLayout& s) { s.bfOffBits = 14 + 20; }), kBadHeaderMessage},
        {"pixels over the masks", With([](BmpLayout& s) {
             // The three masks fill file offsets 54 to 65, so pixels starting at 14 + 40 + 8 = 62
             // would overlap the third mask.
             s.compression = 3; s.masks = {0xFF0000, 0xFF00, 0xFF}; s.bfOffBits = 14 + 40 + 8; }),
         kBadHeaderMessage},
        // The body is 40 + 128 bytes: room for a table of 32 entries after the header.
        {"colour table one entry past the body", With([](BmpLayout& s) { s.colorsUsed = 33; }),
         kBadHeaderMessage},
        {"colour table past the body after the masks", With([](BmpLayout& s) {
             // The masks push the table 12 bytes further on: 40 + 12 + 33 × 4 = 184 passes the end
             // of a 180-byte body. A check that forgot the masks would get 172 and let the file
             // in.
             s.compression = 3; s.masks = {0xFF0000, 0xFF00, 0xFF}; s.colorsUsed = 33; }),
         kBadHeaderMessage},
        {"colour table of 2^30 entries", With([](BmpLayout& s) { s.colorsUsed = 0x40000000; }),
         kBadHeaderMessage},
        {"colour table of 2^32 - 1 entries", With([](BmpLayout& s) { s.colorsUsed = 0xFFFFFFFF; }),
         kBadHeaderMessage},
        {"width x height past 32 bits", With([](BmpLayout& s) {
             // 65536 × 65536 is 2^32, which is 0 in 32 bits, so a size computed that narrowly
             // would seem to fit the 64 pixel bytes present.
             s.width = 65536; s.height = 65536; s.pixelBytes = 64; }), kBadHeaderMessage},
        {"width x height x 4 near 2^64", With([](BmpLayout& s) {
             // INT_MAX - 3 is a multiple of 4, so the width check passes and the size check has to
             // refuse it. The product stays just below 2^64 but is past the largest signed 64-bit
             // value.
             s.width = INT_MAX - 3; s.height = INT_MAX; s.pixelBytes = 64; }), kBadHeaderMessage},
    };
    for (const RefusedCase& c : cases) {
        const std::string path = WriteTestFile("refused.bmp", BuildBmp(c.layout));
        LoadedBitmap slot;
        // A fresh slot for each case makes the check for a null body below speak for this load
        // alone.
        EXPECT_EQ(LoadThroughDialog(path, &slot), 0) << c.label;
        EXPECT_EQ(slot.body, nullptr) << c.label;
        // Compares everything printed, so a second message or a size line would fail too. The name
        // line comes first because it is printed once the file is open, before its contents are
        // judged.
        EXPECT_EQ(Transcript(), "out:" + NameLine("refused.bmp") + "err:" + c.message) << c.label;
    }
}

TEST(Loader, ShortFilesGetTheReadMessageNotTheFormatMessage)
{
    // All four lengths fall short of the 14-byte file header. With 0 or 1 bytes even the signature
    // is incomplete, yet the answer must be the read message; 13 is the longest file that still
    // fails this way.
    for (size_t length : {0, 1, 2, 13}) {
        const std::vector<uint8_t> bytes = BuildBmp(BmpLayout());
        const std::string path = WriteTestFile("short.bmp", {bytes.begin(), bytes.begin() + length});
        LoadedBitmap slot;
        EXPECT_EQ(LoadThroughDialog(path, &slot), 0);
        EXPECT_EQ(Transcript(), "out:" + NameLine("short.bmp") + "err:" + kReadFailedMessage)
            << length << " bytes";
    }
}

// The body's read on its own, as its caller may call it: a header that declares
// no body, or less than none, reads nothing into the body.
TEST(Loader, ABodyReadOfNoBytesOrFewerReadsNothing)
{
    const std::string path = WriteTestFile("declares.bmp", BuildBmp(BmpLayout()));
    for (uint32_t bfSize : {14u, 13u, 0u}) {
        // No dialog runs in this test, so the script is started by hand; the transcript compared
        // below must hold this round's output only.
        StartScript(Script());
        FILE* file = fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        BITMAPFILEHEADER fileHeader;
        ASSERT_EQ(ReadFileHeader(file, &fileHeader), 1);
        // Changed only after a good header was read: the file still has its real body waiting at
        // the read position, so a read that went ahead would find data. Taking 14 from 13 in
        // unsigned 32-bit arithmetic gives 4294967295, not -1.
        fileHeader.bfSize = bfSize;
        // The filler shows up any byte written. 256 bytes is more than the 168 left in the file,
        // so even a mistaken read to the end of the file stays inside the vector and is reported
        // by the comparison.
        std::vector<unsigned char> body(256, 0xA5);
        EXPECT_EQ(ReadBitmapBody(file, &fileHeader, body.data()), 0) << bfSize;
        fclose(file);
        EXPECT_EQ(Transcript(), std::string("err:") + kReadFailedMessage) << bfSize;
        EXPECT_EQ(body, std::vector<unsigned char>(256, 0xA5)) << "bfSize " << bfSize;
    }
}

TEST(Loader, LoadsTheBodyAndPrintsTheRawSize)
{
    struct Accepted {
        BmpLayout layout;
        int expectedHeight;
    };
    BmpLayout topDown;
    topDown.height = -4;
    BmpLayout trailing;
    trailing.trailing = 77;  // bytes after bfSize are never read
    // In a 124-byte header the masks are fields of the header itself, whereas after a 40-byte
    // header they follow it as separate data.
    BmpLayout v5;
    v5.infoSize = 124;
    v5.compression = 3;
    v5.masks = {0xFF0000, 0xFF00, 0xFF, 0};
    v5.gap = 3;
    BmpLayout tableToTheEnd;
    // 32 entries of 4 bytes are 128 bytes, ending exactly where the 168-byte body ends; the
    // refused case with 33 entries is the other side of this limit.
    tableToTheEnd.colorsUsed = 32;  // a colour table may lie over the pixels
    BmpLayout tableAfterTheMasks;
    tableAfterTheMasks.compression = 3;
    tableAfterTheMasks.masks = {0xFF0000, 0xFF00, 0xFF};
    tableAfterTheMasks.colorsUsed = 32;
    for (const BmpLayout& layout : {BmpLayout(), topDown, trailing, v5, tableToTheEnd, tableAfterTheMasks}) {
        const std::vector<uint8_t> bytes = BuildBmp(layout);
        const std::string path = WriteTestFile("good.bmp", bytes);
        LoadedBitmap slot;
        // An assertion, not an expectation, because the comparisons below read through slot.body,
        // which is null after a refused load.
        ASSERT_EQ(LoadThroughDialog(path, &slot), 1) << Transcript();
        // The size line carries the height as the file stores it, so the top-down image must print
        // -4 and not 4.
        EXPECT_EQ(Transcript(), "out:" + NameLine("good.bmp") + "out:" + SizeLine(layout.width, layout.height));
        EXPECT_EQ(memcmp(&slot.fileHeader, bytes.data(), 14), 0);
        // The body is what bfSize covers after the file header: 182 - 14 = 168 bytes by default,
        // and the same with 77 trailing bytes, since those are taken off again.
        const size_t bodySize = bytes.size() - 14 - layout.trailing;
        EXPECT_EQ(memcmp(slot.body, bytes.data() + 14, bodySize), 0);
        ReleaseBitmap(&slot);
    }
}

TEST(Loader, CancelPrintsNothingAndOpensNothing)
{
    // An empty path stands for the user cancelling the dialog.
    LoadedBitmap slot;
    EXPECT_EQ(LoadThroughDialog("", &slot), 0);
    EXPECT_EQ(slot.body, nullptr);
    EXPECT_TRUE(Recorded().printed.empty());
}

TEST(Loader, AFileThatCannotBeOpenedGetsTheOpenMessageBeforeAnyNameLine)
{
    LoadedBitmap slot;
    EXPECT_EQ(LoadThroughDialog(TestFolder() + "/missing.bmp", &slot), 0);
    // Without a name line in front: the name is printed only after the file has been opened.
    EXPECT_EQ(Transcript(), std::string("err:") + kOpenFailedMessage);
}

TEST(Loader, AsksTheDialogForOneExistingBmpFileWithNothingProposed)
{
    LoadedBitmap slot;
    LoadThroughDialog("", &slot);
    ASSERT_EQ(Recorded().dialogCalls.size(), 1u);
    const DialogCall& call = Recorded().dialogCalls[0];
    // The size stops short of pvReserved, so the request declares the shorter form of the
    // structure, without that member and those after it.
    EXPECT_EQ(call.request.lStructSize, offsetof(OPENFILENAMEA, pvReserved));
    EXPECT_EQ(call.request.hwndOwner, nullptr);
    EXPECT_EQ(call.request.nFilterIndex, 1u);
    EXPECT_EQ(call.request.nMaxFile, 256u);
    // The file buffer is input as well as output: a first byte other than NUL would be taken as a
    // proposed file name.
    EXPECT_EQ(call.initialFileByte, '\0');
    EXPECT_EQ(call.request.Flags, 0x1004u);
    EXPECT_EQ(call.request.lpstrInitialDir, nullptr);
    EXPECT_EQ(call.request.lpstrTitle, nullptr);
    EXPECT_EQ(call.request.lpstrDefExt, nullptr);
    ASSERT_EQ(Recorded().dialogsShown.size(), 1u);
    // The first record holds the request as the loader made it, this one what the dialog was given
    // to show. The filter index is counted from 1 in the request and from 0 here, so 1 becomes 0.
    const FileDialogRequest& shown = Recorded().dialogsShown[0];
    EXPECT_EQ(shown.title, "");
    ASSERT_EQ(shown.filters.size(), 1u);
    EXPECT_EQ(shown.filters[0].description, "BMPファイル(*.bmp)");
    EXPECT_EQ(shown.filters[0].patterns, "*.bmp");
    EXPECT_EQ(shown.selectedFilter, 0u);
    EXPECT_EQ(shown.startFolder, "");
    EXPECT_EQ(shown.mustExist, 1);
}

TEST(Loader, ShowsOnlyTheLastComponentOfThePath)
{
    const std::vector<uint8_t> bytes = BuildBmp(BmpLayout());
    // The dot in the folder's name would mislead code that looked for an extension in the whole
    // path.
    const std::string folder = TestFolder() + "/a.dir";
    mkdir(folder.c_str(), 0700);
    // The name without an extension must load as well: the dialog's filter is not applied again to
    // the path it returns.
    for (const char* name : {"plain.bmp", "two.dots.bmp", "nodot", "\xE8\xA1\xA8\xE7\xA4\xBA.bmp"}) {
        const std::string path = folder + "/" + name;
        FILE* file = fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
        LoadedBitmap slot;
        ASSERT_EQ(LoadThroughDialog(path, &slot), 1);
        EXPECT_EQ(Recorded().printed[0].bytes, NameLine(name));
        ReleaseBitmap(&slot);
    }
}

TEST(Loader, APathTooLongForTheDialogCountsAsACancel)
{
    LoadedBitmap slot;
    // The slash and 255 letters make 256 bytes, and the terminating NUL makes 257, one more than
    // the 256-byte buffer holds. The file need not exist, as nothing is opened and no message is
    // printed.
    EXPECT_EQ(LoadThroughDialog("/" + std::string(255, 'x'), &slot), 0);
    EXPECT_TRUE(Recorded().printed.empty());
}

struct SuiteCase {
    const char* file;
    const char* message;  // null: loads
};

TEST(Loader, RefusesEveryBadSuiteFileWithOneMessage)
{
    // Many files expect the depth message whatever else is wrong with them, because depth is
    // judged before the width and the remaining header fields.
    const SuiteCase cases[] = {
        {"badbitcount.bmp", kNot32BitMessage},  {"badbitssize.bmp", kNot32BitMessage},
        {"baddens1.bmp", kNot32BitMessage},     {"baddens2.bmp", kNot32BitMessage},
        {"badfilesize.bmp", kReadFailedMessage}, {"badheadersize.bmp", kNot32BitMessage},
        {"badpalettesize.bmp", kNot32BitMessage}, {"badplanes.bmp", kNot32BitMessage},
        {"badrle.bmp", kNot32BitMessage},       {"badrle4.bmp", kNot32BitMessage},
        {"badrle4bis.bmp", kNot32BitMessage},   {"badrle4ter.bmp", kNot32BitMessage},
        {"badrlebis.bmp", kNot32BitMessage},    {"badrleter.bmp", kNot32BitMessage},
        {"badwidth.bmp", kNot32BitMessage},     {"pal8badindex.bmp", kNot32BitMessage},
        {"reallybig.bmp", kReadFailedMessage},  {"rgb16-880.bmp", kNot32BitMessage},
        {"rletopdown.bmp", kNot32BitMessage},   {"shortfile.bmp", kReadFailedMessage},
    };
    for (const SuiteCase& c : cases) {
        LoadedBitmap slot;
        EXPECT_EQ(LoadThroughDialog(FixturePath(std::string("bmpsuite/b/") + c.file), &slot), 0);
        EXPECT_EQ(PrintedOn(Stream::kErr), c.message) << c.file;
        EXPECT_EQ(slot.body, nullptr);
    }
}

TEST(Loader, SuiteThirtyTwoBitFilesFailOnWidthAndTheir124WideCopiesLoad)
{
    const char* files[] = {"g/rgb32.bmp", "g/rgb32bf.bmp", "g/rgb32bfdef.bmp",
                           "q/rgb32-111110.bmp", "q/rgb32-7187.bmp", "q/rgb32-xbgr.bmp",
                           "q/rgb32fakealpha.bmp", "q/rgb32h52.bmp", "q/rgba32-1.bmp",
                           "q/rgba32-1010102.bmp", "q/rgba32-2.bmp", "q/rgba32-61754.bmp",
                           "q/rgba32-81284.bmp", "q/rgba32abf.bmp", "q/rgba32h56.bmp"};
    for (const char* file : files) {
        LoadedBitmap slot;
        EXPECT_EQ(LoadThroughDialog(FixturePath(std::string("bmpsuite/") + file), &slot), 0);
        // Getting the width message shows that the depth was accepted: these images are 127 wide,
        // which leaves 3 when divided by 4.
        EXPECT_EQ(PrintedOn(Stream::kErr), kWidthNotMultipleOf4Message) << file;

        // The copies lie in one folder, so the part up to the slash is dropped: "g/rgb32.bmp"
        // becomes "rgb32.bmp".
        const std::string narrow = FixturePath(std::string("bmpsuite-124/") + (strchr(file, '/') + 1));
        // The slot can be used again without a release because the refused load before it left no
        // body behind.
        ASSERT_EQ(LoadThroughDialog(narrow, &slot), 1) << narrow << Transcript();
        EXPECT_EQ(PrintedOn(Stream::kOut), NameLine(strchr(file, '/') + 1) + SizeLine(124, 64));
        ReleaseBitmap(&slot);
    }
}

}  // namespace
