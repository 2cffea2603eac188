// platform/gtk/: the real backend's GTK 3 half under our Win32 stand-in, the
// open-file dialog and the result window, beside its console in
// platform/posix/. This header is what the dialog and the window share: the
// toolkit, started once.
#pragma once

#include <gtk/gtk.h>

// Starts GTK on first use. Returns 0, having printed why, when no display can
// be opened or the one opened cannot show true colour; every later call then
// returns 0 at once.
int EnsureGtk();
