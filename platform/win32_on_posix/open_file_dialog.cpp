// GetOpenFileNameA with Windows' rules, over the backend's dialog.
#include <string.h>

#include <string>

#include "platform/win32_on_posix/backend.h"

BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* dialog)
{
    if (dialog == NULL || dialog->lStructSize < OPENFILENAME_SIZE_VERSION_400A ||
        dialog->lpstrFile == NULL || dialog->nMaxFile == 0) {
        return 0;
    }
    const std::string chosen = BackendChooseFile(*dialog);
    // A path that does not fit the caller's buffer with its terminator is no
    // answer, as on Windows.
    if (chosen.empty() || chosen.size() >= dialog->nMaxFile) {
        return 0;
    }
    memcpy(dialog->lpstrFile, chosen.c_str(), chosen.size() + 1);
    return 1;
}
