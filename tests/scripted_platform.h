// A scripted backend under the Win32 stand-in
// (platform/win32_on_posix/backend.h), in place of GTK and the terminal, so that
// the program runs in-process: dialog answers, keys and window events come from
// a script, and what it prints and paints is recorded.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/win32_on_posix/backend.h"
#include "platform/win32_on_posix/win32.h"

enum class Stream { kOut, kErr };

struct PrintedText {
    Stream stream;
    std::string bytes;
};

enum class WindowEvent { kPaint, kClose };

struct ScriptedEvent {
    int atPump;  // the number of the event pump (one per PeekMessageA) it comes at
    WindowEvent event;
};

// The program's call of GetOpenFileNameA, as it made it.
struct DialogCall {
    OPENFILENAMEA request;
    char initialFileByte;  // lpstrFile[0] on entry
};

// What the client area shows: top-down 0x00RRGGBB pixels.
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

struct Script {
    std::vector<std::string> dialogAnswers;  // "" cancels
    std::string keys;                        // console keys, available from keysAtPoll on
    int keysAtPoll = 0;                      // counted in _kbhit calls, from 0
    std::vector<ScriptedEvent> events;
    bool windowCreationFails = false;
    bool alignedAllocationFails = false;  // _aligned_malloc: the work buffer
};

struct Record {
    std::vector<PrintedText> printed;
    std::vector<DialogCall> dialogCalls;
    std::vector<FileDialogRequest> dialogsShown;  // what reached the backend's dialog
    std::vector<std::string> windowClasses;  // WM_CLASS of each window created
    std::vector<std::string> windowTitles;
    std::vector<Canvas> paints;              // each paint's client area
    int clientWidth = 0;
    int clientHeight = 0;
    int keysTaken = 0;
    int polls = 0;
    int idleWaits = 0;  // the message queue's waits for input
    bool windowDestroyed = false;
    bool gaveUp = false;  // the loop ran past the script's end without quitting
};

// Starts a fresh script: forgets every class, window message and record.
void StartScript(const Script& script);
const Record& Recorded();

// All printed bytes of one stream, in order.
std::string PrintedOn(Stream stream);
// Both streams interleaved, each piece tagged "out:" or "err:".
std::string Transcript();
