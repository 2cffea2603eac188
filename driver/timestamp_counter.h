// The processor's time-stamp counter.
#pragma once

#include <stdint.h>

// A bare RDTSC, with no serialising instruction around it. A function of its
// own, so the compiler cannot move the timed calls across it.
uint64_t ReadTimeStampCounter();

// The distance between two readings, never a wrapped-around value.
uint64_t CountElapsedTicks(uint64_t start, uint64_t end);
