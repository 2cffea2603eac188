// A backend under the Win32 stand-in with no terminal and no display, for the
// little of it the harness's loading path reaches: console text is tallied and
// dropped, and the dialog, which the harness never opens (it hands the loader
// an open file), answers as if cancelled.
#include <string.h>

#include "fuzz/harness_console.h"
#include "platform/win32_on_posix/backend.h"

namespace {

// "エラー：" in Shift_JIS: every error line begins with it and ends with ".\n".
constexpr char kErrorPrefix[] = "\x83\x47\x83\x89\x81\x5B\x81\x46";
constexpr char kErrorEnding[] = ".\n";

ConsoleTally tally;

bool IsWellFormedError(const char* text, size_t length)
{
    const size_t prefixLength = sizeof kErrorPrefix - 1;
    const size_t endingLength = sizeof kErrorEnding - 1;
    return length >= prefixLength + endingLength && memcmp(text, kErrorPrefix, prefixLength) == 0 &&
           memcmp(text + length - endingLength, kErrorEnding, endingLength) == 0;
}

}  // namespace

void ResetConsoleTally()
{
    tally = ConsoleTally();
}

ConsoleTally CurrentConsoleTally()
{
    return tally;
}

std::string BackendConsoleFormat(FILE*, const std::string& format)
{
    return format;
}

std::string BackendConsoleName(FILE*, const std::string& name)
{
    return name;
}

int BackendWriteConsole(FILE* stream, const char* bytes, size_t size)
{
    if (stream == stderr) {
        ++tally.printsToErr;
        tally.malformedErrors += IsWellFormedError(bytes, size) ? 0 : 1;
    } else {
        ++tally.printsToOut;
    }
    return 1;
}

std::string BackendChooseFile(const FileDialogRequest&)
{
    return std::string();
}
