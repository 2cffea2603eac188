// Console text on Windows: the program's code page 932 bytes go out unchanged
// (a console set to that code page shows them), formatted by the Microsoft
// runtime's own printf, whose "%I64u" the formats use. A print to a console (or
// another character device) is flushed before the call returns, so the prompt,
// which has no line end, is visible while the program waits; a file or a pipe
// keeps the runtime's ordinary buffering.

// MinGW-w64 would otherwise put its own C99 printf in place of the runtime's.
#define __USE_MINGW_ANSI_STDIO 0

#include "platform/console_text.h"

#include <io.h>
#include <stdarg.h>

int ConsolePrint(FILE* stream, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int written = vfprintf(stream, format, arguments);
    va_end(arguments);
    if (_isatty(_fileno(stream))) {
        fflush(stream);
    }
    return written;
}
