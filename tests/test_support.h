// Small helpers the unit tests share.
#pragma once

#include <string>

#include "bitmap/load_bitmap_file.h"

// "83 47 2E 0A" -> the four bytes.
std::string FromHex(const char* hex);

// The name line and the size line as the loader prints them.
std::string NameLine(const std::string& name);
std::string SizeLine(int width, int height);

// Loads the file at path into a fresh slot, the dialog answering path (an empty
// path cancels); returns what LoadBitmapFile did, which must leave no file open
// whatever it did.
int LoadThroughDialog(const std::string& path, LoadedBitmap* slot);
