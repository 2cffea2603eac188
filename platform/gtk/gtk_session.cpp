#include "platform/gtk/gtk_session.h"

#include "platform/console_text.h"
#include "platform/gtk/backend_messages.h"
#include "platform/gtk/display_loss.h"
#include "platform/gtk/toolkit_folders.h"
#include "platform/gtk/toolkit_log.h"

namespace {

// The program keeps no settings: the file chooser's own (its size, sort order,
// whether it shows hidden files) stay in memory for the run, neither read from
// an earlier run nor written through dconf. Set before GTK starts, as GSettings
// picks its backend once; it is this process's environment only.
void KeepToolkitSettingsInMemory()
{
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
}

// The file chooser adds each chosen file to the user's list of recently used
// files and rewrites it (~/.local/share/recently-used.xbel), and no setting
// stops only that: with gtk-recent-files-enabled off, GTK rewrites the list
// empty. The list is written by the class handler of the recent manager's
// "changed" signal, and a signal's class handler that is null is skipped; the
// list is still read, so the chooser shows the user's recent files as before.
void LeaveRecentFilesListAsItIs()
{
    gpointer recentManagers = g_type_class_ref(GTK_TYPE_RECENT_MANAGER);
    GTK_RECENT_MANAGER_CLASS(recentManagers)->changed = NULL;
}

// With no display to be had, GDK would go on to its other backends, and
// Broadway's asks GLib for the runtime folder, which GLib makes in the home
// (~/.cache) when XDG_RUNTIME_DIR is unset. The program shows on X11 or
// Wayland; a GDK_BACKEND the user sets still picks among all of them.
void OpenOnlyDesktopDisplays()
{
    if (g_getenv("GDK_BACKEND") == NULL) {
        gdk_set_allowed_backends("wayland,x11");
    }
}

// GTK draws in true colour only: on a display whose pixels index a colour table
// (an 8-bit PseudoColor X server) or pass through one (DirectColor) it sets no
// colours, and the dialog and the window would show black. Such a display
// cannot show the program's pixels, so it counts as no display at all.
bool ShowsTrueColour(GdkDisplay* display)
{
    GdkVisual* visual = gdk_screen_get_system_visual(gdk_display_get_default_screen(display));
    return gdk_visual_get_visual_type(visual) == GDK_VISUAL_TRUE_COLOR;
}

}  // namespace

int EnsureGtk()
{
    enum State { kNotStarted, kStarted, kFailed };
    static State state = kNotStarted;
    if (state == kNotStarted) {
        KeepToolkitSettingsInMemory();
        RemoveToolkitFoldersAtEnd();
        TakeToolkitLog();
        OpenOnlyDesktopDisplays();
        state = gtk_init_check(NULL, NULL) && ShowsTrueColour(gdk_display_get_default())
                    ? kStarted
                    : kFailed;
        if (state == kFailed) {
            ConsolePrint(stderr, kNoDisplayMessage);
        } else {
            EndRunOnDisplayLoss(gdk_display_get_default());
            LeaveRecentFilesListAsItIs();
        }
    }
    return state == kStarted;
}
