// The one seam between our Win32 stand-in and the system under it. The
// stand-in defines every Win32 and runtime entry point the program calls, with
// Windows' rules (classes, windows, the message queue, painting, the dialog's
// answer, the console's keys and text); a backend gives only what a system
// gives: it chooses a path, waits for input, polls and takes a key, writes
// bytes and shows pixels. The GTK and terminal backend (platform/gtk/ and
// platform/posix/) and the unit tests' scripted platform
// (tests/scripted_platform.cpp) implement
// every Backend* function below; the fuzz harness's headless platform
// (fuzz/headless_platform.cpp) only the four that the code it links reaches:
// the dialog's answer and the console's text. What crosses the seam is the
// system's own: text in UTF-8, paths as the file system spells them, no Win32
// record; the stand-in has read the program's requests and converted its code
// page 932 texts. The calls up from a backend into the stand-in are at the end.
#pragma once

#include <stddef.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "platform/console_text.h"
#include "platform/win32_on_posix/win32.h"

// ---- The open-file dialog ----

// One entry of the dialog's filter: its description, in UTF-8, and its
// patterns as the program gave them ("*.bmp", or several apart by ';').
struct FileFilter {
    std::string description;
    std::string patterns;
};

struct FileDialogRequest {
    std::string title;                // UTF-8; "" for the toolkit's own
    std::vector<FileFilter> filters;  // in the program's order
    size_t selectedFilter = 0;        // the index of the filter shown first
    std::string startFolder;          // as the file system spells it; "" for the current one
    int mustExist = 0;                // 1 when only an existing file is an answer
};

// Shows the open-file dialog the request describes and waits for the person's
// answer: the chosen path, as the file system spells it, or "" when there is
// none (cancelled, closed, or no dialog can be shown). The stand-in has checked
// the program's request and fits the answer into the caller's buffer.
std::string BackendChooseFile(const FileDialogRequest& request);

// ---- The console ----

// 1 when a key of the console's keyboard waits to be taken; never waits.
int BackendPollKey();
// Takes the waiting key, or waits for one; -1 when no key can ever come.
int BackendTakeKey();

// The format of the program's own text (code page 932) as stream shows it:
// converted where stream shows characters of another charset, else unchanged.
std::string BackendConsoleFormat(FILE* stream, const std::string& format);
// A name from outside (a chosen file's) as stream shows it: where stream shows
// characters, its control characters written out so that they show instead of
// acting on the terminal; else its bytes unchanged.
std::string BackendConsoleName(FILE* stream, const std::string& name);
// Writes the bytes of one print to stream; a print to a terminal reaches it
// before the call returns. 0 when they could not all be written.
int BackendWriteConsole(FILE* stream, const char* bytes, size_t size);

// ---- Windows and pixels ----

struct NativeWindow;

struct NativeWindowRequest {
    const char* className;    // the window's class, by which the system may know it
    const char* title;        // the window title, in UTF-8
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
// Waits until the toolkit or the console has something to handle (an event, a
// key, the program's return to the foreground), and returns at once when either
// already has: the message queue's wait when it has nothing to hand out, so
// that a polling loop sleeps instead of spinning.
void BackendWaitForInput();
// Draws rows with their top-left corner at (x, y) of the paint's target.
void BackendDrawPixels(HDC dc, int x, int y, const PixelRows& rows);

// ---- What a backend calls in the stand-in ----

// DeliverPaint and DeliverClose come from within BackendProcessPendingEvents,
// on the program's one thread. A backend prints its own messages, which are in
// code page 932 as the program's are, with ConsolePrint, by the console's
// rules; this header includes its declaration (platform/console_text.h).

// The toolkit asks for the client area to be drawn into target.
void DeliverPaint(HWND window, void* target);
// The user asked to close the window (its close box or the window menu).
void DeliverClose(HWND window);
