#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "bitmap/bitmap_layout.h"
#include "bitmap/bitmap_messages.h"
#include "bitmap/bitmap_reading.h"
#include "bitmap/load_bitmap_file.h"
#include "bitmap/select_bitmap_file.h"
#include "platform/console_text.h"
#include "platform/own_file_name.h"
#include "platform/path_split.h"
#include "platform/system_crt.h"
#include "texts/shared_messages.h"

LoadedBitmap imageA = {};
LoadedBitmap imageB = {};

static void PrintNameLine(const char* path, const OwnFileName& ownName)
{
    char name[kPathPieceSize];
    char extension[kPathPieceSize];
    SplitFileName(path, NativePathSyntax(), name, extension);
    // Joined again, the two pieces give the component back unchanged.
    char shown[kPathBufferSize];
    const size_t nameLength = strnlen(name, sizeof shown - 1);
    const size_t extensionLength = strnlen(extension, sizeof shown - 1 - nameLength);
    memcpy(shown, name, nameLength);
    memcpy(shown + nameLength, extension, extensionLength);
    shown[nameLength + extensionLength] = '\0';
    ConsolePrintFileName(stdout, kNameLineFormat, shown, ownName);
}

// The file's length, or -1 when it cannot be told. Asked before the first read,
// so that seeking back discards no buffered bytes and the file is read once.
// In 64 bits: on 32-bit Windows ftell's long stops short of 2 GiB.
static int64_t MeasureFileLength(FILE* file)
{
    if (_fseeki64(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const int64_t end = _ftelli64(file);
    if (_fseeki64(file, 0, SEEK_SET) != 0) {
        return -1;
    }
    return end;
}

// Allocates the body into the slot and reads it; on failure the slot is empty.
// fileLength is the file's length, or -1 when it is unknown.
static int LoadBody(FILE* file, int64_t fileLength, LoadedBitmap* slot)
{
    const BITMAPFILEHEADER& fileHeader = slot->fileHeader;
    const int64_t bodySize = CountBodyBytes(fileHeader);
    if (bodySize < 0) {
        ConsolePrint(stderr, kBadHeaderMessage);
        return 0;
    }
    // A file shorter than it declares is refused before its declared size is
    // allocated, so a small file cannot make the program take gigabytes.
    const bool fileTooShort = fileLength >= 0 && fileLength - kFileHeaderSize < bodySize;
    if (bodySize == 0 || fileTooShort) {
        ConsolePrint(stderr, kReadFailedMessage);
        return 0;
    }
    // Below 2^32, the size fits the size_t of a 32-bit system too.
    slot->body = static_cast<unsigned char*>(malloc(static_cast<size_t>(bodySize)));
    if (slot->body == NULL) {
        ConsolePrint(stderr, kAllocationFailedMessage);
        return 0;
    }
    if (!ReadBitmapBody(file, &fileHeader, slot->body)) {
        ReleaseBitmap(slot);
        return 0;
    }
    return 1;
}

int LoadBitmapFromFile(FILE* file, LoadedBitmap* slot)
{
    const int64_t fileLength = MeasureFileLength(file);
    return ReadFileHeader(file, &slot->fileHeader) && LoadBody(file, fileLength, slot);
}

int LoadBitmapFile(LoadedBitmap* slot)
{
    char path[kPathBufferSize];
    OwnFileName ownName;
    if (!SelectBitmapFile(path, &ownName)) {
        return 0;
    }
    FILE* file = OpenChosenFile(path, ownName);
    if (file == NULL) {
        ConsolePrint(stderr, kOpenFailedMessage);
        return 0;
    }
    PrintNameLine(path, ownName);
    const int loaded = LoadBitmapFromFile(file, slot);
    fclose(file);
    if (loaded) {
        const BITMAPINFOHEADER info = CopyInfoHeader(*slot);
        // LONG is a long on Windows; the format's %d takes an int of the same size.
        ConsolePrint(stdout, kSizeLineFormat, static_cast<int>(info.biWidth),
                     static_cast<int>(info.biHeight));
    }
    return loaded;
}

void ReleaseBitmap(LoadedBitmap* slot)
{
    free(slot->body);
    slot->body = NULL;
    slot->pixels = NULL;
}

BITMAPINFOHEADER CopyInfoHeader(const LoadedBitmap& image)
{
    BITMAPINFOHEADER info;
    memcpy(&info, image.body, sizeof info);
    return info;
}

void PointAtPixels(LoadedBitmap* image)
{
    image->pixels = image->body + (image->fileHeader.bfOffBits - kFileHeaderSize);
}
