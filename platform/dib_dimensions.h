// The dimensions of a 32-bit device-independent bitmap whose rows and bytes can
// be counted: the loader accepts no others, and the drawing of a DIB draws no
// others, whatever the loader let through.
#pragma once

#include <stdint.h>

// A width above 0 and a height other than 0, of either sign (a negative height
// marks a top-down image); never INT32_MIN, whose magnitude has no 32-bit
// signed value, so that its rows cannot be counted.
inline int AreDibDimensionsCountable(int32_t biWidth, int32_t biHeight)
{
    return biWidth > 0 && biHeight != 0 && biHeight != INT32_MIN;
}
