// A display that goes away (the X server ended, the window killed with xkill, an
// ssh -X link dropped, the Wayland compositor ended) ends the run as any other
// failure does: one line on standard error and status -1, with what was printed
// written out and the terminal's settings restored. GDK's own handling ends the
// process with _exit(1), which skips both.
#include "platform/gtk/display_loss.h"

#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#endif
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#include <wayland-client.h>
#endif

#include "platform/console_text.h"
#include "platform/exit_status.h"
#include "platform/gtk/backend_messages.h"

namespace {

// exit() runs the handlers registered with atexit (the terminal's settings come
// back) and writes out the streams' buffers. A handler that touches the lost
// display meanwhile would come back here: that second time ends at once.
void EndRunForLostDisplay()
{
    static bool ending = false;
    if (ending) {
        _exit(kFailureStatus);
    }
    ending = true;
    ConsolePrint(stderr, kDisplayLostMessage);
    exit(kFailureStatus);
}

#ifdef GDK_WINDOWING_X11
// Xlib calls this once the connection has failed, and ends the process itself
// if it returns.
int OnXConnectionLost(Display*)
{
    EndRunForLostDisplay();
    return 0;
}
#endif

#ifdef GDK_WINDOWING_WAYLAND
GdkDisplay* watchedWayland = NULL;

bool WaylandConnectionLost(GdkDisplay* display)
{
    wl_display* connection = gdk_wayland_display_get_wl_display(display);
    struct pollfd socket = {wl_display_get_fd(connection), POLLIN, 0};
    const bool hungUp = poll(&socket, 1, 0) == 1 && (socket.revents & (POLLHUP | POLLERR)) != 0;
    return hungUp || wl_display_get_error(connection) != 0;
}

bool IsGdkMessage(GLogLevelFlags level, const GLogField* fields, gsize count)
{
    if ((level & G_LOG_LEVEL_MESSAGE) == 0) {
        return false;
    }
    for (gsize i = 0; i < count; ++i) {
        if (strcmp(fields[i].key, "GLIB_DOMAIN") == 0) {
            const char* domain = static_cast<const char*>(fields[i].value);
            return fields[i].length < 0 && strcmp(domain, "Gdk") == 0;
        }
    }
    return false;
}

#endif

}  // namespace

void EndRunOnDisplayLoss(GdkDisplay* display)
{
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_DISPLAY(display)) {
        XSetIOErrorHandler(OnXConnectionLost);
    }
#endif
#ifdef GDK_WINDOWING_WAYLAND
    if (GDK_IS_WAYLAND_DISPLAY(display)) {
        watchedWayland = display;
    }
#endif
}

// GDK's Wayland backend has no handler to replace: on a lost connection it logs
// a message and calls _exit.
void EndRunIfLogSaysDisplayLost(GLogLevelFlags level, const GLogField* fields, gsize count)
{
#ifdef GDK_WINDOWING_WAYLAND
    if (watchedWayland != NULL && IsGdkMessage(level, fields, count) &&
        WaylandConnectionLost(watchedWayland)) {
        EndRunForLostDisplay();
    }
#else
    (void)level;
    (void)fields;
    (void)count;
#endif
}
