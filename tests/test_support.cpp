#include "tests/test_support.h"

#include <stdlib.h>

std::string FromHex(const char* hex)
{
    std::string bytes;
    char* end = NULL;
    for (const char* p = hex; *p != '\0'; p = end) {
        const long byte = strtol(p, &end, 16);
        if (end == p) {
            break;
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}
