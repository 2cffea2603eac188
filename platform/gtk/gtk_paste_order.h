// A dialog's answer that waits for the text pasted before it.
#pragma once

#include <gtk/gtk.h>

// GTK pastes asynchronously: Ctrl+V asks the clipboard's owner for the text and
// puts it in when the answer comes, and the keys and clicks after Ctrl+V are
// handled meanwhile. A Return right after a paste would answer with the
// dialog as it was before it. From now on the pastes into window (into its
// entries, and into a file chooser in it, which opens its location bar with
// the text) are counted, and a click on button (by Return, by its mnemonic, by
// the mouse) that comes while one is in flight is held until the last has
// landed. Call it before connecting button's other "clicked" handlers, which it
// holds back.
void HoldClicksForPastes(GtkWidget* window, GtkWidget* button);
