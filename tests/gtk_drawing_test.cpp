// The GTK backend's drawing of pixel rows, into an off-screen cairo surface:
// rows land the right way up at the point asked for, and rows too wide for
// cairo to address draw nothing rather than a miscomputed stride.
#include <gtest/gtest.h>

#include <cairo.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "platform/win32_on_posix/backend.h"

namespace {

struct OffscreenTarget {
    cairo_surface_t* surface;
    cairo_t* cairo;
    DeviceContext dc;
};

OffscreenTarget MakeTarget(int width, int height)
{
    OffscreenTarget target;
    target.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    target.cairo = cairo_create(target.surface);
    cairo_set_source_rgb(target.cairo, 0, 0, 0);
    cairo_paint(target.cairo);
    target.dc = {NULL, target.cairo};
    return target;
}

uint32_t PixelAt(const OffscreenTarget& target, int x, int y)
{
    cairo_surface_flush(target.surface);
    const unsigned char* data = cairo_image_surface_get_data(target.surface);
    uint32_t pixel;
    memcpy(&pixel, data + y * cairo_image_surface_get_stride(target.surface) + 4 * x, 4);
    return pixel & 0x00FFFFFFu;
}

void FreeTarget(OffscreenTarget* target)
{
    cairo_destroy(target->cairo);
    cairo_surface_destroy(target->surface);
}

TEST(GtkDrawing, PutsEachRowWhereItBelongs)
{
    // Two rows of one pixel each, B, G, R, unused: the first row in memory
    // is blue, the second red.
    const unsigned char bits[] = {0xFF, 0, 0, 0, 0, 0, 0xFF, 0};
    for (int bottomUp : {0, 1}) {
        OffscreenTarget target = MakeTarget(3, 4);
        BackendDrawPixels(&target.dc, 1, 1, PixelRows{bits, 1, 2, bottomUp});
        const uint32_t top = bottomUp ? 0xFF0000u : 0x0000FFu;
        const uint32_t below = bottomUp ? 0x0000FFu : 0xFF0000u;
        EXPECT_EQ(PixelAt(target, 1, 1), top) << "bottomUp " << bottomUp;
        EXPECT_EQ(PixelAt(target, 1, 2), below) << "bottomUp " << bottomUp;
        EXPECT_EQ(PixelAt(target, 0, 1), 0u) << "bottomUp " << bottomUp;
        EXPECT_EQ(PixelAt(target, 1, 3), 0u) << "bottomUp " << bottomUp;
        FreeTarget(&target);
    }
}

TEST(GtkDrawing, RowsTooWideForCairoDrawNothing)
{
    // 4 × width passes INT_MAX for the first two; only a few bytes exist, so
    // anything that read the rows would be caught by the sanitizers.
    const unsigned char bits[16] = {0xFF, 0xFF, 0xFF, 0};
    for (int width : {1 << 29, INT32_MAX, 40000}) {
        OffscreenTarget target = MakeTarget(2, 2);
        BackendDrawPixels(&target.dc, 0, 0, PixelRows{bits, width, 1, 0});
        EXPECT_EQ(PixelAt(target, 0, 0), 0u) << width;
        FreeTarget(&target);
    }
}

}  // namespace
