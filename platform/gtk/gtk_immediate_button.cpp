// GTK shows a button that the keyboard activates as pressed for a quarter of a
// second, and only then clicks it. A file chooser's default button is activated
// that way for every answer but a click on it, and once more after the chooser
// has checked a typed path in the background, so a dialog would stay on screen
// half a second after Return. This button's activation is its click. The
// dialog's own response handling, and every check the chooser makes on the
// answer, are the same as for a click.
#include "platform/gtk/gtk_immediate_button.h"

namespace {

void ClickAtOnce(GtkButton* button)
{
    gtk_button_clicked(button);
}

void InitImmediateButtonClass(gpointer buttonClass, gpointer)
{
    GTK_BUTTON_CLASS(buttonClass)->activate = ClickAtOnce;
}

GType ImmediateButtonType()
{
    static const GType type = g_type_register_static_simple(
        GTK_TYPE_BUTTON, "XorbenchImmediateButton", sizeof(GtkButtonClass),
        InitImmediateButtonClass, sizeof(GtkButton), NULL, GTypeFlags(0));
    return type;
}

}  // namespace

GtkWidget* MakeImmediateButton(const char* mnemonicLabel)
{
    // As gtk_dialog_add_button makes its buttons.
    GtkWidget* button = GTK_WIDGET(g_object_new(ImmediateButtonType(), "label", mnemonicLabel,
                                                "use-underline", TRUE, NULL));
    gtk_style_context_add_class(gtk_widget_get_style_context(button), "text-button");
    gtk_widget_set_can_default(button, TRUE);
    gtk_widget_show(button);
    return button;
}
