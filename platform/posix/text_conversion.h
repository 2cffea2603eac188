// Showing the program's Shift_JIS (code page 932) texts on a terminal of
// another charset: the user's locale names it, iconv converts to it.
#pragma once

#include <string>

// The charset of the user's locale (from the environment), e.g. "UTF-8".
const char* UserCharset();

// 1 when text in charset needs no conversion from code page 932.
int IsCp932Charset(const char* charset);

// The CP932 text in charset. A character that cannot be converted goes out
// as its own bytes, unchanged.
std::string ConvertProgramText(const std::string& cp932, const char* charset);

// The CP932 text in UTF-8, for a toolkit that takes nothing else: a character
// that cannot be converted becomes U+FFFD, so that the rest still shows.
std::string ProgramTextToUtf8(const std::string& cp932);
