// platform/linux/: the real backend on Linux under our Win32 stand-in: GTK 3 for
// the open-file dialog and the result window, the controlling terminal for the
// console's keys and text. This header is what the dialog and the window share:
// the toolkit, started once.
#pragma once

#include <gtk/gtk.h>

// Starts GTK on first use. Returns 0, having printed why, when no display can
// be opened; every later call then returns 0 at once.
int EnsureGtk();

// A lost connection to the display ends the run as a failure: one line on
// standard error, status -1, the terminal restored. Called with the display
// once it is open; under Wayland the toolkit's log tells of the loss, and each
// of its records is passed to the second.
void EndRunOnDisplayLoss(GdkDisplay* display);
void EndRunIfLogSaysDisplayLost(GLogLevelFlags level, const GLogField* fields, gsize count);

// Keeps the toolkit's log records off standard error. Called before the toolkit
// starts: GLib takes its log writer only before anything logs.
void TakeToolkitLog();

// The program's code page 932 text in UTF-8, for the toolkit; g_free it.
gchar* ProgramTextToUtf8(const char* cp932);

// Runs the toolkit's pending events, at most a fixed number of them, and returns
// without waiting for more.
void DrainGtkEvents();
