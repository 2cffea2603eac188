// Our own declarations of the Microsoft runtime extensions the program uses,
// for systems whose C runtime lacks them.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

// Memory aligned to a power of two; released only with _aligned_free.
void* _aligned_malloc(size_t size, size_t alignment);
void _aligned_free(void* block);

// A file's position in 64 bits, whatever the width of a long.
int _fseeki64(FILE* file, int64_t offset, int origin);
int64_t _ftelli64(FILE* file);

// The console's own keyboard (the controlling terminal), never standard input.
int _kbhit(void);
int _getch(void);
