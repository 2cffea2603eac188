// The idle wait of the message queue on GTK: one turn of GLib's main loop that
// blocks until the display connection or the console's keys have something, or
// the time is up. Blocking there, not spinning, is what keeps an idle program
// off the processor; a close request or a key still ends the wait at once.
#include <poll.h>

#include "platform/gtk_session.h"
#include "platform/tty_keyboard.h"
#include "platform/window_backend.h"

namespace {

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
    // Not a source of its own: a key only ends the wait, and the program's loop
    // takes it with _kbhit.
    GPollFD console = {TerminalKeysDescriptor(), G_IO_IN, 0};
    if (console.fd >= 0) {
        g_main_context_add_poll(context, &console, G_PRIORITY_DEFAULT);
    }
    g_main_context_iteration(context, TRUE);
    if (console.fd >= 0) {
        g_main_context_remove_poll(context, &console);
    }
    g_source_destroy(deadline);
    g_source_unref(deadline);
}
