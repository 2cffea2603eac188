// Running what the toolkit has ready, in bounded measure: a source that stays
// ready (an idle handler, a flood of events) must not hold the program's one
// thread, whose loop still has the console to poll.
#include "platform/gtk/gtk_event_drain.h"

#include <gtk/gtk.h>

namespace {

constexpr int kMaxIterationsPerDrain = 64;

}  // namespace

void DrainGtkEvents()
{
    for (int i = 0; i < kMaxIterationsPerDrain && gtk_events_pending(); ++i) {
        gtk_main_iteration_do(FALSE);
    }
}
