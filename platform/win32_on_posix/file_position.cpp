// The runtime's 64-bit seek and tell, over POSIX's off_t versions.
#define _FILE_OFFSET_BITS 64

#include <stdio.h>
#include <sys/types.h>

#include "platform/win32_on_posix/crt.h"

int _fseeki64(FILE* file, int64_t offset, int origin)
{
    return fseeko(file, static_cast<off_t>(offset), origin);
}

int64_t _ftelli64(FILE* file)
{
    return static_cast<int64_t>(ftello(file));
}
