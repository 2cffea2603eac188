/*
 * Runs the dialog on a local buffer and copies the result out only on success, so path is left
 * untouched when nothing is chosen.
 */
#include "bitmap/select_bitmap_file.h"

#include <string.h>

#include "bitmap/bitmap_messages.h"
#include "platform/own_file_name.h"
#include "platform/system_windows.h"

int SelectBitmapFile(char path[kPathBufferSize], OwnFileName* ownName)
{
    // Made afresh for each call: the second dialog proposes nothing of the first.
    char chosen[kDialogPathSize] = {0};
    OPENFILENAMEA dialog;
    memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = NULL;
    dialog.lpstrFilter = kDialogFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = chosen;
    dialog.nMaxFile = sizeof chosen;
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameExact(&dialog, ownName)) {
        return 0;
    }
    // The dialog's limit of 256 bytes, terminator included, keeps this copy within path's 260.
    memcpy(path, chosen, strlen(chosen) + 1);
    return 1;
}
