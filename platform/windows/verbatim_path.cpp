/*
 * Finds path components whose last character Win32 would strip, and rewrites a full path into the
 * form that keeps them. Both work on the text alone and look nothing up on the disk.
 */
#include "platform/windows/verbatim_path.h"

#include <stddef.h>
#include <wchar.h>

namespace {

bool IsSeparator(WCHAR character)
{
    return character == L'\\' || character == L'/';
}

// "." and "..", the folder itself and the one above, are no names, and the
// verbatim form would not resolve them.
bool IsDotFolder(const WCHAR* start, const WCHAR* end)
{
    const ptrdiff_t length = end - start;
    return (length == 1 && start[0] == L'.') || (length == 2 && start[0] == L'.' && start[1] == L'.');
}

}  // namespace

bool EndsAComponentInDotOrSpace(const WCHAR* path)
{
    const WCHAR* componentStart = path;
    for (const WCHAR* p = path; *p != L'\0'; ++p) {
        if (IsSeparator(*p)) {
            componentStart = p + 1;
            continue;
        }
        // Only a component's last character counts: the dot in a.b is followed by b and passes,
        // the one in dir.\a.bmp by a separator.
        const bool endsComponent = p[1] == L'\0' || IsSeparator(p[1]);
        if ((*p == L'.' || *p == L' ') && endsComponent && !IsDotFolder(componentStart, p + 1)) {
            return true;
        }
    }
    return false;
}

std::wstring VerbatimPath(const WCHAR* path)
{
    std::wstring verbatim(path);
    if (verbatim.compare(0, 4, L"\\\\?\\") == 0) {
        return verbatim;
    }
    for (WCHAR& character : verbatim) {
        if (character == L'/') {
            character = L'\\';
        }
    }
    // A share's \\server\share\... is \\?\UNC\server\share\...
    if (verbatim.compare(0, 2, L"\\\\") == 0) {
        return L"\\\\?\\UNC\\" + verbatim.substr(2);
    }
    return L"\\\\?\\" + verbatim;
}
