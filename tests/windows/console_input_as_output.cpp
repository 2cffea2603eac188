// Runs a program with the console's input, opened for reading and writing, as
// its standard output: a handle that GetConsoleMode accepts, as it does a
// console's screen, but that takes no text. No shell's redirection makes it.
//
//     console_input_as_output.exe PROGRAM
//
// Standard input and standard error stay this program's own. Ends with the
// program's exit status.
#include <stdio.h>
#include <windows.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: console_input_as_output.exe PROGRAM\n");
        return 2;
    }
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, NULL, TRUE};
    const HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                     OPEN_EXISTING, 0, NULL);
    DWORD mode;
    if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) {
        fprintf(stderr, "console_input_as_output: no console input to give\n");
        return 2;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = input;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started;
    if (!CreateProcessA(NULL, argv[1], NULL, NULL, TRUE, 0, NULL, NULL, &startup, &started)) {
        fprintf(stderr, "console_input_as_output: cannot start %s\n", argv[1]);
        return 2;
    }
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 2;
    GetExitCodeProcess(started.hProcess, &status);
    return static_cast<int>(status);
}
