// The runtime's console keyboard, over the backend's keys: _kbhit never
// waits, _getch waits for a key and takes it without echo.
#include "platform/stand_in/backend.h"
#include "platform/stand_in/crt.h"

int _kbhit(void)
{
    return BackendPollKey();
}

int _getch(void)
{
    return BackendTakeKey();
}
