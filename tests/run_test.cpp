// The whole run in-process, against the scripted platform: the order of what
// is printed, the timed result written back and painted, both ways out, and
// every way the run can fail.
#include <gtest/gtest.h>

#include <string>

#include "bitmap/bitmap_messages.h"
#include "bitmap/load_bitmap_file.h"
#include "display/display_texts.h"
#include "driver/benchmark_run.h"
#include "driver/driver_messages.h"
#include "tests/bmp_builder.h"
#include "tests/scripted_platform.h"
#include "tests/test_support.h"
#include "texts/shared_messages.h"

namespace {

// The outcome of one run. The texts are copies, so they stay valid after the next StartScript
// clears the record.
struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// Writes each layout to its own file, image0.bmp onwards, and queues the paths as dialog answers
// behind those the script already holds. The checks after the run hold for successes and failures
// alike, so every test that goes through here also tests that both images are released.
RunResult RunWith(const std::vector<BmpLayout>& images, Script script)
{
    int index = 0;
    for (const BmpLayout& layout : images) {
        const std::string name = "image" + std::to_string(index++) + ".bmp";
        script.dialogAnswers.push_back(WriteTestFile(name, BuildBmp(layout)));
    }
    // StartScript copies the script, so the answers must be queued before this call.
    StartScript(script);
    const int status = RunBenchmark();
    EXPECT_EQ(imageA.body, nullptr) << "the first image was not released";
    EXPECT_EQ(imageB.body, nullptr) << "the second image was not released";
    EXPECT_FALSE(Recorded().gaveUp) << "the display did not end";
    return {status, PrintedOn(Stream::kOut), PrintedOn(Stream::kErr)};
}

// The paint comes at the second pump, since pumps count from 0. The key stays hidden for polls 0,
// 1 and 2, which leaves the loop time to paint before Enter ends it.
Script EnterAfterAPaint()
{
    Script script;
    script.events = {{1, WindowEvent::kPaint}};
    script.keys = "\n";
    script.keysAtPoll = 3;
    return script;
}

// What the window must show: a's pixels exclusive-or b's, top row first, as
// 0x00RRGGBB.
std::vector<uint32_t> ExpectedScreen(const BmpLayout& a, const BmpLayout& b)
{
    // Both images must have the same dimensions: only a's width and height are used to index
    // either one's bytes.
    const std::vector<uint8_t> pa = PixelBytesOf(a);
    const std::vector<uint8_t> pb = PixelBytesOf(b);
    const int rows = std::abs(a.height);
    std::vector<uint32_t> screen;
    for (int row = 0; row < rows; ++row) {
        // A positive height means the bottom row is stored first. With height 4, screen row 0
        // reads memory row 3; with height -4 it reads memory row 0.
        const int memoryRow = a.height > 0 ? rows - 1 - row : row;
        for (int column = 0; column < a.width; ++column) {
            const size_t at = (static_cast<size_t>(memoryRow) * a.width + column) * 4;
            // The bytes lie in memory as blue, green, red and a fourth that is not shown, so that
            // one is left out here, just as BackendDrawPixels masks it off.
            screen.push_back(static_cast<uint32_t>(pa[at] ^ pb[at]) |
                             static_cast<uint32_t>(pa[at + 1] ^ pb[at + 1]) << 8 |
                             static_cast<uint32_t>(pa[at + 2] ^ pb[at + 2]) << 16);
        }
    }
    return screen;
}

// Only the seed differs from the default 8 x 4 layout, so two such images pass the size
// comparison.
BmpLayout Seeded(uint32_t seed)
{
    BmpLayout layout;
    layout.seed = seed;
    return layout;
}

// The count depends on the machine's speed, so the output is checked in three pieces: the fixed
// lines before it, the prompt after it, and the shape of what lies between.
TEST(WholeRun, PrintsItsLinesInOrderAndShowsTheExclusiveOrUntilAKey)
{
    const BmpLayout a = Seeded(1);
    const BmpLayout b = Seeded(2);
    const RunResult run = RunWith({a, b}, EnterAfterAPaint());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string lines = NameLine("image0.bmp") + SizeLine(8, 4) + NameLine("image1.bmp") +
                              SizeLine(8, 4) + "counter= ";
    const std::string prompt = kPromptText;
    // Stops the test here if the output is too short, because the unsigned subtractions below
    // would wrap round. Strictly greater leaves at least one byte for the count.
    ASSERT_GT(run.out.size(), lines.size() + prompt.size()) << run.out;
    EXPECT_EQ(run.out.substr(0, lines.size()), lines);
    EXPECT_EQ(run.out.substr(run.out.size() - prompt.size()), prompt);
    const std::string count = run.out.substr(lines.size(), run.out.size() - lines.size() - prompt.size());
    // The first character that is no digit must be the last one, the newline: in "1234\n" it is at
    // 4 and the size is 5. A bare newline fails on the size.
    EXPECT_TRUE(count.size() > 1 && count.back() == '\n' &&
                count.find_first_not_of("0123456789") == count.size() - 1)
        << count;

    const Record& record = Recorded();
    ASSERT_EQ(record.paints.size(), 1u);
    EXPECT_EQ(record.paints[0].pixels, ExpectedScreen(a, b));
    EXPECT_EQ(record.windowClasses, std::vector<std::string>{kResultWindowClass});
    EXPECT_EQ(record.windowTitles, std::vector<std::string>{"表示ウィンドウ"});
    EXPECT_EQ(record.clientWidth, 8);
    EXPECT_EQ(record.clientHeight, 4);
    EXPECT_EQ(record.keysTaken, 1);
}

// The script holds no keys, so the close at pump 4 is the only way out that it offers before the
// pump limit.
TEST(WholeRun, TheCloseBoxEndsTheDisplay)
{
    Script script;
    script.events = {{1, WindowEvent::kPaint}, {4, WindowEvent::kClose}};
    const RunResult run = RunWith({Seeded(1), Seeded(2)}, script);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(Recorded().windowDestroyed);
    EXPECT_EQ(Recorded().keysTaken, 0);
}

// Each paint starts from a freshly filled canvas, so the second one matches only if the program
// draws everything again. The key waits until poll 4 to let both paints through.
TEST(WholeRun, EveryPaintDrawsTheWholeImage)
{
    Script script = EnterAfterAPaint();
    script.events = {{1, WindowEvent::kPaint}, {2, WindowEvent::kPaint}};
    script.keysAtPoll = 4;
    RunWith({Seeded(3), Seeded(4)}, script);
    ASSERT_EQ(Recorded().paints.size(), 2u);
    EXPECT_EQ(Recorded().paints[1].pixels, ExpectedScreen(Seeded(3), Seeded(4)));
}

TEST(WholeRun, KeysAlreadyWaitingEndTheDisplayAtTheFirstPoll)
{
    Script script;
    script.keys = "x";
    script.keysAtPoll = 0;
    const RunResult run = RunWith({Seeded(1), Seeded(2)}, script);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Recorded().keysTaken, 1);
    // An upper bound, not an exact number: it leaves room for polls that find the input empty once
    // the key is taken.
    EXPECT_LE(Recorded().polls, 3);
}

