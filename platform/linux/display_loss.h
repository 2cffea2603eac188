// A lost connection to the display ends the run as a failure: one line on
// standard error, status -1, the terminal restored.
#pragma once

#include <gdk/gdk.h>

// Called before the toolkit starts (GLib takes its log writer only before
// anything logs).
void WatchLogForDisplayLoss();
// Called with the display once it is open.
void EndRunOnDisplayLoss(GdkDisplay* display);
