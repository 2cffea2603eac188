// The statuses the program ends with. The driver returns them from main; the
// platform layer, where it has to end a run itself (a lost display), ends it
// with the same.
#pragma once

constexpr int kSuccessStatus = 0;
constexpr int kFailureStatus = -1;  // after any failure: 255 where statuses are 8 bits
