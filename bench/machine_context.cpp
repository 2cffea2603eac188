/*
 * Describes the machine from /proc/cpuinfo, reopened and scanned afresh for each field, and from
 * the time-stamp counter timed against the monotonic clock. A field that is not found comes back
 * empty, which leaves a gap in the description and makes the invariance check answer no.
 */
#include "bench/machine_context.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#include "driver/timestamp_counter.h"

// The value of the first /proc/cpuinfo line whose key is `key`, or "".
static std::string CpuInfoField(const char* key)
{
    FILE* file = fopen("/proc/cpuinfo", "r");
    if (file == NULL) {
        return "";
    }
    std::string value;
    char line[4096];
    const size_t keyLength = strlen(key);
    while (value.empty() && fgets(line, sizeof line, file) != NULL) {
        const char* colon = strchr(line, ':');
        size_t end = colon == NULL ? 0 : static_cast<size_t>(colon - line);
        while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) {
            --end;
        }
        // The whole key must match: for "model" the length is 5, so the "model name" line, with
        // 10, is passed over.
        if (colon != NULL && end == keyLength && strncmp(line, key, keyLength) == 0) {
            value = colon[1] == ' ' ? colon + 2 : colon + 1;
            value.erase(value.find_last_not_of("\n") + 1);
        }
    }
    fclose(file);
    return value;
}

std::string ProcessorDescription()
{
    return CpuInfoField("model name") + " (family " + CpuInfoField("cpu family") + ", model " +
           CpuInfoField("model") + ", stepping " + CpuInfoField("stepping") + ")";
}

static double SecondsNow()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double MeasureTicksPerSecond()
{
    const timespec pause = {0, 200 * 1000 * 1000};
    const double startSeconds = SecondsNow();
    const uint64_t startTicks = ReadTimeStampCounter();
    // The sleep may overrun its 0.2 s without skewing the rate, since the ticks are divided by the
    // time measured.
    nanosleep(&pause, NULL);
    const uint64_t endTicks = ReadTimeStampCounter();
    const double endSeconds = SecondsNow();
    return static_cast<double>(CountElapsedTicks(startTicks, endTicks)) / (endSeconds - startSeconds);
}

bool HasInvariantCounter()
{
    // The added spaces let the first and last flags match as whole words too.
    const std::string flags = " " + CpuInfoField("flags") + " ";
    return flags.find(" constant_tsc ") != std::string::npos &&
           flags.find(" nonstop_tsc ") != std::string::npos;
}
