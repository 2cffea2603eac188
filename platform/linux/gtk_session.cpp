/*
 * Starts GTK once, keeping the outcome in a static, and converts program text to UTF-8.
 */
#include "platform/linux/gtk_session.h"

#include "platform/console_text.h"
#include "platform/linux/backend_messages.h"

int EnsureGtk()
{
    enum State { kNotStarted, kStarted, kFailed };
    static State state = kNotStarted;
    if (state == kNotStarted) {
        WatchLogForDisplayLoss();
        // Unlike gtk_init, gtk_init_check returns FALSE without a display instead of ending the
        // process.
        state = gtk_init_check(NULL, NULL) ? kStarted : kFailed;
        if (state == kFailed) {
            ConsolePrint(stderr, kNoDisplayMessage);
        } else {
            EndRunOnDisplayLoss(gdk_display_get_default());
        }
    }
    return state == kStarted;
}

gchar* ProgramTextToUtf8(const char* cp932)
{
    gchar* utf8 = g_convert(cp932, -1, "UTF-8", "CP932", NULL, NULL, NULL);
    // Text that g_convert rejects still yields a new string, with U+FFFD for bytes invalid as
    // UTF-8.
    return utf8 != NULL ? utf8 : g_utf8_make_valid(cp932, -1);
}
