#include "platform/posix/file_pattern.h"

#include <string.h>

namespace {

// Not the C library's tolower: its answer for bytes above 0x7F depends on the
// locale, and a byte above 0x7F (part of a Shift_JIS or UTF-8 character) must
// equal only itself.
unsigned char FoldAsciiCase(unsigned char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool BytesMatch(char patternByte, char nameByte)
{
    return patternByte == '?' || FoldAsciiCase(static_cast<unsigned char>(patternByte)) ==
                                     FoldAsciiCase(static_cast<unsigned char>(nameByte));
}

// Whether the whole name matches the pattern [pattern, patternEnd). On a
// mismatch after a '*', the '*' takes one byte more and matching resumes; only
// the last '*' needs retrying, so this takes no more than length × length steps.
bool NameMatchesPattern(const char* name, const char* pattern, const char* patternEnd)
{
    const char* star = NULL;
    const char* nameAtStar = NULL;
    while (*name != '\0') {
        if (pattern < patternEnd && *pattern == '*') {
            star = pattern++;
            nameAtStar = name;
        } else if (pattern < patternEnd && BytesMatch(*pattern, *name)) {
            ++pattern;
            ++name;
        } else if (star != NULL) {
            pattern = star + 1;
            name = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (pattern < patternEnd && *pattern == '*') {
        ++pattern;
    }
    return pattern == patternEnd;
}

}  // namespace

int NameMatchesPatterns(const char* name, const char* patterns)
{
    for (const char* pattern = patterns;;) {
        const char* end = strchr(pattern, ';');
        if (end == NULL) {
            end = pattern + strlen(pattern);
        }
        if (NameMatchesPattern(name, pattern, end)) {
            return 1;
        }
        if (*end == '\0') {
            return 0;
        }
        pattern = end + 1;
    }
}
