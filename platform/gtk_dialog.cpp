// The open-file dialog on GTK: a modal file chooser that yields the full path of
// an existing file, as the file system spells it, or nothing.
#include <string.h>
#include <unistd.h>

#include "platform/gtk_session.h"
#include "platform/win32_stand_in.h"

namespace {

// "*.bmp" as a pattern that ignores ASCII case, as Windows matches names.
gchar* CaseInsensitivePattern(const char* pattern)
{
    GString* out = g_string_new(NULL);
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (g_ascii_isalpha(*p)) {
            g_string_append_printf(out, "[%c%c]", g_ascii_tolower(*p), g_ascii_toupper(*p));
        } else {
            g_string_append_c(out, *p);
        }
    }
    return g_string_free(out, FALSE);
}

GtkFileFilter* MakeFilter(const char* description, const char* patterns)
{
    GtkFileFilter* filter = gtk_file_filter_new();
    gchar* name = ProgramTextToUtf8(description);
    gtk_file_filter_set_name(filter, name);
    g_free(name);
    gchar** each = g_strsplit(patterns, ";", -1);
    for (gchar** pattern = each; *pattern != NULL; ++pattern) {
        gchar* folded = CaseInsensitivePattern(*pattern);
        gtk_file_filter_add_pattern(filter, folded);
        g_free(folded);
    }
    g_strfreev(each);
    return filter;
}

// Adds the filter list's pairs (description, patterns; each zero-ended, the
// list ended by an empty string) and selects the 1-based index's one.
void AddFilters(GtkFileChooser* chooser, const char* list, DWORD selectedIndex)
{
    DWORD index = 1;
    for (const char* p = list; p != NULL && *p != '\0'; ++index) {
        const char* patterns = p + strlen(p) + 1;
        GtkFileFilter* filter = MakeFilter(p, patterns);
        gtk_file_chooser_add_filter(chooser, filter);
        if (index == selectedIndex) {
            gtk_file_chooser_set_filter(chooser, filter);
        }
        p = patterns + strlen(patterns) + 1;
    }
}

GtkWidget* MakeChooser(const OPENFILENAMEA* dialog)
{
    gchar* title = dialog->lpstrTitle != NULL ? ProgramTextToUtf8(dialog->lpstrTitle)
                                              : g_strdup(g_dgettext("gtk30", "Open"));
    GtkWidget* chooser = gtk_file_chooser_dialog_new(
        title, NULL, GTK_FILE_CHOOSER_ACTION_OPEN, g_dgettext("gtk30", "_Cancel"),
        GTK_RESPONSE_CANCEL, g_dgettext("gtk30", "_Open"), GTK_RESPONSE_ACCEPT, NULL);
    g_free(title);
    gtk_window_set_modal(GTK_WINDOW(chooser), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
    gchar* folder = dialog->lpstrInitialDir != NULL ? g_strdup(dialog->lpstrInitialDir)
                                                    : g_get_current_dir();
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder);
    g_free(folder);
    AddFilters(GTK_FILE_CHOOSER(chooser), dialog->lpstrFilter, dialog->nFilterIndex);
    return chooser;
}

// Runs the chooser until it is cancelled or yields an acceptable file. A typed
// name of no existing file keeps it open, as OFN_FILEMUSTEXIST does on Windows.
gchar* RunChooser(GtkWidget* chooser, DWORD flags)
{
    while (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
        const bool mustExist = (flags & OFN_FILEMUSTEXIST) != 0;
        if (chosen != NULL && (!mustExist || g_file_test(chosen, G_FILE_TEST_IS_REGULAR))) {
            return chosen;
        }
        g_free(chosen);
    }
    return NULL;
}

void CloseChooser(GtkWidget* chooser)
{
    gtk_widget_destroy(chooser);
    DrainGtkEvents();
}

}  // namespace

BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* dialog)
{
    if (dialog == NULL || dialog->lStructSize < OPENFILENAME_SIZE_VERSION_400A ||
        dialog->lpstrFile == NULL || dialog->nMaxFile == 0 || !EnsureGtk()) {
        return 0;
    }
    GtkWidget* chooser = MakeChooser(dialog);
    gchar* chosen = RunChooser(chooser, dialog->Flags);
    CloseChooser(chooser);
    // A path that does not fit the caller's buffer with its terminator is no
    // answer, as on Windows.
    const bool fits = chosen != NULL && strlen(chosen) < dialog->nMaxFile;
    if (fits) {
        memcpy(dialog->lpstrFile, chosen, strlen(chosen) + 1);
    }
    g_free(chosen);
    return fits ? 1 : 0;
}
