// Small helpers the unit tests share.
#pragma once

#include <string>

// "83 47 2E 0A" -> the four bytes.
std::string FromHex(const char* hex);
