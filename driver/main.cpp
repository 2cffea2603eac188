// xorbench: times 100 byte-by-byte exclusive-or passes over two 32-bit bitmaps
// and shows the combined image. Command-line arguments are ignored.
#include "driver/benchmark_run.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv, char** envp)
{
    (void)argc;
    (void)argv;
    (void)envp;
    PrepareStandardStreams();
    return CheckOutputWritten(RunBenchmark());
}
