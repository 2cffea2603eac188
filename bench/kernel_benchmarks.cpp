// xorbench-kernels: the program's XorImages against the same exclusive-or at
// other widths and against the memory system's roofs, from L1-resident to
// DRAM-resident sizes, timed with the program's own counter.
//
//   xorbench-kernels [Google Benchmark flags]   every kernel at every size, the
//       program's kernel and the byte loop in turn, the loops that bound a
//       one-byte step, and the program's timed section; medians of repetitions
//   xorbench-kernels --timed-section            one run of the program's timed
//       section on the sample images' size; prints the program's count line,
//       then the first pass and a steady pass on a fresh work buffer
#include <benchmark/benchmark.h>

#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bandwidth_roofs.h"
#include "bench/core_clock.h"
#include "bench/floor_loops.h"
#include "bench/machine_context.h"
#include "bench/timed_section.h"
#include "bench/work_regions.h"
#include "bench/xor_variants.h"
#include "driver/timestamp_counter.h"

namespace {

constexpr int kRepetitions = 9;
constexpr double kMinimumSecondsPerRepetition = 0.05;
constexpr int kTimedSectionRepetitions = 50;

struct ImageShape {
    int32_t width;
    int32_t height;
};

// Images 1000 pixels wide, from one row (3.9 KiB) to 65536 rows (250 MiB),
// and the sample images, in order of size. Not 1024 pixels: regions that lie
// exactly a power of two apart can collide in the caches and slow the byte loop
// by some per cent at DRAM sizes (docs/kernel-benchmark.md).
std::vector<ImageShape> BenchmarkShapes()
{
    constexpr int32_t kRowPixels = 1000;
    std::vector<ImageShape> shapes;
    for (int32_t rows = 1; rows <= 65536; rows *= 2) {
        shapes.push_back({kRowPixels, rows});
    }
    shapes.push_back({kSampleWidth, kSampleHeight});
    std::sort(shapes.begin(), shapes.end(), [](const ImageShape& a, const ImageShape& b) {
        return XorByteCount(a.width, a.height) < XorByteCount(b.width, b.height);
    });
    return shapes;
}

// One pair of counter readings around all of a repetition's calls, as the
// program reads it once around all its passes: the readings' own cost and skew
// are then shared by many calls.
void TimeKernel(benchmark::State& state, XorKernel kernel, ImageShape shape)
{
    const size_t regionSize = XorByteCount(shape.width, shape.height);
    const XorOperands* operands = WorkRegionsFor(regionSize);
    if (operands == NULL) {
        state.SkipWithError("the work buffer cannot be allocated");
        return;
    }
    const CycleSample cycles = StartCycleSample();
    const uint64_t start = ReadTimeStampCounter();
    for (auto _ : state) {
        kernel(operands, shape.width, shape.height);
        benchmark::ClobberMemory();
    }
    const uint64_t ticks = CountElapsedTicks(start, ReadTimeStampCounter());
    const double ticksPerCycle = FinishCycleSample(cycles);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(regionSize));
    state.counters["ticks_per_byte"] = benchmark::Counter(
        static_cast<double>(ticks) / static_cast<double>(regionSize),
        benchmark::Counter::kAvgIterations);
    state.counters["cycles_per_byte"] = benchmark::Counter(
        static_cast<double>(ticks) / ticksPerCycle / static_cast<double>(regionSize),
        benchmark::Counter::kAvgIterations);
    state.counters["ticks_per_cycle"] = ticksPerCycle;
    state.counters["region_bytes"] = static_cast<double>(regionSize);
}

