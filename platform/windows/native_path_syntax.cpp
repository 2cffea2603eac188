// Windows paths: '\' and '/' separate components, and the system's ANSI code
// page says which bytes lead a double-byte character.
#include <windows.h>

#include "platform/path_split.h"

namespace {

int IsAnsiLeadByte(unsigned char byte)
{
    return IsDBCSLeadByte(byte) ? 1 : 0;
}

}  // namespace

const PathSyntax& NativePathSyntax()
{
    static const PathSyntax windows = {1, IsAnsiLeadByte};
    return windows;
}