// One key press can arrive as several codes. All three must be taken, or the rest would stay
// behind as input for the next reader of the console.
TEST(WholeRun, AKeyOfSeveralCodesTakesThemAllAndStillEndsOnce)
{
    Script script;
    script.keys = "\x1b[A";  // an arrow key on a terminal
    const RunResult run = RunWith({Seeded(1), Seeded(2)}, script);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Recorded().keysTaken, 3);
}

// The second image has a 124-byte header with colour masks, the first a plain 40-byte one. The
// masks name the usual blue, green, red byte order, so ExpectedScreen serves for both.
TEST(WholeRun, CombinesImagesWithDifferentHeadersEachFromItsOwnPixels)
{
    BmpLayout v5 = Seeded(7);
    v5.infoSize = 124;
    v5.compression = 3;
    v5.masks = {0xFF0000, 0xFF00, 0xFF, 0};
    v5.gap = 9;
    const RunResult run = RunWith({Seeded(5), v5}, EnterAfterAPaint());
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(Recorded().paints.size(), 1u);
    EXPECT_EQ(Recorded().paints[0].pixels, ExpectedScreen(Seeded(5), v5));
}

TEST(WholeRun, TopDownImagesAreShownTheRightWayUp)
{
    BmpLayout a = Seeded(1);
    BmpLayout b = Seeded(2);
    // Both heights must change together, since a top-down image against a bottom-up one is
    // refused. The size line prints the sign, while the window takes the magnitude.
    a.height = b.height = -4;
    const RunResult run = RunWith({a, b}, EnterAfterAPaint());
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("= 8 x -4\n"), std::string::npos);
    EXPECT_EQ(Recorded().clientHeight, 4);
    ASSERT_EQ(Recorded().paints.size(), 1u);
    EXPECT_EQ(Recorded().paints[0].pixels, ExpectedScreen(a, b));
}

// The loader does not examine biPlanes, but Windows draws only a DIB of one
// plane: such a pair loads and is counted, and its window stays undrawn.
TEST(WholeRun, ImagesOfOtherThanOnePlaneAreCountedButNotDrawn)
{
    for (uint16_t planes : {0, 2}) {
        BmpLayout a = Seeded(1);
        BmpLayout b = Seeded(2);
        a.planes = b.planes = planes;
        const RunResult run = RunWith({a, b}, EnterAfterAPaint());
        EXPECT_EQ(run.status, 0) << planes << " planes";
        EXPECT_NE(run.out.find("counter= "), std::string::npos) << planes << " planes";
        ASSERT_EQ(Recorded().paints.size(), 1u) << planes << " planes";
        const Canvas& shown = Recorded().paints[0];
        // The paint is delivered but leaves the canvas at its fill value. A drawn pixel has a zero
        // top byte, so it could not be mistaken for 0xDEADBEEF.
        EXPECT_EQ(shown.pixels, std::vector<uint32_t>(shown.pixels.size(), 0xDEADBEEF))
            << planes << " planes: the window was drawn";
    }
}

