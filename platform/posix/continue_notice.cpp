#include "platform/posix/continue_notice.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

bool watchStarted = false;
int notices[2] = {-1, -1};

// A byte is enough: any number of continues wakes the wait once. A full pipe
// already holds a notice.
void NoteContinued(int)
{
    const int interruptedErrno = errno;
    const char notice = 'c';
    (void)!write(notices[1], &notice, 1);
    errno = interruptedErrno;
}

void StartWatch()
{
    watchStarted = true;
    if (pipe2(notices, O_NONBLOCK | O_CLOEXEC) != 0) {
        notices[0] = notices[1] = -1;
        return;
    }
    struct sigaction action = {};
    action.sa_handler = NoteContinued;
    sigemptyset(&action.sa_mask);
    // A continue must not fail a write to the output or a read of a file midway.
    action.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &action, NULL);
}

}  // namespace

int ContinueNoticeDescriptor()
{
    if (!watchStarted) {
        StartWatch();
    }
    return notices[0];
}

void TakeContinueNotices()
{
    char taken[16];
    while (notices[0] >= 0 && read(notices[0], taken, sizeof taken) > 0) {
    }
}
