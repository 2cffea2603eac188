// A lost connection to the display ends the run as a failure: one line on
// standard error, status -1, the terminal restored.
#pragma once

#include <gdk/gdk.h>

// Called with the display once it is open.
void EndRunOnDisplayLoss(GdkDisplay* display);
// Under Wayland the toolkit's log tells of the loss: each of its records is
// passed here.
void EndRunIfLogSaysDisplayLost(GLogLevelFlags level, const GLogField* fields, gsize count);
