// The whole run of the benchmark, from the first dialog to the end of the display.
#pragma once

constexpr int kSuccessStatus = 0;
constexpr int kFailureStatus = -1;

// Loads two bitmaps, times kPassCount exclusive-or passes over their pixels,
// prints the count, shows the result until a key or the close box ends it, and
// releases everything. Returns kSuccessStatus after the display, kFailureStatus
// after any failure.
int RunBenchmark();
