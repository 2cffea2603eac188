// A dialog button that acts the moment it is activated: by Return in a field
// that activates the window's default, by its mnemonic, by a file activated in
// a chooser's list, as when it is clicked.
#pragma once

#include <gtk/gtk.h>

// A new button labelled with mnemonicLabel ("_Open"), ready to be added to a
// dialog as its default (gtk_dialog_add_action_widget).
GtkWidget* MakeImmediateButton(const char* mnemonicLabel);
