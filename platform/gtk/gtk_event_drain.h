// Running what the toolkit has ready, in bounded measure.
#pragma once

// Runs the toolkit's pending events, at most a fixed number of them, and returns
// without waiting for more.
void DrainGtkEvents();
