/*
 * Takes the file header and then the body from one stream, in that order, because the header's
 * bfSize sets how many bytes the body read asks for.
 */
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
    // Needs bfSize of at least 14; anything smaller would wrap this unsigned subtraction to nearly
    // 4 GiB.
    const uint32_t bodySize = fileHeader->bfSize - kFileHeaderSize;
    // Read as a single item, so a partial body counts as a failure.
    if (fread(body, bodySize, 1, file) != 1) {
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
    // Zero and negative multiples such as -4 pass here and are refused by IsBitmapLayoutSound.
    if (info.biWidth % 4 != 0) {
        ConsolePrint(stderr, kWidthNotMultipleOf4Message);
        return 0;
    }
    if (!IsBitmapLayoutSound(*fileHeader, body, bodySize)) {
        ConsolePrint(stderr, kBadHeaderMessage);
        return 0;
    }
    return 1;
}
