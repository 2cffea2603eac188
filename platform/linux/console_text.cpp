// Console text on a POSIX system: the program's bytes to files and pipes, its
// texts in the user's charset on a terminal, each print flushed to a terminal.
#include "platform/console_text.h"

#include <stdarg.h>
#include <unistd.h>

#include <string>

#include "platform/stand_in/text_conversion.h"

int ConsolePrint(FILE* stream, const char* format, ...)
{
    const bool toTerminal = isatty(fileno(stream)) != 0;
    std::string shown = TranslateRuntimeFormat(format);
    if (toTerminal) {
        // Only the format is the program's own text: arguments such as a file
        // name are the file system's bytes and go out as they are.
        shown = ConvertProgramText(shown, UserCharset());
    }
    va_list arguments;
    va_start(arguments, format);
    const int written = vfprintf(stream, shown.c_str(), arguments);
    va_end(arguments);
    if (toTerminal) {
        fflush(stream);
    }
    return written;
}
