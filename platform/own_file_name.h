// The chosen file by its own name. The dialog's path is in the system's ANSI
// code page, which may not hold every character of a name: on Windows the
// dialog's own UTF-16 path is kept beside it, and the file is opened by that
// where the ANSI path is not exact, never by a look-alike. Elsewhere paths are
// the file system's bytes, which the dialog's path already is: the record
// stays unused and the functions are the plain calls.
#pragma once

#include <stddef.h>
#include <stdio.h>

#include "platform/system_windows.h"

// UTF-16 units: room for any path whose ANSI form fits the dialog's 256 bytes,
// as each unit takes at least half a byte there.
constexpr size_t kOwnPathSize = 512;

struct OwnFileName {
    WCHAR path[kOwnPathSize];  // the full path as the dialog chose it
    int ansiExact;             // 1 when the ANSI path names this very file
};

// GetOpenFileNameA for the members the program sets (owner, filter, filter
// index, file buffer and flags; the dialog proposes no file), except that on
// Windows the dialog runs on the UTF-16 entry point. The path written to
// dialog->lpstrFile is then the chosen path in the ANSI code page: exact where
// that code page holds it (no best fit), else with the code page's default
// character for what it lacks. A path whose ANSI form does not fit the buffer
// yields FALSE, as the ANSI dialog's does.
BOOL GetOpenFileNameExact(OPENFILENAMEA* dialog, OwnFileName* ownName);

// The chosen file opened for reading ("rb"): by path where it is exact, else by
// the file's own name; on Windows a name that its path rules would change (one
// ending in a dot or a space) in the form they leave alone. NULL when it cannot
// be opened.
FILE* OpenChosenFile(const char* path, const OwnFileName& ownName);
