// The thread's message queue: posted messages, the quit request, dispatch.
#include <deque>

#include "platform/win32_on_posix/internal.h"
#include "platform/win32_on_posix/backend.h"

namespace {

std::deque<MSG> postedMessages;
bool quitRequested = false;
int quitExitCode = 0;

}  // namespace

void DiscardMessagesFor(HWND window)
{
    for (auto it = postedMessages.begin(); it != postedMessages.end();) {
        it = it->hwnd == window ? postedMessages.erase(it) : it + 1;
    }
}

void ForgetMessageQueue()
{
    postedMessages.clear();
    quitRequested = false;
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window != NULL && !IsLiveWindow(window)) {
        return 0;
    }
    MSG msg = {};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    postedMessages.push_back(msg);
    return 1;
}

void WINAPI PostQuitMessage(int exitCode)
{
    quitRequested = true;
    quitExitCode = exitCode;
}

// Supports what the program asks for: every window of the thread, every
// message, removed as retrieved. Unlike Windows', ours waits for input when it
// has nothing to hand out, so that a loop that only polls sleeps instead of
// spinning; what the program has posted itself is always handed out first.
BOOL WINAPI PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    (void)window, (void)filterMin, (void)filterMax, (void)removeMsg;
    BackendProcessPendingEvents();
    if (!postedMessages.empty()) {
        *msg = postedMessages.front();
        postedMessages.pop_front();
        return 1;
    }
    // As on Windows, the quit message comes once every posted message is out.
    if (quitRequested) {
        quitRequested = false;
        MSG quit = {};
        quit.message = WM_QUIT;
        quit.wParam = static_cast<WPARAM>(quitExitCode);
        *msg = quit;
        return 1;
    }
    BackendWaitForInput();
    return 0;
}

BOOL WINAPI TranslateMessage(const MSG* msg)
{
    (void)msg;  // no key messages reach the window: keys come from the console
    return 0;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg)
{
    return SendToWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
