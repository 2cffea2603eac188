#include "display/message_loop.h"

#include <string.h>

#include "platform/system_crt.h"

void RunMessageLoop(HWND window)
{
    MSG msg;
    memset(&msg, 0, sizeof msg);
    msg.message = WM_CREATE;  // anything but WM_QUIT before the first retrieval
    do {
        if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Any key in the console ends the display the same way as the close
        // box: through WM_DESTROY. Each key found posts once and is taken once.
        if (_kbhit()) {
            PostMessageA(window, WM_DESTROY, 0, 0);
            _getch();
        }
    } while (msg.message != WM_QUIT);
}
