#include "fuzz/loader_harness.h"

#include <stdio.h>
#include <stdlib.h>

#include "bitmap/bitmap_layout.h"
#include "bitmap/load_bitmap_file.h"
#include "driver/xor_kernel.h"
#include "driver/xor_run.h"
#include "fuzz/harness_console.h"
#include "platform/dib_dimensions.h"
#include "platform/win32_on_posix/dib_pixels.h"

namespace {

// Where the folded bytes go, so that no read of them can be optimised away.
volatile uint8_t foldedBytes;

// A refusal says one error line, prints nothing else and keeps no body.
const char* CheckRefusal(const LoadedBitmap& slot)
{
    const ConsoleTally tally = CurrentConsoleTally();
    if (slot.body != NULL) {
        return "a refused load kept its body";
    }
    if (tally.printsToErr != 1 || tally.printsToOut != 0) {
        return "a refused load did not print exactly one message";
    }
    if (tally.malformedErrors != 0) {
        return "a refusal's message is not an error line";
    }
    return NULL;
}

// What a load promises the driver and the window: a body holding a 32-bit image
// of positive width in whole groups of 4 pixels and rows that can be counted.
const char* CheckLoaded(const LoadedBitmap& slot)
{
    const ConsoleTally tally = CurrentConsoleTally();
    if (slot.body == NULL) {
        return "a load succeeded without a body";
    }
    if (tally.printsToErr != 0 || tally.printsToOut != 0) {
        return "a successful load printed a message";
    }
    const BITMAPINFOHEADER info = CopyInfoHeader(slot);
    if (info.biBitCount != 32 || info.biWidth % 4 != 0 ||
        !AreDibDimensionsCountable(info.biWidth, info.biHeight)) {
        return "a loaded image is not one the program can count and copy";
    }
    return NULL;
}

// The driver's run for the image chosen as both operands, through the
// driver's own set-up: the pixel pointers, S, the work buffer and both copies
// in; then one pass of the kernel and the write-back into the image.
void RunThroughTheDriver(LoadedBitmap* slot)
{
    XorRun run;
    if (!SetUpXorRun(slot, slot, &run)) {
        return;  // the driver refuses the run here with the memory message
    }
    XorImages(&run.operands, run.width, run.rows);
    WriteBackResult(run, slot);
    ReleaseXorRun(&run);
}

void ReadEveryByte(const PixelRows& rows)
{
    const size_t byteCount = 4 * static_cast<size_t>(rows.width) * static_cast<size_t>(rows.height);
    uint8_t folded = 0;
    for (size_t i = 0; i < byteCount; ++i) {
        folded ^= rows.bits[i];
    }
    foldedBytes = folded;
}

// What a paint of the result does with the image: the DIB conversion that
// SetDIBitsToDevice makes, every byte of the rows it yields read, and its
// scratch freed.
const char* DrawAsAPaintDoes(const LoadedBitmap& slot)
{
    const BITMAPINFOHEADER info = CopyInfoHeader(slot);
    PixelRows rows;
    unsigned char* scratch = NULL;
    if (!PrepareDibRows(reinterpret_cast<const BITMAPINFO*>(slot.body), slot.pixels, &rows,
                        &scratch)) {
        const char* fault = scratch == NULL ? NULL : "a refused conversion left scratch to free";
        free(scratch);
        return fault;
    }
    const char* fault = NULL;
    if (rows.width != info.biWidth || rows.height != static_cast<int>(CountRows(info.biHeight)) ||
        rows.bottomUp != (info.biHeight > 0)) {
        fault = "the drawable rows are not the image's";
    } else {
        ReadEveryByte(rows);
    }
    free(scratch);
    return fault;
}

HarnessResult Outcome(HarnessOutcome passed, const char* fault)
{
    return fault == NULL ? HarnessResult{passed, NULL} : HarnessResult{kHarnessFault, fault};
}

}  // namespace

HarnessResult RunLoaderHarness(const uint8_t* data, size_t size)
{
    if (size > kHarnessInputLimit) {
        return {kHarnessSkipped, NULL};
    }
    // A buffer opened for reading is never written, so its const may go.
    static uint8_t noBytes;
    uint8_t* bytes = size == 0 ? &noBytes : const_cast<uint8_t*>(data);
    FILE* file = fmemopen(bytes, size, "rb");
    if (file == NULL) {
        return {kHarnessFault, "the input could not be opened as a file"};
    }
    ResetConsoleTally();
    LoadedBitmap slot = {};
    const int loaded = LoadBitmapFromFile(file, &slot);
    fclose(file);
    if (!loaded) {
        return Outcome(kHarnessRefused, CheckRefusal(slot));
    }
    const char* fault = CheckLoaded(slot);
    if (fault == NULL) {
        RunThroughTheDriver(&slot);
        fault = DrawAsAPaintDoes(slot);
    }
    ReleaseBitmap(&slot);
    return Outcome(kHarnessLoaded, fault);
}
