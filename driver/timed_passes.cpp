/*
 * Every pass starts from the same operands and recomputes the same bytes, so the result equals a
 * single pass's.
 */
#include "driver/timed_passes.h"

#include "driver/timestamp_counter.h"

uint64_t TimeXorPasses(const XorOperands* operands, int32_t width, int32_t rows)
{
    const uint64_t start = ReadTimeStampCounter();
    for (int pass = 0; pass < kPassCount; ++pass) {
        XorImages(operands, width, rows);
    }
    const uint64_t end = ReadTimeStampCounter();
    return CountElapsedTicks(start, end);
}
