// Whether a handle is a console, whatever access it was opened with.
#pragma once

#include <windows.h>

// true for a handle of a console's input or screen buffer, read access or not;
// false for a file, a pipe, or a device that is not a console (NUL, a port).
bool IsConsoleHandle(HANDLE handle);
