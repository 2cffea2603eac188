// The toolkit's log. GTK, GDK and GLib write their warnings and criticals on
// standard error, also on a run that succeeds: a home that cannot be written
// (its recent-files list and bookmarks cannot be kept), or the accessibility
// bus asking about a list the chooser is rebuilding. The program's standard
// error holds its own one line of a failure and nothing else, so the toolkit's
// records are kept off it; but for a fatal one, which comes just before the
// process aborts, and but when G_MESSAGES_DEBUG is set, as a developer sets it
// to see GLib's diagnostics.
#include "platform/gtk/toolkit_log.h"

#include <glib.h>

#include "platform/gtk/display_loss.h"

namespace {

GLogWriterOutput WriteLogRecord(GLogLevelFlags level, const GLogField* fields, gsize count,
                                gpointer)
{
    EndRunIfLogSaysDisplayLost(level, fields, count);
    if ((level & (G_LOG_FLAG_FATAL | G_LOG_LEVEL_ERROR)) != 0 ||
        g_getenv("G_MESSAGES_DEBUG") != NULL) {
        return g_log_writer_default(level, fields, count, NULL);
    }
    return G_LOG_WRITER_HANDLED;
}

}  // namespace

void TakeToolkitLog()
{
    g_log_set_writer_func(WriteLogRecord, NULL, NULL);
}
