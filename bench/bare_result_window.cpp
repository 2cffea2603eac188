// A bare GTK 3 window showing a 32-bit bitmap as GTK's own examples show an
// image: its rows top-down in a cairo image surface, made once at start and
// painted as they are; until a line comes on standard input or the window is
// closed. bench/window-costs times it beside the program: the floor of an idle
// wait and of a first paint on the same display.
//
//   bare-result-window BITMAP
#include <gtk/gtk.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

cairo_surface_t* image = nullptr;

uint32_t Field(const unsigned char* bytes, int offset)
{
    uint32_t value;
    memcpy(&value, bytes + offset, 4);
    return value;
}

// Only what the benchmark gives it: BI_RGB, 32 bits, either way up.
cairo_surface_t* LoadImage(const char* path)
{
    FILE* file = fopen(path, "rb");
    unsigned char headers[54];
    if (file == nullptr || fread(headers, 1, sizeof headers, file) != sizeof headers) {
        return nullptr;
    }
    const int width = static_cast<int>(Field(headers, 18));
    const int32_t height = static_cast<int32_t>(Field(headers, 22));
    const int rows = height < 0 ? -height : height;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, rows);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    fseek(file, static_cast<long>(Field(headers, 10)), SEEK_SET);
    for (int row = 0; row < rows; ++row) {
        const int onScreen = height < 0 ? row : rows - 1 - row;
        if (fread(pixels + static_cast<size_t>(onScreen) * stride, 4, width, file) !=
            static_cast<size_t>(width)) {
            return nullptr;
        }
    }
    fclose(file);
    cairo_surface_mark_dirty(surface);
    return surface;
}

gboolean Draw(GtkWidget*, cairo_t* cairo, gpointer)
{
    cairo_set_source_surface(cairo, image, 0, 0);
    cairo_paint(cairo);
    return TRUE;
}

gboolean Quit(GIOChannel*, GIOCondition, gpointer)
{
    gtk_main_quit();
    return FALSE;
}

}  // namespace

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    if (argc != 2 || (image = LoadImage(argv[1])) == nullptr) {
        fprintf(stderr, "usage: bare-result-window BITMAP (32 bits, BI_RGB)\n");
        return 2;
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_window_set_wmclass(GTK_WINDOW(window), "bare-result-window", "TEST");
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_window_set_title(GTK_WINDOW(window), "bare");
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, cairo_image_surface_get_width(image),
                                cairo_image_surface_get_height(image));
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(area, "draw", G_CALLBACK(Draw), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    GIOChannel* input = g_io_channel_unix_new(0);
    g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), Quit, nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
