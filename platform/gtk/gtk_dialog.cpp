// The open-file dialog on GTK: a modal file chooser that yields the full path of
// an existing file, as the file system spells it, or nothing.
#include <string.h>

#include <string>

#include "platform/posix/file_pattern.h"
#include "platform/gtk/gtk_event_drain.h"
#include "platform/gtk/gtk_immediate_button.h"
#include "platform/gtk/gtk_paste_order.h"
#include "platform/gtk/gtk_session.h"
#include "platform/win32_on_posix/backend.h"

namespace {

// GTK's own patterns are matched against a file's display name, which for a
// name that is not UTF-8 (a Shift_JIS name from a Windows archive) is a mangled
// copy, so they would hide such a file. The patterns are matched against the
// name's bytes instead; a file without a local path cannot be opened anyway.
gboolean FileMatchesFilter(const GtkFileFilterInfo* file, gpointer patterns)
{
    if (file->filename == NULL) {
        return FALSE;
    }
    const char* slash = strrchr(file->filename, '/');
    const char* name = slash != NULL ? slash + 1 : file->filename;
    return NameMatchesPatterns(name, static_cast<const char*>(patterns)) ? TRUE : FALSE;
}

GtkFileFilter* MakeFilter(const FileFilter& entry)
{
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, entry.description.c_str());
    gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_FILENAME, FileMatchesFilter,
                               g_strdup(entry.patterns.c_str()), g_free);
    return filter;
}

void AddFilters(GtkFileChooser* chooser, const FileDialogRequest& request)
{
    for (size_t index = 0; index < request.filters.size(); ++index) {
        GtkFileFilter* filter = MakeFilter(request.filters[index]);
        gtk_file_chooser_add_filter(chooser, filter);
        if (index == request.selectedFilter) {
            gtk_file_chooser_set_filter(chooser, filter);
        }
    }
}

// The chooser makes Open insensitive while it sees nothing to open, and looks
// at the location bar again only a moment after each key typed there; a Return
// in that moment would be dropped, as an entry does not activate an insensitive
// default. Open stays pressable, as on Windows: what an answer means, no answer
// included, is the chooser's to check when Open is clicked.
void KeepSensitive(GtkWidget* button, GParamSpec*, gpointer)
{
    if (!gtk_widget_get_sensitive(button)) {
        gtk_widget_set_sensitive(button, TRUE);
    }
}

// The location bar's completion lists the names that match what is typed in a
// window below the bar once typing pauses, and that window takes the keyboard
// and the mouse while it shows: with a name picked in it, Return puts that name
// in the bar instead of answering. On a busy machine the pause comes anywhere in
// a typed path. Return answers, as on Windows: names are still completed in the
// bar itself, as they are typed and on Tab, but never listed below it.
void ListNoCompletions(GtkWindow*, GtkWidget* focus, gpointer)
{
    if (focus == NULL || !GTK_IS_ENTRY(focus)) {
        return;
    }
    GtkEntryCompletion* completion = gtk_entry_get_completion(GTK_ENTRY(focus));
    if (completion != NULL) {
        gtk_entry_completion_set_popup_completion(completion, FALSE);
    }
}

GtkWidget* MakeChooser(const FileDialogRequest& request)
{
    const char* title =
        !request.title.empty() ? request.title.c_str() : g_dgettext("gtk30", "Open");
    GtkWidget* chooser =
        gtk_file_chooser_dialog_new(title, NULL, GTK_FILE_CHOOSER_ACTION_OPEN,
                                    g_dgettext("gtk30", "_Cancel"), GTK_RESPONSE_CANCEL, NULL);
    // Accept is the response on which the chooser checks the answer before it
    // lets the dialog respond; the answer waits for a path still being pasted.
    GtkWidget* open = MakeImmediateButton(g_dgettext("gtk30", "_Open"));
    HoldClicksForPastes(chooser, open);
    g_signal_connect(open, "notify::sensitive", G_CALLBACK(KeepSensitive), NULL);
    gtk_dialog_add_action_widget(GTK_DIALOG(chooser), open, GTK_RESPONSE_ACCEPT);
    g_signal_connect(chooser, "set-focus", G_CALLBACK(ListNoCompletions), NULL);
    gtk_window_set_modal(GTK_WINDOW(chooser), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
    gchar* folder = !request.startFolder.empty() ? g_strdup(request.startFolder.c_str())
                                                 : g_get_current_dir();
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder);
    g_free(folder);
    AddFilters(GTK_FILE_CHOOSER(chooser), request);
    return chooser;
}

// Runs the chooser until it is cancelled or yields an acceptable file. A typed
// name of no existing file keeps it open when the request says it must exist,
// as on Windows.
gchar* RunChooser(GtkWidget* chooser, bool mustExist)
{
    while (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
        if (chosen != NULL && (!mustExist || g_file_test(chosen, G_FILE_TEST_IS_REGULAR))) {
            return chosen;
        }
        g_free(chosen);
    }
    return NULL;
}

// The dialog leaves the screen before it is taken apart: taking a file chooser
// apart takes some 10 ms, and the display would see the unmapping only after it.
void CloseChooser(GtkWidget* chooser)
{
    gtk_widget_hide(chooser);
    gdk_display_flush(gtk_widget_get_display(chooser));
    gtk_widget_destroy(chooser);
    DrainGtkEvents();
}

}  // namespace

std::string BackendChooseFile(const FileDialogRequest& request)
{
    if (!EnsureGtk()) {
        return std::string();
    }
    GtkWidget* chooser = MakeChooser(request);
    gchar* chosen = RunChooser(chooser, request.mustExist != 0);
    CloseChooser(chooser);
    const std::string path = chosen != NULL ? chosen : "";
    g_free(chosen);
    return path;
}
