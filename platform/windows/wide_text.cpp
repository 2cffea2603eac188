/*
 * Converts in two passes: the first asks how many UTF-16 units are needed, the second fills them
 * in.
 */
#include "platform/windows/wide_text.h"

std::wstring Widen(const char* text, size_t length, UINT codePage)
{
    const int units = MultiByteToWideChar(codePage, 0, text, static_cast<int>(length), NULL, 0);
    std::wstring wide(units > 0 ? units : 0, L'\0');
    if (units > 0) {
        MultiByteToWideChar(codePage, 0, text, static_cast<int>(length), &wide[0], units);
    }
    return wide;
}