// Any value exclusive-or itself is 0. RunWith would write two separate files, so this test queues
// one path twice by itself.
TEST(WholeRun, TheSameFileTwiceShowsBlack)
{
    Script script = EnterAfterAPaint();
    script.dialogAnswers = {WriteTestFile("same.bmp", BuildBmp(Seeded(9)))};
    script.dialogAnswers.push_back(script.dialogAnswers[0]);
    StartScript(script);
    EXPECT_EQ(RunBenchmark(), 0);
    ASSERT_EQ(Recorded().paints.size(), 1u);
    // Zeros prove that the image was drawn, since an untouched canvas would hold the fill value.
    EXPECT_EQ(Recorded().paints[0].pixels, std::vector<uint32_t>(8 * 4, 0));
    EXPECT_NE(PrintedOn(Stream::kOut).find("counter= "), std::string::npos);
}

TEST(WholeRun, RefusesImagesOfDifferentDimensions)
{
    struct Mismatch {
        const char* label;
        int32_t widthB;
        int32_t heightB;
    };
    // Each case is set against the default 8 x 4. The last has just as many pixels, so comparing
    // pixel counts or absolute heights would let it through.
    const Mismatch cases[] = {{"height", 8, 5}, {"width", 12, 4}, {"top-down against bottom-up", 8, -4}};
    for (const Mismatch& c : cases) {
        BmpLayout b;
        b.width = c.widthB;
        b.height = c.heightB;
        const RunResult run = RunWith({BmpLayout(), b}, Script());
        EXPECT_EQ(run.status, -1) << c.label;
        EXPECT_EQ(run.err, kSizeMismatchMessage) << c.label;
        EXPECT_TRUE(Recorded().windowClasses.empty()) << c.label;
        EXPECT_EQ(run.out.find("counter"), std::string::npos) << c.label;
    }
}

// An empty answer stands for Cancel. A single dialog call shows that the second image was never
// asked for.
TEST(WholeRun, ACancelledFirstDialogEndsAtOnceAndSilently)
{
    Script script;
    script.dialogAnswers = {""};
    StartScript(script);
    EXPECT_EQ(RunBenchmark(), -1);
    EXPECT_TRUE(Recorded().printed.empty());
    EXPECT_EQ(Recorded().dialogCalls.size(), 1u);
}

TEST(WholeRun, AFailedSecondLoadEndsAfterTheFirstImagesLines)
{
    Script script;
    script.dialogAnswers = {WriteTestFile("a.bmp", BuildBmp(BmpLayout())), ""};
    StartScript(script);
    EXPECT_EQ(RunBenchmark(), -1);
    // The first image is loaded by the time the second dialog is cancelled, so this early way out
    // has to release it.
    EXPECT_EQ(imageA.body, nullptr);
    EXPECT_EQ(Recorded().dialogCalls.size(), 2u);
    EXPECT_EQ(PrintedOn(Stream::kErr), "");
    EXPECT_EQ(PrintedOn(Stream::kOut).find("counter"), std::string::npos);
}

// Past both loads: each failure prints its one message after the images'
// lines, ends with -1, releases both images (RunWith) and shows no window.
TEST(WholeRun, AWorkBufferOrAWindowThatCannotBeHadEndsTheRunWithItsMessage)
{
    // Each case flips one failure switch in an otherwise empty script. The work buffer fails
    // before the timed passes and the window after them, which is why only the latter prints a
    // count.
    struct LateFailure {
        const char* label;
        void (*fail)(Script&);
        const char* message;
        bool counted;  // whether the timed passes ran
    };
    const LateFailure cases[] = {
        {"work buffer", [](Script& s) { s.alignedAllocationFails = true; }, kAllocationFailedMessage,
         false},
        {"window", [](Script& s) { s.windowCreationFails = true; }, kWindowCreationFailedMessage,
         true},
    };
    const std::string loaded =
        NameLine("image0.bmp") + SizeLine(8, 4) + NameLine("image1.bmp") + SizeLine(8, 4);
    for (const LateFailure& c : cases) {
        Script script;
        c.fail(script);
        const RunResult run = RunWith({Seeded(1), Seeded(2)}, script);
        EXPECT_EQ(run.status, -1) << c.label;
        EXPECT_EQ(run.err, c.message) << c.label;
        // Needed before the substr calls: one that starts past the end of the string throws.
        ASSERT_GE(run.out.size(), loaded.size()) << c.label;
        EXPECT_EQ(run.out.substr(0, loaded.size()), loaded) << c.label;
        // Then the count's line alone, or nothing: never the prompt.
        const std::string rest = run.out.substr(loaded.size());
        EXPECT_EQ(rest.empty(), !c.counted) << c.label << ": " << rest;
        if (c.counted) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(rest.rfind("counter= ", 0), 0u) << c.label << ": " << rest;
            // The first newline is also the last byte, so nothing follows the count's line.
            EXPECT_EQ(rest.find('\n'), rest.size() - 1) << c.label << ": " << rest;
        }
        EXPECT_TRUE(Recorded().windowClasses.empty()) << c.label;
    }
}

}  // namespace
