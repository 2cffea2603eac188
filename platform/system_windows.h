// The Win32 API as the program uses it: the system's own headers on Windows,
// our stand-in elsewhere.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <commdlg.h>
#else
#include "platform/win32_stand_in.h"
#endif
