// The idle wait of the message queue on GTK: one turn of GLib's main loop that
// blocks until the display connection or the console's keys have something, or
// the time is up. Blocking there, not spinning, is what keeps an idle program
// off the processor; a close request or a key still ends the wait at once.
#include <poll.h>

#include <vector>

#include "platform/linux/gtk_session.h"
#include "platform/linux/tty_keyboard.h"
#include "platform/stand_in/backend.h"

namespace {

void WaitForConsole(int milliseconds)
{
    struct pollfd console = {TerminalKeysDescriptor(), POLLIN, 0};
    poll(&console, 1, milliseconds);  // with no console (-1), a plain pause
}

// The turn that g_main_context_iteration takes, taken step by step so that the
// terminal joins the descriptors it polls and the wait has a cap. The terminal
// is not GLib's to check: a key only ends the wait, and the program's loop takes
// it with _kbhit.
void TakeOneTurn(GMainContext* context, int milliseconds)
{
    static std::vector<GPollFD> descriptors(16);
    gint maxPriority = 0;
    g_main_context_prepare(context, &maxPriority);
    gint timeout = 0;
    gint count;
    while ((count = g_main_context_query(context, maxPriority, &timeout, descriptors.data(),
                                         static_cast<gint>(descriptors.size()) - 1)) >=
           static_cast<gint>(descriptors.size())) {
        descriptors.resize(count + 1);
    }
    if (timeout < 0 || timeout > milliseconds) {
        timeout = milliseconds;
    }
    // poll passes over a descriptor of -1: no keys read, nothing to watch.
    descriptors[count] = {TerminalKeysDescriptor(), G_IO_IN, 0};
    g_poll(descriptors.data(), static_cast<guint>(count + 1), timeout);
    if (g_main_context_check(context, maxPriority, descriptors.data(), count)) {
        g_main_context_dispatch(context);
    }
}

}  // namespace

void BackendWaitForInput(int milliseconds)
{
    GMainContext* context = g_main_context_default();
    if (!EnsureGtk() || !g_main_context_acquire(context)) {
        WaitForConsole(milliseconds);
        return;
    }
    TakeOneTurn(context, milliseconds);
    g_main_context_release(context);
}
