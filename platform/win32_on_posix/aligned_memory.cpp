/*
 * Aligned blocks come from posix_memalign, so plain free releases them; a bad alignment or a
 * failed allocation gives null.
 */
#include <stdlib.h>

#include "platform/win32_on_posix/crt.h"

void* _aligned_malloc(size_t size, size_t alignment)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
        return NULL;
    }
    // posix_memalign rejects less than a pointer's size: 4 becomes 8 on a 64-bit system.
    if (alignment < sizeof(void*)) {
        alignment = sizeof(void*);
    }
    void* block = NULL;
    return posix_memalign(&block, alignment, size) == 0 ? block : NULL;
}

void _aligned_free(void* block)
{
    free(block);
}
