// The program's prints over the backend's console: the runtime's format
// dialect made the C library's, the program's text shown as the stream shows
// characters, the arguments passed on untouched, and the whole print written
// at once.
#include "platform/console_text.h"

#include <stdarg.h>

#include <string>

#include "platform/win32_on_posix/backend.h"
#include "platform/win32_on_posix/runtime_format.h"

int ConsolePrint(FILE* stream, const char* format, ...)
{
    // Only the format is the program's own text: arguments such as a file
    // name are the file system's bytes and go out as they are.
    const std::string shown = BackendConsoleFormat(stream, TranslateRuntimeFormat(format));
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = vsnprintf(NULL, 0, shown.c_str(), arguments);
    va_end(arguments);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length));
        vsnprintf(&text[0], text.size() + 1, shown.c_str(), again);
    }
    va_end(again);
    if (length < 0) {
        return length;
    }
    return BackendWriteConsole(stream, text.data(), text.size()) ? length : -1;
}
