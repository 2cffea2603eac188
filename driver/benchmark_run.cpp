#include "driver/benchmark_run.h"

#include <string.h>

#include "bitmap/bitmap_layout.h"
#include "bitmap/bitmap_messages.h"
#include "bitmap/loaded_bitmap.h"
#include "display/result_window.h"
#include "driver/driver_messages.h"
#include "driver/timed_passes.h"
#include "driver/work_buffer.h"
#include "driver/xor_kernel.h"
#include "platform/console_text.h"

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

// Runs the timed passes over the two loaded images and shows the result.
static int CombineAndShow()
{
    const BITMAPINFOHEADER infoA = CopyInfoHeader(imageA);
    const BITMAPINFOHEADER infoB = CopyInfoHeader(imageB);
    if (infoA.biWidth != infoB.biWidth || infoA.biHeight != infoB.biHeight) {
        ConsolePrint(stderr, kSizeMismatchMessage);
        return kFailureStatus;
    }
    PointAtPixels(&imageA);
    PointAtPixels(&imageB);

    const uint32_t rows = CountRows(infoA.biHeight);
    const size_t regionSize = ComputeRegionSize(infoA.biWidth, rows);
    XorOperands operands;
    if (regionSize == 0 || !AllocateWorkBuffer(regionSize, &operands)) {
        ConsolePrint(stderr, kAllocationFailedMessage);
        return kFailureStatus;
    }
    FillWorkBuffer(operands, regionSize, imageA.pixels, imageB.pixels);

    const uint64_t count = TimeXorPasses(&operands, infoA.biWidth, static_cast<int32_t>(rows));
    ConsolePrint(stdout, kCounterFormat, count);

    memcpy(imageA.pixels, operands.dst, regionSize);
    const int status = ShowResult();
    ReleaseWorkBuffer(&operands);
    return status;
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
    const int status = CombineAndShow();
    ReleaseBitmap(&imageA);
    ReleaseBitmap(&imageB);
    return status;
}
