#include "platform/standard_streams.h"

#include <stdio.h>

#ifndef _WIN32
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace {

bool standardOutputClosed = false;

}  // namespace

#ifdef _WIN32
// The runtime itself keeps the descriptor of a missing standard handle taken, so
// no file opened later gets it, and a write to it fails, which the stream's
// error state shows at the end.
void PrepareStandardStreams() {}
#else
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
#endif

int AllOutputWritten()
{
    // Both streams are written out, whatever became of the first.
    const bool outputWritten = fflush(stdout) == 0 && !ferror(stdout);
    const bool errorsWritten = fflush(stderr) == 0 && !ferror(stderr);
    return outputWritten && errorsWritten && !standardOutputClosed;
}
