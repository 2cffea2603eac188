// The idle wait of the message queue on GTK: one turn of GLib's main loop that
// blocks until the display connection, a GLib source or the console has
// something. It has no timer of its own: an idle program stays off the
// processor and asleep, and a close request or a key still ends the wait at once.
#include <poll.h>

#include <vector>

#include "platform/posix/console_wait.h"
#include "platform/gtk/gtk_session.h"
#include "platform/win32_on_posix/backend.h"

namespace {

// The console's descriptors that join GLib's in the poll; poll passes over
// one of -1.
constexpr int kConsoleDescriptors = 2;

int EarlierTimeout(int glibTimeout, int consoleTimeout)
{
    if (glibTimeout < 0) {
        return consoleTimeout;
    }
    return consoleTimeout < 0 || glibTimeout < consoleTimeout ? glibTimeout : consoleTimeout;
}

void WaitForConsole(const ConsoleWatch& console)
{
    struct pollfd watched[kConsoleDescriptors] = {{console.keys, POLLIN, 0},
                                                  {console.continued, POLLIN, 0}};
    // With neither, a run with no console and no toolkit: nothing could end it.
    if (console.keys >= 0 || console.continued >= 0 || console.milliseconds >= 0) {
        poll(watched, kConsoleDescriptors, console.milliseconds);
    }
}

// The turn that g_main_context_iteration takes, taken step by step so that the
// console's descriptors join those it polls. They are not GLib's to check: a key
// only ends the wait, and the program's loop takes it with _kbhit.
void TakeOneTurn(GMainContext* context, const ConsoleWatch& console)
{
    static std::vector<GPollFD> descriptors(16);
    gint maxPriority = 0;
    g_main_context_prepare(context, &maxPriority);
    gint timeout = 0;
    gint count;
    while ((count = g_main_context_query(context, maxPriority, &timeout, descriptors.data(),
                                         static_cast<gint>(descriptors.size()) -
                                             kConsoleDescriptors)) >
           static_cast<gint>(descriptors.size()) - kConsoleDescriptors) {
        descriptors.resize(count + kConsoleDescriptors);
    }
    descriptors[count] = {console.keys, G_IO_IN, 0};
    descriptors[count + 1] = {console.continued, G_IO_IN, 0};
    g_poll(descriptors.data(), static_cast<guint>(count + kConsoleDescriptors),
           EarlierTimeout(timeout, console.milliseconds));
    if (g_main_context_check(context, maxPriority, descriptors.data(), count)) {
        g_main_context_dispatch(context);
    }
}

}  // namespace

void BackendWaitForInput()
{
    const ConsoleWatch console = WatchConsole();
    if (console.keyWaiting) {
        return;
    }
    GMainContext* context = g_main_context_default();
    if (!EnsureGtk() || !g_main_context_acquire(context)) {
        WaitForConsole(console);
    } else {
        TakeOneTurn(context, console);
        g_main_context_release(context);
    }
    EndConsoleWatch();
}