// The program's kernel and the byte loop, call by call in turn, each call
// between its own readings: whatever else the machine is doing then slows both
// alike, so their ratio holds on a busy machine where two separate rows, timed
// at different moments, need not. The readings' own cost (some tens of ticks a call)
// falls on both alike too.
void TimeProgramAgainstByteLoop(benchmark::State& state, ImageShape shape)
{
    const size_t regionSize = XorByteCount(shape.width, shape.height);
    const XorOperands* operands = WorkRegionsFor(regionSize);
    if (operands == NULL) {
        state.SkipWithError("the work buffer cannot be allocated");
        return;
    }
    uint64_t programTicks = 0;
    uint64_t byteLoopTicks = 0;
    const CycleSample cycles = StartCycleSample();
    for (auto _ : state) {
        const uint64_t start = ReadTimeStampCounter();
        XorImages(operands, shape.width, shape.height);
        const uint64_t middle = ReadTimeStampCounter();
        XorByteLoop(operands, shape.width, shape.height);
        const uint64_t end = ReadTimeStampCounter();
        programTicks += CountElapsedTicks(start, middle);
        byteLoopTicks += CountElapsedTicks(middle, end);
    }
    const double ticksPerCycle = FinishCycleSample(cycles);
    const double bytes = static_cast<double>(regionSize);
    state.counters["program_ticks_per_byte"] = benchmark::Counter(
        static_cast<double>(programTicks) / bytes, benchmark::Counter::kAvgIterations);
    state.counters["byte_loop_ticks_per_byte"] = benchmark::Counter(
        static_cast<double>(byteLoopTicks) / bytes, benchmark::Counter::kAvgIterations);
    state.counters["program_cycles_per_byte"] = benchmark::Counter(
        static_cast<double>(programTicks) / ticksPerCycle / bytes,
        benchmark::Counter::kAvgIterations);
    state.counters["byte_loop_cycles_per_byte"] = benchmark::Counter(
        static_cast<double>(byteLoopTicks) / ticksPerCycle / bytes,
        benchmark::Counter::kAvgIterations);
    // What the rows cost the kernel beyond the byte loop's one long run.
    const double extraTicks = static_cast<double>(programTicks) - static_cast<double>(byteLoopTicks);
    state.counters["extra_cycles_per_row"] = benchmark::Counter(
        extraTicks / ticksPerCycle / shape.height, benchmark::Counter::kAvgIterations);
    state.counters["program_over_byte_loop"] =
        static_cast<double>(programTicks) / static_cast<double>(byteLoopTicks);
    state.counters["ticks_per_cycle"] = ticksPerCycle;
    state.counters["region_bytes"] = bytes;
}

std::string RowName(const char* kernel, ImageShape shape)
{
    return std::string(kernel) + "/" + std::to_string(XorByteCount(shape.width, shape.height));
}

void RegisterKernel(const KernelVariant& kernel, ImageShape shape)
{
    if (kernel.isSupported != NULL && !kernel.isSupported()) {
        return;
    }
    benchmark::RegisterBenchmark(RowName(kernel.name, shape).c_str(), TimeKernel, kernel.run, shape)
        ->Repetitions(kRepetitions)
        ->MinTime(kMinimumSecondsPerRepetition)
        ->UseRealTime()
        ->ReportAggregatesOnly(true);
}

void RegisterPair(ImageShape shape)
{
    benchmark::RegisterBenchmark(RowName("XorImages:byte_loop", shape).c_str(),
                                 TimeProgramAgainstByteLoop, shape)
        ->Repetitions(kRepetitions)
        ->MinTime(kMinimumSecondsPerRepetition)
        ->UseRealTime()
        ->ReportAggregatesOnly(true);
}

// Size by size, every kernel at each (run-benchmarks has the repetitions run
// in random order, so that a spell of load elsewhere on the machine falls on a
// few repetitions of many rows rather than on every repetition of one).
void RegisterKernelRows()
{
    const KernelVariant program = {"XorImages", XorImages, NULL};
    for (const ImageShape& shape : BenchmarkShapes()) {
        RegisterKernel(program, shape);
        for (size_t i = 0; i < kAlternativeKernelCount; ++i) {
            RegisterKernel(kAlternativeKernels[i], shape);
        }
        for (size_t i = 0; i < kBandwidthRoofCount; ++i) {
            RegisterKernel(kBandwidthRoofs[i], shape);
        }
        RegisterPair(shape);
    }
}

// The floor loops, timed as the kernels are, each over 8192 one-byte steps a
// call: regions that stay in L1, so that nothing but the step itself bounds
// them. The rows' names begin "floor_".
constexpr ImageShape kFloorShape = {2048, 1};  // 8192 bytes

