/*
 * Reads the counter and subtracts the smaller reading from the larger.
 */
#include "driver/timestamp_counter.h"

#include "platform/system_crt.h"

uint64_t ReadTimeStampCounter()
{
    return __rdtsc();
}

uint64_t CountElapsedTicks(uint64_t start, uint64_t end)
{
    return end > start ? end - start : start - end;
}
