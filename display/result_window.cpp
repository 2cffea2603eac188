#include "display/result_window.h"

#include <stdint.h>
#include <string.h>

#include "bitmap/bitmap_layout.h"
#include "display/display_texts.h"

HWND CreateResultWindow(const LoadedBitmap* image)
{
    HINSTANCE instance = GetModuleHandleA(NULL);
    WNDCLASSEXA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = 0;
    windowClass.lpfnWndProc = ResultWindowProc;
    windowClass.hInstance = instance;
    // IDC_ARROW's number as the ANSI call takes it: the macro itself follows
    // UNICODE and would be a wide string there.
    const uintptr_t arrowCursorId = reinterpret_cast<uintptr_t>(IDC_ARROW);
    windowClass.hCursor = LoadCursorA(NULL, MAKEINTRESOURCEA(arrowCursorId));
    windowClass.lpszClassName = kResultWindowClass;
    if (!RegisterClassExA(&windowClass)) {
        return NULL;
    }
    // The outer size from the frame metrics alone; the client area is what is
    // left of it, never adjusted to the frame actually drawn.
    const BITMAPINFOHEADER info = CopyInfoHeader(*image);
    const int width = info.biWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    const int height = static_cast<int>(CountRows(info.biHeight)) +
                       2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
    return CreateWindowExA(0, kResultWindowClass, kResultWindowTitle, WS_VISIBLE | WS_SYSMENU,
                           CW_USEDEFAULT, CW_USEDEFAULT, width, height, NULL, NULL, instance,
                           NULL);
}

static void PaintResult(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const BITMAPINFOHEADER info = CopyInfoHeader(imageA);
    const UINT rows = CountRows(info.biHeight);
    SetDIBitsToDevice(dc, 0, 0, info.biWidth, rows, 0, 0, 0, rows, imageA.pixels,
                      reinterpret_cast<const BITMAPINFO*>(imageA.body), DIB_RGB_COLORS);
    EndPaint(window, &paint);
}

LRESULT CALLBACK ResultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintResult(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
