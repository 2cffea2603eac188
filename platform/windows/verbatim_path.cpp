#include "platform/windows/verbatim_path.h"

#include <wchar.h>

namespace {

bool IsSeparator(WCHAR character)
{
    return character == L'\\' || character == L'/';
}

}  // namespace

bool EndsAComponentInDotOrSpace(const WCHAR* path)
{
    for (const WCHAR* p = path; *p != L'\0'; ++p) {
        const bool endsComponent = p[1] == L'\0' || IsSeparator(p[1]);
        if ((*p == L'.' || *p == L' ') && endsComponent) {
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
