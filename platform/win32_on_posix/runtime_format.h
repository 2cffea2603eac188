// The Microsoft runtime's "%I64" size prefix, on a C library without it.
#pragma once

#include <string>

// The format with every "%I64" length prefix spelled "%ll".
std::string TranslateRuntimeFormat(const char* format);
