// Drawing a device-independent bitmap into a paint's device context.
#include <stdlib.h>

#include "platform/win32_on_posix/dib_pixels.h"
#include "platform/win32_on_posix/backend.h"

// Supports the form the program uses: the whole image, from its first scan
// line, at any point of the client area. Any other form draws nothing.
int WINAPI SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc,
                             int ySrc, UINT startScan, UINT lines, const void* bits,
                             const BITMAPINFO* info, UINT colorUse)
{
    if (dc == NULL || dc->target == NULL || info == NULL || colorUse != DIB_RGB_COLORS ||
        xSrc != 0 || ySrc != 0 || startScan != 0) {
        return 0;
    }
    PixelRows rows;
    unsigned char* scratch;
    if (!PrepareDibRows(info, bits, &rows, &scratch)) {
        return 0;
    }
    const bool wholeImage = width == static_cast<DWORD>(rows.width) &&
                            height == static_cast<DWORD>(rows.height) &&
                            lines >= static_cast<UINT>(rows.height);
    int drawn = 0;
    if (wholeImage) {
        BackendDrawPixels(dc, xDest, yDest, rows);
        drawn = rows.height;
    }
    free(scratch);
    return drawn;
}
