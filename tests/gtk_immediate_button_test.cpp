// The open-file dialog's Open button on a real display: every activation, the
// way each answer but a click reaches a dialog's default button, clicks it
// before the activation returns. GTK's own button, shown beside it, is still
// only showing itself pressed by then, and is clicked a quarter of a second
// later: what kept the dialog on screen after Return.
#include <gtest/gtest.h>

#include "platform/gtk/gtk_immediate_button.h"

namespace {

void CountClick(GtkButton*, gpointer clicks)
{
    ++*static_cast<int*>(clicks);
}

struct ShownButtons {
    GtkWidget* window;
    GtkWidget* field;  // activates the window's default, as the location bar does
    GtkWidget* immediate;
    GtkWidget* plain;
    int immediateClicks;
    int plainClicks;
};

// Both buttons in a window on the screen, the immediate one its default, as
// a dialog's Open button is, and the focus in a field.
void ShowButtons(ShownButtons* shown)
{
    shown->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    shown->field = gtk_entry_new();
    gtk_entry_set_activates_default(GTK_ENTRY(shown->field), TRUE);
    shown->plain = gtk_button_new_with_mnemonic("_Cancel");
    shown->immediate = MakeImmediateButton("_Open");
    gtk_container_add(GTK_CONTAINER(box), shown->field);
    gtk_container_add(GTK_CONTAINER(box), shown->plain);
    gtk_container_add(GTK_CONTAINER(box), shown->immediate);
    gtk_container_add(GTK_CONTAINER(shown->window), box);
    shown->immediateClicks = shown->plainClicks = 0;
    g_signal_connect(shown->immediate, "clicked", G_CALLBACK(CountClick),
                     &shown->immediateClicks);
    g_signal_connect(shown->plain, "clicked", G_CALLBACK(CountClick), &shown->plainClicks);
    gtk_widget_show_all(shown->window);
    gtk_widget_grab_default(shown->immediate);
    gtk_widget_grab_focus(shown->field);
}

TEST(ImmediateButton, IsClickedByEveryActivationBeforeItReturns)
{
    ASSERT_TRUE(gtk_init_check(NULL, NULL)) << "no display";
    ShownButtons shown;
    ShowButtons(&shown);

    gtk_widget_activate(shown.plain);
    EXPECT_EQ(shown.plainClicks, 0) << "GTK's own button clicks at once too: nothing to show";

    gtk_widget_activate(shown.immediate);  // Space or Return on the button
    EXPECT_EQ(shown.immediateClicks, 1);
    gtk_widget_activate(shown.field);  // Return in the field, or a file chosen in a list
    EXPECT_EQ(shown.immediateClicks, 2);
    gtk_widget_mnemonic_activate(shown.immediate, FALSE);  // Alt+O
    EXPECT_EQ(shown.immediateClicks, 3);

    gtk_widget_destroy(shown.window);
}

}  // namespace
