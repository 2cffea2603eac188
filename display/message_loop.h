// The loop that keeps the result window up until a key is pressed in the
// console or the window is closed.
#pragma once

#include "platform/system_windows.h"

// Polls the window's messages and the console's keyboard, without blocking,
// until the quit message has been retrieved.
void RunMessageLoop(HWND window);
