// The runtime's console keyboard, over the backend's keys: _kbhit never
// waits, _getch waits for a key and takes it without echo.
#include "platform/win32_on_posix/backend.h"
#include "platform/win32_on_posix/crt.h"

int _kbhit(void)
{
    return BackendPollKey();
}

int _getch(void)
{
    return BackendTakeKey();
}
