// platform/: the layer between the program and its system. What this folder
// holds directly, every system compiles; platform/windows/ only Windows;
// platform/win32_on_posix/, platform/posix/ and platform/gtk/ only the others.
//
// The Win32 API as the program uses it: the system's own headers on Windows,
// our stand-in elsewhere.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <commdlg.h>
#else
#include "platform/win32_on_posix/win32.h"
#endif
