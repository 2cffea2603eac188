// The core's own clock, against which the counter's ticks become cycles. The
// counter ticks at a fixed rate unrelated to the core's; a figure in ticks
// cannot be compared between machines, one in core cycles can.
#pragma once

#include <stdint.h>

// Dependent register adds in one run of the chain: each waits for the one
// before, so a run takes this many core cycles on any x86-64 core.
constexpr uint64_t kAddChainLength = 1000;

// Runs the add chain `repeats` times; returns the sum of its adds
// (repeats × kAddChainLength), so that a caller can see they all ran.
uint64_t RunAddChain(uint64_t repeats);

// Counter ticks per core cycle just now: the fastest of a few short runs of
// the add chain, so that a run interrupted by the system does not count.
double MeasureTicksPerCycle();

// Where a sample's cycles come from.
enum CycleSource {
    kCyclesFromAddChain,  // the add chain timed before and after the sample
    kCyclesFromPerf,      // the kernel's count of the core's cycles (perf_event_open)
};

// The readings taken at the start of a sample.
struct CycleSample {
    CycleSource source;
    uint64_t startTicks;
    uint64_t startCycles;        // perf only
    double ticksPerCycleBefore;  // add chain only
};

// Uses the perf cycle counter from now on if the system lets this process
// open one; otherwise keeps to the add chain. Returns the source in use.
CycleSource ChooseCycleSource();
const char* CycleSourceName(CycleSource source);

CycleSample StartCycleSample();

// Counter ticks per core cycle over the sample.
double FinishCycleSample(const CycleSample& sample);
