/*
 * SetUpXorRun sizes and fills the work buffer, the caller runs XorImages, then WriteBackResult
 * must precede ReleaseXorRun, which frees the result.
 */
#include "driver/xor_run.h"

#include <string.h>

#include "bitmap/bitmap_layout.h"
#include "driver/work_buffer.h"
#include "platform/console_text.h"
#include "texts/shared_messages.h"

int SetUpXorRun(LoadedBitmap* first, LoadedBitmap* second, XorRun* run)
{
    PointAtPixels(first);
    PointAtPixels(second);
    // Only first's header is read; its dimensions also set how many bytes are copied from second.
    const BITMAPINFOHEADER info = CopyInfoHeader(*first);
    const uint32_t rows = CountRows(info.biHeight);
    *run = XorRun();
    run->regionSize = ComputeRegionSize(info.biWidth, rows);
    if (run->regionSize == 0 || !AllocateWorkBuffer(run->regionSize, &run->operands)) {
        ConsolePrint(stderr, kAllocationFailedMessage);
        return 0;
    }
    run->width = info.biWidth;
    // A loaded image's rows are fewer than 2^31 (INT32_MIN is refused).
    run->rows = static_cast<int32_t>(rows);
    FillWorkBuffer(run->operands, run->regionSize, first->pixels, second->pixels);
    return 1;
}

void WriteBackResult(const XorRun& run, LoadedBitmap* first)
{
    memcpy(first->pixels, run.operands.dst, run.regionSize);
}

void ReleaseXorRun(XorRun* run)
{
    ReleaseWorkBuffer(&run->operands);
}
