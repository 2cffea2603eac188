#include "platform/posix/console_wait.h"

#include "platform/posix/continue_notice.h"
#include "platform/posix/tty_keyboard.h"
#include "platform/win32_on_posix/backend.h"

namespace {

// A job running in the background gets no signal when a shell's fg gives it the
// terminal (bash continues only a stopped job), so only looking again can tell;
// this bounds how late its first key is read. In the foreground, or with no
// terminal, nothing is left that the wait cannot watch, and it has no limit.
constexpr int kForegroundCheckMilliseconds = 250;

}  // namespace

ConsoleWatch WatchConsole()
{
    ConsoleWatch watch;
    watch.keyWaiting = BackendPollKey();
    watch.keys = TerminalKeysDescriptor();
    watch.continued = HasTerminal() ? ContinueNoticeDescriptor() : -1;
    watch.milliseconds = HasTerminal() && watch.keys < 0 ? kForegroundCheckMilliseconds : -1;
    return watch;
}

void EndConsoleWatch()
{
    TakeContinueNotices();
}
