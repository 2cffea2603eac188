// Reading a bitmap file's two parts from an open file, with their checks. Each
// returns 1 on success, or prints its one message on standard error and returns 0.
#pragma once

#include <stdio.h>

#include "platform/system_windows.h"

// Reads and checks the 14-byte file header.
int ReadFileHeader(FILE* file, BITMAPFILEHEADER* fileHeader);

// Reads the bfSize − 14 bytes after the file header into body (which holds that
// many) and checks them. A bfSize of 14 or below reads nothing: the read message.
int ReadBitmapBody(FILE* file, const BITMAPFILEHEADER* fileHeader, unsigned char* body);