void IndexSteps(const XorOperands*, int32_t width, int32_t height)
{
    RunIndexSteps(XorByteCount(width, height));
}

void ByteStores(const XorOperands* operands, int32_t width, int32_t height)
{
    RunByteStores(operands->dst, XorByteCount(width, height));
}

void ByteLoads(const XorOperands* operands, int32_t width, int32_t height)
{
    RunByteLoads(operands->srcA, operands->srcB, XorByteCount(width, height));
}

void TakenBranches(const XorOperands*, int32_t width, int32_t height)
{
    RunTakenBranches(XorByteCount(width, height));
}

const KernelVariant kFloorLoops[] = {
    {"floor_index_step", IndexSteps, NULL},
    {"floor_byte_store", ByteStores, NULL},
    {"floor_byte_loads", ByteLoads, NULL},
    {"floor_taken_branch", TakenBranches, NULL},
};

void RegisterFloorLoops()
{
    for (const KernelVariant& loop : kFloorLoops) {
        RegisterKernel(loop, kFloorShape);
    }
}

// One run of the timed section a repetition, each on a fresh work buffer.
void TimeProgramSectionOnce(benchmark::State& state)
{
    uint64_t count = 0;
    for (auto _ : state) {
        if (!TimeProgramSection(kSampleWidth, kSampleHeight, &count)) {
            state.SkipWithError("the work buffer cannot be allocated");
            return;
        }
    }
    const double bytesPerPass = static_cast<double>(XorByteCount(kSampleWidth, kSampleHeight));
    state.counters["counter"] = static_cast<double>(count);
    state.counters["ticks_per_byte"] = static_cast<double>(count) / (kPassCount * bytesPerPass);
}

double Smallest(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

double Largest(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

void RegisterTimedSection()
{
    benchmark::RegisterBenchmark("program_timed_section", TimeProgramSectionOnce)
        ->Iterations(1)
        ->Repetitions(kTimedSectionRepetitions)
        ->ComputeStatistics("min", Smallest)
        ->ComputeStatistics("max", Largest)
        ->UseRealTime()
        ->ReportAggregatesOnly(true);
}

const char* CompilerDescription()
{
#if defined(__clang__)
    return "clang " __clang_version__;
#elif defined(__GNUC__)
    return "GCC " __VERSION__;
#else
    return "unknown";
#endif
}

void AddMachineContext()
{
    char ticksPerSecond[32];
    snprintf(ticksPerSecond, sizeof ticksPerSecond, "%.0f", MeasureTicksPerSecond());
    benchmark::AddCustomContext("cpu", ProcessorDescription());
    benchmark::AddCustomContext("tsc_ticks_per_second", ticksPerSecond);
    benchmark::AddCustomContext("tsc_invariant", HasInvariantCounter() ? "yes" : "no");
    benchmark::AddCustomContext("avx2", CpuHasAvx2() ? "yes" : "no (its rows are skipped)");
    benchmark::AddCustomContext("cycle_source", CycleSourceName(ChooseCycleSource()));
    benchmark::AddCustomContext("compiler", CompilerDescription());
}

int PrintTimedSectionCount()
{
    uint64_t count = 0;
    if (!TimeProgramSection(kSampleWidth, kSampleHeight, &count)) {
        fprintf(stderr, "xorbench-kernels: the work buffer cannot be allocated\n");
        return 1;
    }
    printf("counter= %" PRIu64 "\n", count);
    ChooseCycleSource();
    PassCosts costs;
    if (!TimePassesApart(kSampleWidth, kSampleHeight, &costs)) {
        fprintf(stderr, "xorbench-kernels: the work buffer cannot be allocated\n");
        return 1;
    }
    printf("first_pass= %" PRIu64 " steady_pass= %" PRIu64 " byte_loop_pass= %" PRIu64
           " ticks_per_cycle= %.4f rows= %d\n",
           costs.firstPassTicks, costs.steadyPassTicks, costs.byteLoopPassTicks,
           costs.ticksPerCycle, kSampleHeight);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && strcmp(argv[1], "--timed-section") == 0) {
        return PrintTimedSectionCount();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    AddMachineContext();
    RegisterKernelRows();
    RegisterFloorLoops();
    RegisterTimedSection();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
