// The console as the harness sees it: nothing is shown, but each print is
// tallied, so the harness can tell that a refused load said one thing.
#pragma once

struct ConsoleTally {
    int printsToOut;
    int printsToErr;
    int malformedErrors;  // error lines not of the form "エラー：… .\n"
};

void ResetConsoleTally();
ConsoleTally CurrentConsoleTally();
