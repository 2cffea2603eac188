// The idle wait of the message queue on GTK: one turn of GLib's main loop that
// blocks until the display connection or the console's keys have something, or
// the time is up. Blocking there, not spinning, is what keeps an idle program
// off the processor; a close request or a key still ends the wait at once.
#include <poll.h>

#include "platform/gtk_session.h"
#include "platform/tty_keyboard.h"
#include "platform/window_backend.h"

namespace {

// The terminal, while keys are read from it, is one more descriptor for GLib's
// loop to watch. Not a source of its own: a key only ends the wait, and the
// program's loop takes it with _kbhit. Changed only when the descriptor
// changes: adding or removing one wakes GLib's loop, and would end the wait at
// once if done each time.
GPollFD console = {-1, G_IO_IN, 0};

void WatchConsole(GMainContext* context)
{
    const int wanted = TerminalKeysDescriptor();
    if (wanted == console.fd) {
        return;
    }
    if (console.fd >= 0) {
        g_main_context_remove_poll(context, &console);
    }
    console.fd = wanted;
    if (console.fd >= 0) {
        g_main_context_add_poll(context, &console, G_PRIORITY_DEFAULT);
    }
}

gboolean EndWait(gpointer)
{
    return G_SOURCE_REMOVE;
}

void WaitForConsole(int milliseconds)
{
    struct pollfd console = {TerminalKeysDescriptor(), POLLIN, 0};
    poll(&console, 1, milliseconds);  // with no console (-1), a plain pause
}

}  // namespace

void BackendWaitForInput(int milliseconds)
{
    if (!EnsureGtk()) {
        WaitForConsole(milliseconds);
        return;
    }
    GMainContext* context = g_main_context_default();
    GSource* deadline = g_timeout_source_new(static_cast<guint>(milliseconds));
    g_source_set_callback(deadline, EndWait, NULL, NULL);
    g_source_attach(deadline, context);
    WatchConsole(context);
    g_main_context_iteration(context, TRUE);
    g_source_destroy(deadline);
    g_source_unref(deadline);
}
