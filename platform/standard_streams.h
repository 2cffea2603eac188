// The program's standard streams as a whole: no file it opens ever takes the
// place of one, and a run whose output was lost does not end as a success.
#pragma once

// Called first, before anything opens a file: gives each standard descriptor
// that is closed the null device, so that the next file opened does not become
// the program's standard output. A closed standard output counts as output not
// written. On POSIX, a write to a pipe whose reader has gone fails with EPIPE
// (SIGPIPE ignored, as GTK has it too) and so counts as not written.
void PrepareStandardStreams();
// 1 when output was lost where the streams' own error state cannot show it: on
// POSIX a standard output that PrepareStandardStreams found closed, on Windows a
// console that refused a write. Each system defines the two (platform/windows/,
// platform/win32_on_posix/).
int OutputLostBesideStreams();

// Writes out what standard output and standard error still buffer. Returns 1
// when everything printed to them was written, 0 when anything was not (a full
// disk, a pipe with no reader, a closed standard output).
int AllOutputWritten();
