// Turning a device-independent bitmap into rows a backend can draw, as Windows
// draws it: 32 bits per pixel, BI_RGB (bytes B, G, R, unused) or BI_BITFIELDS
// (masks after a 40-byte header, or inside a larger one), bottom-up or top-down.
#pragma once

#include "platform/win32_on_posix/backend.h"
#include "platform/win32_on_posix/win32.h"

// Fills rows with a drawable view of the width × |height| pixels at bits. The
// view points into bits where the pixels already are B, G, R, unused on 4-byte
// boundaries; otherwise the pixels are converted into *scratch, a malloc'ed block
// the caller frees. Returns 0, with nothing to free, for a bitmap Windows would
// not draw or that cannot be converted.
int PrepareDibRows(const BITMAPINFO* info, const void* bits, PixelRows* rows,
                   unsigned char** scratch);
