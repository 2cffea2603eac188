// Text of a code page as UTF-16, for the entry points that take it.
#pragma once

#include <stddef.h>
#include <windows.h>

#include <string>

// length bytes of text, in codePage, as UTF-16 units; empty where the code page
// cannot read them.
std::wstring Widen(const char* text, size_t length, UINT codePage);
