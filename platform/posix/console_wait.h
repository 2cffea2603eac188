// What a wait for input watches of the console, so that the toolkit's wait and
// the plain one end for the same reasons: a key, or the program's coming back
// to the foreground.
#pragma once

struct ConsoleWatch {
    int keyWaiting;    // a key is there already: the wait must not block
    int keys;          // readable when a key comes; -1 while the keys are not read
    int continued;     // readable once the program has been continued; -1 for none
    int milliseconds;  // the longest the wait may last, -1 for no limit
};

// Looks at the console as the program's next poll would (the first one opens
// the terminal and takes it key by key in the foreground).
ConsoleWatch WatchConsole();
// After the wait: forgets what the watch has seen.
void EndConsoleWatch();
