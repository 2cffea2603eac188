// The seam between our Win32 stand-in (classes, windows, the message queue,
// painting) and the toolkit that really shows things. The GTK backend and the
// tests' scripted backend each implement the Backend* functions; the stand-in
// implements the Deliver* functions, which a backend calls from within
// BackendProcessPendingEvents, on the program's one thread.
#pragma once

#include "platform/stand_in/win32.h"

struct NativeWindow;

struct NativeWindowRequest {
    const char* className;    // becomes the X11 WM_CLASS
    const char* titleCp932;   // the window title in the program's code page
    int clientWidth;          // the client area, in pixels
    int clientHeight;
};

// A run of 32-bit pixels, bytes B, G, R, unused, rows 4 × width apart.
// When bottomUp is set, the first row in memory is the lowest on screen.
struct PixelRows {
    const unsigned char* bits;
    int width;
    int height;
    int bottomUp;
};

// The device context of one paint: the window and the backend's drawing target.
struct DeviceContext {
    HWND window;
    void* target;
};

// Creates and shows a window whose client area is exactly the requested size;
// returns null when the toolkit cannot.
NativeWindow* BackendCreateWindow(HWND window, const NativeWindowRequest& request);
void BackendDestroyWindow(NativeWindow* native);
// Runs the toolkit's pending events and returns without waiting for more.
void BackendProcessPendingEvents();
// Waits at most milliseconds for the toolkit or the console to have something
// to handle, and returns at once when either already has: the message queue's
// wait when it has nothing to hand out, so that a polling loop does not spin.
void BackendWaitForInput(int milliseconds);
// Draws rows with their top-left corner at (x, y) of the paint's target.
void BackendDrawPixels(HDC dc, int x, int y, const PixelRows& rows);

// The toolkit asks for the client area to be drawn into target.
void DeliverPaint(HWND window, void* target);
// The user asked to close the window (its close box or the window menu).
void DeliverClose(HWND window);
