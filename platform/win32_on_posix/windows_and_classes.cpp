// Window classes, windows and their default handling, over a window backend.
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>

#include "platform/posix/text_conversion.h"
#include "platform/win32_on_posix/internal.h"
#include "platform/win32_on_posix/backend.h"

// What an HWND points to. A record is allocated when its window is created, stays linked in
// liveWindows while the window lives, and is freed by DestroyWindow or ResetWin32StandIn.
struct WindowRecord {
    WNDPROC procedure;
    NativeWindow* native;
    DeviceContext paintContext;  // valid while a paint is delivered
    int beingDestroyed;          // set from WM_DESTROY on, against re-entry
    WindowRecord* next;
};

struct ModuleRecord {
    int unused;
};
struct CursorRecord {
    int unused;
};

namespace {

constexpr int kMaxClasses = 8;
struct ClassEntry {
    char name[64];
    WNDPROC procedure;
};

ClassEntry registeredClasses[kMaxClasses];
int classCount = 0;
// The newest window comes first; membership in this list is what makes a handle valid.
WindowRecord* liveWindows = NULL;
ModuleRecord programModule;
CursorRecord arrowCursor;

// Class names match without regard to ASCII case, so "Main" and "MAIN" are the same class.
const ClassEntry* FindClass(const char* name)
{
    for (int i = 0; i < classCount; ++i) {
        if (strcasecmp(registeredClasses[i].name, name) == 0) {
            return &registeredClasses[i];
        }
    }
    return NULL;
}

}  // namespace

// Compares addresses without reading through window, so a handle whose record has been freed can
// still be asked about.
int IsLiveWindow(HWND window)
{
    for (WindowRecord* record = liveWindows; record != NULL; record = record->next) {
        if (record == window) {
            return 1;
        }
    }
    return 0;
}

// The procedure may destroy the window before this returns, so a caller that goes on using the
// record must ask IsLiveWindow again.
LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return IsLiveWindow(window) ? window->procedure(window, message, wParam, lParam) : 0;
}

void ResetWin32StandIn()
{
    while (liveWindows != NULL) {
        WindowRecord* window = liveWindows;
        liveWindows = window->next;
        BackendDestroyWindow(window->native);
        free(window);
    }
    classCount = 0;
    ForgetMessageQueue();
}

HINSTANCE WINAPI GetModuleHandleA(const char* moduleName)
{
    return moduleName == NULL ? &programModule : NULL;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, const char* cursorName)
{
    // IDC_ARROW is a number carried in a pointer, so it is compared as a pointer and not read as
    // text.
    const bool isArrow = cursorName == IDC_ARROW;
    return instance == NULL && isArrow ? &arrowCursor : NULL;
}

int WINAPI GetSystemMetrics(int index)
{
    // The window manager draws the frame and the caption outside the window we
    // ask for, so none of the window's own size goes to them.
    (void)index;
    return 0;
}

// Returns 0 on refusal, else a nonzero atom: the first class gets 0xC001. A name may have at most
// 63 characters, which leaves room for the terminator when it is copied.
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass)
{
    const char* name = windowClass->lpszClassName;
    if (windowClass->cbSize != sizeof(WNDCLASSEXA) || windowClass->lpfnWndProc == NULL ||
        name == NULL || strlen(name) >= sizeof registeredClasses[0].name ||
        classCount == kMaxClasses || FindClass(name) != NULL) {
        return 0;
    }
    ClassEntry& entry = registeredClasses[classCount++];
    strcpy(entry.name, name);
    entry.procedure = windowClass->lpfnWndProc;
    return static_cast<ATOM>(0xC000 + classCount);
}

HWND WINAPI CreateWindowExA(DWORD exStyle, const char* className, const char* windowName,
                            DWORD style, int x, int y, int width, int height, HWND parent,
                            HMENU menu, HINSTANCE instance, void* param)
{
    (void)exStyle, (void)x, (void)y, (void)parent, (void)menu, (void)instance, (void)param;
    const ClassEntry* windowClass = FindClass(className);
    // Only what the program creates: a visible top-level window.
    if (windowClass == NULL || !(style & WS_VISIBLE) || width <= 0 || height <= 0) {
        return NULL;
    }
    // Zeroed memory means no paint target and no destruction under way.
    WindowRecord* record = static_cast<WindowRecord*>(calloc(1, sizeof(WindowRecord)));
    if (record == NULL) {
        return NULL;
    }
    record->procedure = windowClass->procedure;
    const std::string title = ProgramTextToUtf8(windowName != NULL ? windowName : "");
    NativeWindowRequest request = {className, title.c_str(), width, height};
    // The record is not in liveWindows yet, so a paint or close delivered during this call is
    // ignored. The title's text lasts only until this function returns.
    record->native = BackendCreateWindow(record, request);
    if (record->native == NULL) {
        free(record);
        return NULL;
    }
    record->next = liveWindows;
    liveWindows = record;
    return record;
}

BOOL WINAPI DestroyWindow(HWND window)
{
    // A procedure may destroy its window again while it handles WM_DESTROY.
    if (!IsLiveWindow(window) || window->beingDestroyed) {
        return 0;
    }
    // Set before the message goes out, so that a nested DestroyWindow returns 0 instead of freeing
    // the record under this call.
    window->beingDestroyed = 1;
    // The window is still listed here; once unlinked, its procedure would no longer be reached.
    SendToWindow(window, WM_DESTROY, 0, 0);
    BackendDestroyWindow(window->native);
    // Comes after WM_DESTROY so that messages the procedure posted to this window go too. A quit
    // request is kept apart from the posted messages and survives.
    DiscardMessagesFor(window);
    // link addresses the pointer that leads to each record, so the head of the list and a later
    // entry are unlinked the same way.
    for (WindowRecord** link = &liveWindows; *link != NULL; link = &(*link)->next) {
        if (*link == window) {
            *link = window->next;
            break;
        }
    }
    free(window);
    return 1;
}

// Closing destroys the window unless the program's procedure handles WM_CLOSE itself; other
// messages do nothing.
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)wParam, (void)lParam;
    if (message == WM_CLOSE) {
        DestroyWindow(window);
    }
    return 0;
}

// The target is lent to the window for the length of one WM_PAINT, which is sent at once.
// BeginPaint hands it out as a device context, and clearing it afterwards makes a later BeginPaint
// return null.
void DeliverPaint(HWND window, void* target)
{
    if (!IsLiveWindow(window)) {
        return;
    }
    window->paintContext.window = window;
    window->paintContext.target = target;
    SendToWindow(window, WM_PAINT, 0, 0);
    // The procedure may have destroyed the window, and its record with it.
    if (IsLiveWindow(window)) {
        window->paintContext.target = NULL;
    }
}

void DeliverClose(HWND window)
{
    SendToWindow(window, WM_CLOSE, 0, 0);
}

HDC WINAPI BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    // Cleared first, so paint->hdc is null when there is nothing to draw into.
    memset(paint, 0, sizeof *paint);
    if (!IsLiveWindow(window) || window->paintContext.target == NULL) {
        return NULL;
    }
    paint->hdc = &window->paintContext;
    return paint->hdc;
}

// Nothing is released here: the device context is part of the window's record, and DeliverPaint
// withdraws the target.
BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    (void)paint;
    return IsLiveWindow(window);
}
