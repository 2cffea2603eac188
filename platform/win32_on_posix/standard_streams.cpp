// The standard streams on POSIX: a closed descriptor gets the null device, and
// a pipe whose reader has gone fails the write instead of ending the process.
#include "platform/standard_streams.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

bool standardOutputClosed = false;

}  // namespace

// Descriptors are handed out lowest first: with those below it open, the null
// device opened for a closed descriptor lands on that very descriptor.
void PrepareStandardStreams()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
            if (descriptor == STDOUT_FILENO) {
                standardOutputClosed = true;
            }
        }
    }
    signal(SIGPIPE, SIG_IGN);
}

int OutputLostBesideStreams()
{
    return standardOutputClosed ? 1 : 0;
}
