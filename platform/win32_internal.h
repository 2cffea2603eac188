// What the parts of our Win32 stand-in share among themselves.
#pragma once

#include "platform/win32_stand_in.h"

int IsLiveWindow(HWND window);
// Calls the window's procedure at once, as a sent message; 0 for a dead window.
LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Drops the posted messages of a window that is going away.
void DiscardMessagesFor(HWND window);
// Unregisters every class, so that a test can run the program again in-process.
void ForgetWindowClasses();
// Forgets the posted messages and the quit request, for the same reason.
void ForgetMessageQueue();
