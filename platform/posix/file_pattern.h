// Matching a file name against an open-file dialog's filter patterns, as
// Windows matches them: patterns separated by ';', '*' standing for any run of
// bytes, '?' for any one byte, ASCII letters equal in either case. The name is
// the file system's own bytes, in whatever encoding they are: a byte above 0x7F
// matches only itself.
#pragma once

// 1 when name matches at least one of patterns, else 0.
int NameMatchesPatterns(const char* name, const char* patterns);
