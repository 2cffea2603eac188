// GetOpenFileNameA with Windows' rules, over the backend's dialog.
#include <string.h>

#include <string>

#include "platform/posix/text_conversion.h"
#include "platform/win32_on_posix/backend.h"

namespace {

// The filter list's pairs: a description and its patterns, each zero-ended,
// the list ended by an empty description.
std::vector<FileFilter> ReadFilterList(const char* list)
{
    std::vector<FileFilter> filters;
    for (const char* p = list; p != NULL && *p != '\0';) {
        const char* patterns = p + strlen(p) + 1;
        filters.push_back(FileFilter{ProgramTextToUtf8(p), patterns});
        p = patterns + strlen(patterns) + 1;
    }
    return filters;
}

// The program's request as the backend takes it. nFilterIndex counts from 1;
// 0 (the custom filter, which the stand-in does not take) shows the first.
FileDialogRequest ReadRequest(const OPENFILENAMEA& dialog)
{
    FileDialogRequest request;
    request.title = dialog.lpstrTitle != NULL ? ProgramTextToUtf8(dialog.lpstrTitle) : "";
    request.filters = ReadFilterList(dialog.lpstrFilter);
    request.selectedFilter = dialog.nFilterIndex > 0 ? dialog.nFilterIndex - 1 : 0;
    request.startFolder = dialog.lpstrInitialDir != NULL ? dialog.lpstrInitialDir : "";
    request.mustExist = (dialog.Flags & OFN_FILEMUSTEXIST) != 0;
    return request;
}

}  // namespace

BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* dialog)
{
    if (dialog == NULL || dialog->lStructSize < OPENFILENAME_SIZE_VERSION_400A ||
        dialog->lpstrFile == NULL || dialog->nMaxFile == 0) {
        return 0;
    }
    const std::string chosen = BackendChooseFile(ReadRequest(*dialog));
    // A path that does not fit the caller's buffer with its terminator is no
    // answer, as on Windows.
    if (chosen.empty() || chosen.size() >= dialog->nMaxFile) {
        return 0;
    }
    memcpy(dialog->lpstrFile, chosen.c_str(), chosen.size() + 1);
    return 1;
}
