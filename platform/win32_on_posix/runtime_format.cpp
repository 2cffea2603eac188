/*
 * Copies the format through and, after a specification's flags, width and precision, replaces I64
 * with ll: "%08I64x" becomes "%08llx".
 */
#include "platform/win32_on_posix/runtime_format.h"

#include <string.h>

namespace {

bool IsLengthPrefixAt(const char* p)
{
    return p[0] == 'I' && p[1] == '6' && p[2] == '4';
}

}  // namespace

std::string TranslateRuntimeFormat(const char* format)
{
    std::string out;
    for (const char* p = format; *p != '\0';) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        out += *p++;
        // Taken as a pair, so that the I64 in "%%I64" stays plain text.
        if (*p == '%') {
            out += *p++;
            continue;
        }
        // strchr also finds the terminator, hence the separate test for the end.
        while (*p != '\0' && strchr("-+ #0123456789.*", *p) != NULL) {
            out += *p++;
        }
        if (IsLengthPrefixAt(p)) {
            out += "ll";
            p += 3;
        }
    }
    return out;
}
