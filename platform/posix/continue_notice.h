// The program's being continued (SIGCONT), as a descriptor a wait can watch: a
// job brought back to the foreground must take its terminal again at once,
// whatever the wait was watching when it was stopped.
#pragma once

// The read end of a pipe that becomes readable each time the process is
// continued; -1 when none could be made. The first call starts the watch.
int ContinueNoticeDescriptor();
// Takes the notices that came, so that the descriptor waits again.
void TakeContinueNotices();
