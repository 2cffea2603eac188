// The pastes into a window are made here rather than by GTK, so that it is
// known when each has landed: GTK's own paste reports that to no one. Each has
// the effect that GTK's own has: in an entry the text replaces the selection,
// or goes in at the cursor, which then stands after it; in a file chooser it
// opens the location bar with the text.
#include "platform/gtk/gtk_paste_order.h"

#include <string.h>

namespace {

const char kPasteOrder[] = "xorbench-paste-order";

// The state of one window, kept on its button.
struct PasteOrder {
    int pastesInFlight;
    bool clickHeld;
};

typedef void (*PutText)(GtkWidget* target, const gchar* text);

struct Paste {
    GtkWidget* target;
    GtkWidget* button;
    PutText put;
};

PasteOrder* OrderOf(GtkWidget* button)
{
    return static_cast<PasteOrder*>(g_object_get_data(G_OBJECT(button), kPasteOrder));
}

// The clipboard's answer: the text, or NULL when it holds none or its owner
// gave none in time. A held click goes on once nothing is in flight, unless
// the window has been closed meanwhile.
void LandPaste(GtkClipboard*, const gchar* text, gpointer data)
{
    Paste* paste = static_cast<Paste*>(data);
    if (text != NULL) {
        paste->put(paste->target, text);
    }
    PasteOrder* order = OrderOf(paste->button);
    if (--order->pastesInFlight == 0 && order->clickHeld) {
        order->clickHeld = false;
        if (gtk_widget_get_mapped(paste->button)) {
            gtk_button_clicked(GTK_BUTTON(paste->button));
        }
    }
    g_object_unref(paste->target);
    g_object_unref(paste->button);
    g_free(paste);
}

void RequestPaste(GtkWidget* target, GtkWidget* button, PutText put)
{
    ++OrderOf(button)->pastesInFlight;
    Paste* paste = g_new(Paste, 1);
    paste->target = GTK_WIDGET(g_object_ref(target));
    paste->button = GTK_WIDGET(g_object_ref(button));
    paste->put = put;
    gtk_clipboard_request_text(gtk_widget_get_clipboard(target, GDK_SELECTION_CLIPBOARD),
                               LandPaste, paste);
}

void PutInEntry(GtkWidget* entry, const gchar* text)
{
    gboolean firstLineOnly = FALSE;
    g_object_get(entry, "truncate-multiline", &firstLineOnly, NULL);
    const gint length = firstLineOnly ? gint(strcspn(text, "\r\n")) : -1;
    GtkEditable* editable = GTK_EDITABLE(entry);
    gtk_editable_delete_selection(editable);
    gint position = gtk_editable_get_position(editable);
    gtk_editable_insert_text(editable, text, length, &position);
    gtk_editable_set_position(editable, position);
}

// Ctrl+V, Shift+Insert, or Paste in the entry's menu.
void PasteIntoEntry(GtkEntry* entry, gpointer button)
{
    if (!gtk_editable_get_editable(GTK_EDITABLE(entry))) {
        return;  // GTK's own handler rings the bell
    }
    g_signal_stop_emission_by_name(entry, "paste-clipboard");
    RequestPaste(GTK_WIDGET(entry), GTK_WIDGET(button), PutInEntry);
}

// An entry takes a paste only once it has the focus; a file chooser makes its
// location bar only when it is asked for.
void WatchEntryPastes(GtkWindow*, GtkWidget* focus, gpointer button)
{
    if (focus == NULL || !GTK_IS_ENTRY(focus) || g_object_get_data(G_OBJECT(focus), kPasteOrder)) {
        return;
    }
    g_object_set_data(G_OBJECT(focus), kPasteOrder, button);
    g_signal_connect_object(focus, "paste-clipboard", G_CALLBACK(PasteIntoEntry), button,
                            GConnectFlags(0));
}

void PutInChooser(GtkWidget* chooser, const gchar* text)
{
    g_signal_emit_by_name(chooser, "location-popup", text);
}

// The keys of a file chooser's own paste, Ctrl+V with or without Shift, which
// reach it when the focus is elsewhere than in an entry.
gboolean PasteIntoChooser(GtkWidget* chooser, GdkEventKey* key, gpointer button)
{
    const guint modifiers = key->state & gtk_accelerator_get_default_mod_mask() & ~GDK_SHIFT_MASK;
    if (gdk_keyval_to_lower(key->keyval) != GDK_KEY_v || modifiers != GDK_CONTROL_MASK) {
        return FALSE;
    }
    RequestPaste(chooser, GTK_WIDGET(button), PutInChooser);
    return TRUE;
}

void WatchChooserPastes(GtkWidget* widget, gpointer button)
{
    if (GTK_IS_FILE_CHOOSER_WIDGET(widget)) {
        g_signal_connect_object(widget, "key-press-event", G_CALLBACK(PasteIntoChooser), button,
                                GConnectFlags(0));
    } else if (GTK_IS_CONTAINER(widget)) {
        gtk_container_forall(GTK_CONTAINER(widget), WatchChooserPastes, button);
    }
}

void HoldClickDuringPastes(GtkButton* button, gpointer)
{
    PasteOrder* order = OrderOf(GTK_WIDGET(button));
    if (order->pastesInFlight > 0) {
        order->clickHeld = true;
        g_signal_stop_emission_by_name(button, "clicked");
    }
}

}  // namespace

void HoldClicksForPastes(GtkWidget* window, GtkWidget* button)
{
    g_object_set_data_full(G_OBJECT(button), kPasteOrder, g_new0(PasteOrder, 1), g_free);
    g_signal_connect(button, "clicked", G_CALLBACK(HoldClickDuringPastes), NULL);
    g_signal_connect_object(window, "set-focus", G_CALLBACK(WatchEntryPastes), button,
                            GConnectFlags(0));
    WatchChooserPastes(window, button);
}
