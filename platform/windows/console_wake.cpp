// Under Wine, the console starts reading its terminal only when the program
// makes a real read of the console: polling it, as _kbhit does, never sees a
// key before that. One read of no bytes from the console's own input (CONIN$,
// not standard input, which may be redirected) sets it reading, as a Windows
// console always is. This runs once as the program starts, before main, so the
// message loop's first poll finds keys typed since then; on Windows itself, and
// without a console, it does nothing.
#include <windows.h>

namespace {

bool RunsUnderWine()
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != NULL && GetProcAddress(ntdll, "wine_get_version") != NULL;
}

int WakeWineConsole()
{
    if (!RunsUnderWine()) {
        return 0;
    }
    HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    if (input == INVALID_HANDLE_VALUE) {
        return 0;
    }
    char unused;
    DWORD bytesRead = 0;
    const BOOL woken = ReadFile(input, &unused, 0, &bytesRead, NULL);
    CloseHandle(input);
    return woken ? 1 : 0;
}

// Initialising this before main is what runs the wake.
const int consoleWoken = WakeWineConsole();

}  // namespace
