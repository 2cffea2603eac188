/*
 * Keeps one flag that, once set, stays set until the process ends.
 */
#include "platform/windows/console_write_failure.h"

namespace {

bool consoleWriteFailed = false;

}  // namespace

void NoteConsoleWriteFailed()
{
    consoleWriteFailed = true;
}

bool ConsoleWriteFailed()
{
    return consoleWriteFailed;
}
