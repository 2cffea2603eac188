// Printing the program's own texts. The format holds the program's Shift_JIS
// (code page 932) text and may use the runtime's "%I64u"; the arguments are
// passed on untouched. What is printed to a terminal reaches it before the call
// returns; a file or pipe gets the program's bytes unchanged.
#pragma once

#include <stdio.h>

int ConsolePrint(FILE* stream, const char* format, ...);
