// The runtime itself keeps the descriptor of a missing standard handle taken,
// so no file opened later gets it, and a write to it fails, which the stream's
// error state shows at the end: there is nothing to prepare. What a console
// refused is noted apart, as no stream saw it.
#include "platform/standard_streams.h"

#include "platform/windows/console_write_failure.h"

namespace {

bool consoleWriteFailed = false;

}  // namespace

void PrepareStandardStreams() {}

void NoteConsoleWriteFailed()
{
    consoleWriteFailed = true;
}

int OutputLostBesideStreams()
{
    return consoleWriteFailed ? 1 : 0;
}
