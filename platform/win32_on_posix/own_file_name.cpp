// Paths are the file system's bytes here, so the dialog's path is the file's
// own name: it is opened by that, and the name line prints its bytes, on a
// terminal with their control characters shown, not acted on.
#include "platform/own_file_name.h"

#include "platform/console_text.h"
#include "platform/win32_on_posix/backend.h"

BOOL GetOpenFileNameExact(OPENFILENAMEA* dialog, OwnFileName*)
{
    return GetOpenFileNameA(dialog);
}

FILE* OpenChosenFile(const char* path, const OwnFileName&)
{
    return fopen(path, "rb");
}

int ConsolePrintFileName(FILE* stream, const char* format, const char* name, const OwnFileName&)
{
    return ConsolePrint(stream, format, BackendConsoleName(stream, name).c_str());
}
