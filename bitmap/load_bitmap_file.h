// One loaded Windows bitmap, the program's two of them, and how one is loaded.
#pragma once

#include <stdio.h>

#include "platform/system_windows.h"

struct LoadedBitmap {
    BITMAPFILEHEADER fileHeader;  // the file's first 14 bytes, as read
    unsigned char* body;          // the file from byte 14 on (malloc), or null while empty
    unsigned char* pixels;        // the pixel data inside body; set by the driver
};

// imageA is loaded first, receives the result and is the image displayed.
extern LoadedBitmap imageA;
extern LoadedBitmap imageB;

// Asks for a file in the open-file dialog and loads it into the empty slot.
// Returns 1 when loaded, 0 on any failure (the slot is empty again); prints the
// name and size lines, or the one message of the failure.
int LoadBitmapFile(LoadedBitmap* slot);

// Everything a load does with the open file: reads and checks the file header,
// allocates the body into the empty slot, and reads and checks the body. On
// failure the slot is empty again. The file is left open for the caller.
int LoadBitmapFromFile(FILE* file, LoadedBitmap* slot);

// Releases the slot's body and leaves the slot empty.
void ReleaseBitmap(LoadedBitmap* slot);

// The info header at the start of a loaded body.
BITMAPINFOHEADER CopyInfoHeader(const LoadedBitmap& image);

// Points the image's pixels at its own pixel data, bfOffBits − 14 into its body.
void PointAtPixels(LoadedBitmap* image);
