// The toolkit's log, kept off standard error.
#pragma once

// Called before the toolkit starts: GLib takes its log writer only before
// anything logs.
void TakeToolkitLog();
