// The file-name split of a path: the last component, as a file name and an
// extension. Each piece fits a buffer of kPathPieceSize bytes with its terminator.
#pragma once

#include <stddef.h>

constexpr size_t kPathPieceSize = 256;

// How one system spells paths: which bytes separate components, and which bytes
// lead a double-byte character (whose second byte is never a separator or a dot).
struct PathSyntax {
    int backslashSeparates;
    int (*isLeadByte)(unsigned char byte);
};

// The syntax of the system the program runs on, which each system defines:
// on Windows '\' and '/' separate and the ANSI code page's lead bytes pair
// (platform/windows/native_path_syntax.cpp); elsewhere only '/' separates and
// every byte stands for itself
// (platform/win32_on_posix/native_path_syntax.cpp).
const PathSyntax& NativePathSyntax();

// Splits the last component of path into name (up to its last dot) and
// extension (from that dot on, or empty). Pieces too long for their buffer are
// cut at a character boundary.
void SplitFileName(const char* path, const PathSyntax& syntax, char name[kPathPieceSize],
                   char extension[kPathPieceSize]);
