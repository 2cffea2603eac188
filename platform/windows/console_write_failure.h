// A console is written with WriteConsoleW, around the runtime's streams, so a
// write it refuses leaves no error on the stream; it is noted here instead, and
// the end of the run counts it as output not written
// (OutputLostBesideStreams, platform/standard_streams.h).
#pragma once

void NoteConsoleWriteFailed();

// true once a console has refused a write.
bool ConsoleWriteFailed();
