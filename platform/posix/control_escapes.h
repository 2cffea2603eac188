// Showing text from outside (a file's name) on a terminal, where a control
// character would act instead of showing: an escape sequence could set the
// terminal's title, move its cursor, or type into the shell.
#pragma once

#include <string>

// The text with each control character written out as ls -b writes it: the C0
// controls, DEL and, as they decode in charset, the C1 controls (U+0080 to
// U+009F) become a backslash with a letter (\a, \b, \t, \n, \v, \f, \r) or with
// three octal digits for each of their bytes (ESC is \033), and a backslash
// itself becomes \\, so that the shown name reads back to one set of bytes.
// Every other byte stays as it is, also where it is not a character of charset.
std::string EscapeControlCharacters(const std::string& text, const char* charset);
