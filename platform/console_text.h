// Printing the program's own texts. The format holds the program's Shift_JIS
// (code page 932) text and may use the runtime's "%I64u"; the arguments are
// passed on untouched. What is printed to a terminal reaches it before the call
// returns; a file or pipe gets the program's bytes unchanged. Each returns what
// printf returns: the count of what was formatted, or a negative number when
// the text could not be formatted or written.
#pragma once

#include <stdio.h>

struct OwnFileName;  // platform/own_file_name.h

// The formats are in the Microsoft runtime's dialect, so the compiler checks
// the arguments against them only where it knows that dialect: gcc for MinGW
// (ms_printf) and MSVC's code analysis. Elsewhere gcc and clang know only the
// C library's printf, which reads "%I64u" as a flag, a width and %u, so there
// the declaration carries no check.
#if defined(__MINGW32__) && defined(__GNUC__) && !defined(__clang__)
#define CONSOLE_FORMAT_CHECK __attribute__((format(ms_printf, 2, 3)))
#else
#define CONSOLE_FORMAT_CHECK
#endif
#if defined(_MSC_VER)
#include <sal.h>
#define CONSOLE_FORMAT_STRING _Printf_format_string_
#else
#define CONSOLE_FORMAT_STRING
#endif

int ConsolePrint(FILE* stream, CONSOLE_FORMAT_STRING const char* format, ...) CONSOLE_FORMAT_CHECK;

// Prints format, the program's text with one "%s", with a chosen file's name in
// its place: name, the name's bytes in the system's ANSI code page, to a file or
// a pipe; where a console shows the text as characters, the name as the file's
// own name, the last component of ownName's path.
int ConsolePrintFileName(FILE* stream, CONSOLE_FORMAT_STRING const char* format, const char* name,
                         const OwnFileName& ownName);
