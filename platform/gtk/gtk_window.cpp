// The result window on GTK: a fixed-size top-level window whose client area is
// a drawing area of exactly the requested size, painted through WM_PAINT.
#include <stdint.h>
#include <stdlib.h>

#include "platform/gtk/gtk_event_drain.h"
#include "platform/gtk/gtk_session.h"
#include "platform/win32_on_posix/backend.h"

struct NativeWindow {
    GtkWidget* window;
};

static gboolean OnDraw(GtkWidget*, cairo_t* cairo, gpointer owner)
{
    DeliverPaint(static_cast<HWND>(owner), cairo);
    return TRUE;
}

static gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer owner)
{
    // The window's own handling decides; by default it destroys the window.
    DeliverClose(static_cast<HWND>(owner));
    return TRUE;
}

NativeWindow* BackendCreateWindow(HWND window, const NativeWindowRequest& request)
{
    if (!EnsureGtk()) {
        return NULL;
    }
    NativeWindow* native = static_cast<NativeWindow*>(calloc(1, sizeof(NativeWindow)));
    if (native == NULL) {
        return NULL;
    }
    native->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* top = GTK_WINDOW(native->window);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_window_set_wmclass(top, request.className, request.className);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_window_set_title(top, request.title);
    gtk_window_set_resizable(top, FALSE);

    GtkWidget* clientArea = gtk_drawing_area_new();
    gtk_widget_set_size_request(clientArea, request.clientWidth, request.clientHeight);
    gtk_container_add(GTK_CONTAINER(native->window), clientArea);
    g_signal_connect(clientArea, "draw", G_CALLBACK(OnDraw), window);
    g_signal_connect(native->window, "delete-event", G_CALLBACK(OnDeleteEvent), window);
    gtk_widget_show_all(native->window);
    return native;
}

void BackendDestroyWindow(NativeWindow* native)
{
    gtk_widget_destroy(native->window);
    free(native);
}

void BackendProcessPendingEvents()
{
    if (EnsureGtk()) {
        DrainGtkEvents();
    }
}

void BackendDrawPixels(HDC dc, int x, int y, const PixelRows& rows)
{
    cairo_t* cairo = static_cast<cairo_t*>(dc->target);
    // BGRX rows are cairo's RGB24 on a little-endian machine: drawn in place,
    // so cairo's stride for the width must be the rows' own 4 × width. A width
    // whose rows cairo cannot address (stride -1) draws nothing.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, rows.width);
    if (stride < 0 || static_cast<int64_t>(stride) != 4 * static_cast<int64_t>(rows.width)) {
        return;
    }
    // A bottom-up image is read from its last row in memory, the top one on
    // screen, up through a negative stride. Flipping it with a transform instead
    // sends the X server down its slow path of compositing, and a flipped copy
    // at each paint costs the client as much as the server saves.
    const unsigned char* topRow =
        rows.bottomUp ? rows.bits + static_cast<size_t>(rows.height - 1) * static_cast<size_t>(stride)
                      : rows.bits;
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        const_cast<unsigned char*>(topRow), CAIRO_FORMAT_RGB24, rows.width, rows.height,
        rows.bottomUp ? -stride : stride);
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        cairo_save(cairo);
        cairo_set_source_surface(cairo, image, x, y);
        cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cairo, x, y, rows.width, rows.height);
        cairo_fill(cairo);
        cairo_restore(cairo);
    }
    cairo_surface_destroy(image);
}
