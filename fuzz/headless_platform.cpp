// The little of the platform the harness's loading path links against, with
// no terminal and no display: console text is tallied and dropped, and the
// dialog, which the harness never opens (it hands the loader an open file),
// answers as if cancelled.
#include <string.h>

#include "fuzz/harness_console.h"
#include "platform/console_text.h"
#include "platform/system_windows.h"

namespace {

// "エラー：" in Shift_JIS: every error line begins with it and ends with ".\n".
constexpr char kErrorPrefix[] = "\x83\x47\x83\x89\x81\x5B\x81\x46";
constexpr char kErrorEnding[] = ".\n";

ConsoleTally tally;

bool IsWellFormedError(const char* format)
{
    const size_t length = strlen(format);
    const size_t prefixLength = sizeof kErrorPrefix - 1;
    const size_t endingLength = sizeof kErrorEnding - 1;
    return length >= prefixLength + endingLength && memcmp(format, kErrorPrefix, prefixLength) == 0 &&
           memcmp(format + length - endingLength, kErrorEnding, endingLength) == 0;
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

int ConsolePrint(FILE* stream, const char* format, ...)
{
    if (stream == stderr) {
        ++tally.printsToErr;
        tally.malformedErrors += IsWellFormedError(format) ? 0 : 1;
    } else {
        ++tally.printsToOut;
    }
    return 0;
}

BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA*)
{
    return 0;
}
