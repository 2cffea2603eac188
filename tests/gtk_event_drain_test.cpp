// The GTK backend's event drain, against GLib's real main loop: a source that
// stays ready must not keep the program's one thread from its console poll.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include "platform/gtk/gtk_event_drain.h"

namespace {

// An unbounded drain would run the source this often before it gives up.
constexpr int kRunsUntilTheSourceGivesUp = 100000;

gboolean StayReady(gpointer runs)
{
    int& count = *static_cast<int*>(runs);
    return ++count < kRunsUntilTheSourceGivesUp ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

TEST(GtkEventDrain, ReturnsWhileASourceStaysReady)
{
    int runs = 0;
    const guint source = g_idle_add(StayReady, &runs);
    DrainGtkEvents();
    EXPECT_GE(runs, 1) << "the drain runs what is ready";
    EXPECT_LT(runs, 1000) << "and returns though it stays ready";
    if (runs < kRunsUntilTheSourceGivesUp) {
        g_source_remove(source);
    }
}

}  // namespace
