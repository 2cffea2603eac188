// The runtime itself keeps the descriptor of a missing standard handle taken,
// so no file opened later gets it, and a write to it fails, which the stream's
// error state shows at the end: there is nothing to prepare.
#include "platform/standard_streams.h"

void PrepareStandardStreams() {}

int StandardOutputClosedAtStart()
{
    return 0;
}
