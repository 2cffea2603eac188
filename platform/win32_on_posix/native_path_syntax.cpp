// Paths elsewhere are the file system's bytes: only '/' separates components,
// and every byte stands for itself.
#include "platform/path_split.h"

namespace {

int NoLeadBytes(unsigned char)
{
    return 0;
}

}  // namespace

const PathSyntax& NativePathSyntax()
{
    static const PathSyntax posix = {0, NoLeadBytes};
    return posix;
}
