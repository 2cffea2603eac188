// The program's timed section, reproduced outside the program (which needs
// two dialogs to get there): a work buffer allocated and filled as the program
// does it, then kPassCount calls of XorImages between two counter readings.
#pragma once

#include <stdint.h>

// The sample images' size (samples/make_samples.py).
constexpr int32_t kSampleWidth = 320;
constexpr int32_t kSampleHeight = 240;

// Sets *count to the count the program would print for two images of
// width × height pixels. Returns 0 when the work buffer cannot be had.
int TimeProgramSection(int32_t width, int32_t height, uint64_t* count);
