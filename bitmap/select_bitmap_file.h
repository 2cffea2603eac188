// Choosing one bitmap file in the system's open-file dialog.
#pragma once

#include <stddef.h>

#include "platform/own_file_name.h"

constexpr size_t kPathBufferSize = 260;    // the caller's path buffer
constexpr size_t kDialogPathSize = 256;    // what the dialog may write, terminator included

// Runs the dialog. Returns 1 with the chosen file's full path in path (in the
// system's ANSI code page) and the file's own name in ownName, or 0 when nothing
// was chosen (cancelled, failed, or a path too long for the dialog).
int SelectBitmapFile(char path[kPathBufferSize], OwnFileName* ownName);
