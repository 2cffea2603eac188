// The open-file dialog on the UTF-16 entry point. GetOpenFileNameA would hand
// back the path converted with best fit (é as e on code page 932, Ω as O on
// 1252), so that a look-alike beside the chosen file is loaded, and a name the
// code page cannot hold at all fails to open. Here the dialog's own path is
// kept, and the ANSI path is used only where it converts exactly.
#include "platform/own_file_name.h"

#include <string.h>

#include <string>

#include "platform/windows/verbatim_path.h"
#include "platform/windows/wide_text.h"

namespace {

// The filter list (pairs of texts, each ended by a zero, the list by one more)
// as GetOpenFileNameA reads it: in the system's ANSI code page.
std::wstring WidenFilter(const char* filter)
{
    size_t length = 0;
    while (filter[length] != '\0') {
        length += strlen(filter + length) + 1;
    }
    return Widen(filter, length + 1, CP_ACP);  // the list's last zero included
}

// Writes path in the ANSI code page into ansi (size bytes). Returns 0 when its
// ANSI form does not fit; sets *exact to whether every character converted to
// itself, with no best fit and no default character.
int ToAnsiPath(const WCHAR* path, char* ansi, DWORD size, int* exact)
{
    // UTF-8 holds every character, and takes neither the flag nor the question.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* question = utf8 ? NULL : &usedDefault;
    const int length = WideCharToMultiByte(CP_ACP, flags, path, -1, NULL, 0, NULL, question);
    if (length <= 0 || static_cast<DWORD>(length) > size) {
        return 0;
    }
    WideCharToMultiByte(CP_ACP, flags, path, -1, ansi, length, NULL, question);
    *exact = usedDefault ? 0 : 1;
    return 1;
}

}  // namespace

BOOL GetOpenFileNameExact(OPENFILENAMEA* dialog, OwnFileName* ownName)
{
    const std::wstring filter = WidenFilter(dialog->lpstrFilter);
    ownName->path[0] = L'\0';
    OPENFILENAMEW wide;
    memset(&wide, 0, sizeof wide);
    wide.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    wide.hwndOwner = dialog->hwndOwner;
    wide.lpstrFilter = filter.c_str();
    wide.nFilterIndex = dialog->nFilterIndex;
    wide.lpstrFile = ownName->path;
    wide.nMaxFile = kOwnPathSize;
    wide.Flags = dialog->Flags;
    if (!GetOpenFileNameW(&wide)) {
        return FALSE;
    }
    return ToAnsiPath(ownName->path, dialog->lpstrFile, dialog->nMaxFile, &ownName->ansiExact);
}

FILE* OpenChosenFile(const char* path, const OwnFileName& ownName)
{
    // The dialog hands back x.bmp. as it was chosen, but opened by Win32's
    // rules it would be x.bmp beside it.
    if (EndsAComponentInDotOrSpace(ownName.path)) {
        return _wfopen(VerbatimPath(ownName.path).c_str(), L"rb");
    }
    return ownName.ansiExact ? fopen(path, "rb") : _wfopen(ownName.path, L"rb");
}
