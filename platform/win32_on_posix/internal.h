// What the parts of our Win32 stand-in share among themselves.
#pragma once

#include "platform/win32_on_posix/win32.h"

int IsLiveWindow(HWND window);
// Calls the window's procedure at once, as a sent message; 0 for a dead window.
LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Drops the posted messages of a window that is going away.
void DiscardMessagesFor(HWND window);
// Forgets the posted messages and the quit request.
void ForgetMessageQueue();
// Back to the state of a process that has just started: no classes, no
// windows (destroyed without a word to their procedures), no messages. Lets a
// test run the program again in-process.
void ResetWin32StandIn();
