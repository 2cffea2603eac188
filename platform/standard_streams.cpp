#include "platform/standard_streams.h"

#include <stdio.h>

int AllOutputWritten()
{
    // Both streams are written out, whatever became of the first.
    const bool outputWritten = fflush(stdout) == 0 && !ferror(stdout);
    const bool errorsWritten = fflush(stderr) == 0 && !ferror(stderr);
    return outputWritten && errorsWritten && !OutputLostBesideStreams();
}
