#include "bitmap/bitmap_reading.h"

#include <string.h>

#include "bitmap/bitmap_layout.h"
#include "bitmap/bitmap_messages.h"
#include "platform/console_text.h"

int ReadFileHeader(FILE* file, BITMAPFILEHEADER* fileHeader)
{
    if (fread(fileHeader, kFileHeaderSize, 1, file) != 1) {
        ConsolePrint(stderr, kReadFailedMessage);
        return 0;
    }
    if (fileHeader->bfType != kBitmapSignature) {
        ConsolePrint(stderr, kNotBitmapMessage);
        return 0;
    }
    return 1;
}

int ReadBitmapBody(FILE* file, const BITMAPFILEHEADER* fileHeader, unsigned char* body)
{
    // A bfSize of 14 or less declares no body to read: no element comes.
    const int64_t bodySize = CountBodyBytes(*fileHeader);
    if (bodySize <= 0 || fread(body, static_cast<size_t>(bodySize), 1, file) != 1) {
        ConsolePrint(stderr, kReadFailedMessage);
        return 0;
    }
    if (bodySize < kExaminedHeaderSize) {
        ConsolePrint(stderr, kBadHeaderMessage);
        return 0;
    }
    BITMAPINFOHEADER info;
    memset(&info, 0, sizeof info);
    memcpy(&info, body, kExaminedHeaderSize);
    if (info.biBitCount != 32) {
        ConsolePrint(stderr, kNot32BitMessage);
        return 0;
    }
    if (info.biWidth % 4 != 0) {
        ConsolePrint(stderr, kWidthNotMultipleOf4Message);
        return 0;
    }
    if (!IsBitmapLayoutSound(*fileHeader, body, static_cast<uint64_t>(bodySize))) {
        ConsolePrint(stderr, kBadHeaderMessage);
        return 0;
    }
    return 1;
}
