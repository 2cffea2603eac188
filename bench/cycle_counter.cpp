/*
 * Keeps one perf event descriptor in a static that OpenCycleCounter fills and ReadCycleCounter
 * reads, so opening must succeed first.
 */
#include "bench/cycle_counter.h"

#include <linux/perf_event.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

static int counterFd = -1;

bool OpenCycleCounter()
{
    perf_event_attr attributes;
    memset(&attributes, 0, sizeof attributes);
    attributes.type = PERF_TYPE_HARDWARE;
    attributes.size = sizeof attributes;
    attributes.config = PERF_COUNT_HW_CPU_CYCLES;
    // The kernel's own cycles are closed to an unprivileged process.
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    counterFd = static_cast<int>(syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
    return counterFd >= 0;
}

uint64_t ReadCycleCounter()
{
    uint64_t cycles = 0;
    // A 0 at a sample's end is never above its start, so FinishCycleSample falls back to the add
    // chain.
    if (read(counterFd, &cycles, sizeof cycles) != sizeof cycles) {
        return 0;
    }
    return cycles;
}
