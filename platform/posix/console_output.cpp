// The console's text on a POSIX system: the program's bytes to files and
// pipes; on a terminal its texts in the user's charset, a file name's control
// characters escaped, and each print flushed.
#include <unistd.h>

#include "platform/posix/control_escapes.h"
#include "platform/posix/text_conversion.h"
#include "platform/win32_on_posix/backend.h"

namespace {

bool IsTerminal(FILE* stream)
{
    return isatty(fileno(stream)) != 0;
}

}  // namespace

std::string BackendConsoleFormat(FILE* stream, const std::string& format)
{
    return IsTerminal(stream) ? ConvertProgramText(format, UserCharset()) : format;
}

std::string BackendConsoleName(FILE* stream, const std::string& name)
{
    return IsTerminal(stream) ? EscapeControlCharacters(name, UserCharset()) : name;
}

int BackendWriteConsole(FILE* stream, const char* bytes, size_t size)
{
    const bool written = fwrite(bytes, 1, size, stream) == size;
    if (IsTerminal(stream)) {
        fflush(stream);
    }
    return written ? 1 : 0;
}
