// The Microsoft runtime's extensions and the compiler's time-stamp counter
// intrinsic: the system's own on Windows, our stand-in elsewhere.
#pragma once

#ifdef _WIN32
#include <conio.h>
#include <intrin.h>
#include <malloc.h>
#else
#include <x86intrin.h>
#include "platform/win32_on_posix/crt.h"
#endif
