#include "driver/benchmark_run.h"

#include "bitmap/load_bitmap_file.h"
#include "display/message_loop.h"
#include "display/result_window.h"
#include "driver/driver_messages.h"
#include "driver/timed_passes.h"
#include "driver/xor_run.h"
#include "platform/console_text.h"
#include "platform/standard_streams.h"

static int ShowResult()
{
    HWND window = CreateResultWindow(&imageA);
    if (window == NULL) {
        ConsolePrint(stderr, kWindowCreationFailedMessage);
        return kFailureStatus;
    }
    ConsolePrint(stdout, kPromptText);
    RunMessageLoop(window);
    return kSuccessStatus;
}

// Runs the timed passes over the two loaded images and shows the result. The
// work buffer is left in run for the caller to release after the images.
static int CombineAndShow(XorRun* run)
{
    const BITMAPINFOHEADER infoA = CopyInfoHeader(imageA);
    const BITMAPINFOHEADER infoB = CopyInfoHeader(imageB);
    if (infoA.biWidth != infoB.biWidth || infoA.biHeight != infoB.biHeight) {
        ConsolePrint(stderr, kSizeMismatchMessage);
        return kFailureStatus;
    }
    if (!SetUpXorRun(&imageA, &imageB, run)) {
        return kFailureStatus;
    }
    const uint64_t count = TimeXorPasses(&run->operands, run->width, run->rows);
    // "%I64u" takes an unsigned __int64, and its translation for the C
    // library elsewhere an unsigned long long: the one type is both.
    ConsolePrint(stdout, kCounterFormat, static_cast<unsigned long long>(count));
    WriteBackResult(*run, &imageA);
    return ShowResult();
}

int RunBenchmark()
{
    if (!LoadBitmapFile(&imageA)) {
        return kFailureStatus;
    }
    if (!LoadBitmapFile(&imageB)) {
        ReleaseBitmap(&imageA);
        return kFailureStatus;
    }
    XorRun run = {};
    const int status = CombineAndShow(&run);
    ReleaseBitmap(&imageA);
    ReleaseBitmap(&imageB);
    ReleaseXorRun(&run);
    return status;
}

int CheckOutputWritten(int status)
{
    // A run that has failed already has its one line, which says why.
    if (AllOutputWritten() || status != kSuccessStatus) {
        return status;
    }
    ConsolePrint(stderr, kWriteFailedMessage);
    fflush(stderr);
    return kFailureStatus;
}
