// The runtime itself keeps the descriptor of a missing standard handle taken,
// so no file opened later gets it, and a write to it fails, which the stream's
// error state shows at the end: there is nothing to prepare. What a console
// refused no stream saw, so it is asked apart.
#include "platform/standard_streams.h"

#include "platform/windows/console_write_failure.h"

void PrepareStandardStreams() {}

int OutputLostBesideStreams()
{
    return ConsoleWriteFailed() ? 1 : 0;
}
