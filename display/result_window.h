// The window that shows the result image at its own size.
#pragma once

#include "bitmap/load_bitmap_file.h"
#include "platform/system_windows.h"

// Registers the window class and creates the visible window for image (imageA).
// Returns null, creating nothing, when the class cannot be registered.
HWND CreateResultWindow(const LoadedBitmap* image);

// Draws imageA on every paint; the quit message follows the window's destruction.
LRESULT CALLBACK ResultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
