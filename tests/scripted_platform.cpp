/*
 * Plays a script to the program through the backend functions and records what the program does in
 * return. A test calls StartScript, runs the program, then reads the record. In between, each
 * dialog, key poll and event pump advances its own counter, and these counters decide which
 * answer, key or event is due. Paints and closes travel back to the program through DeliverPaint
 * and DeliverClose. All state is shared by the whole file, so one script runs at a time.
 */
#include "tests/scripted_platform.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "platform/win32_on_posix/backend.h"
#include "platform/win32_on_posix/internal.h"

// The owner handle is what paints and closes are delivered to.
struct NativeWindow {
    HWND owner;
    Canvas canvas;
};

namespace {

// Past this many pumps without a quit the script has run out: the window is
// closed so that a faulty loop fails its test instead of hanging it.
constexpr int kPumpLimit = 10000;

Script script;
Record record;
size_t nextAnswer = 0;
size_t nextKey = 0;
int pumps = 0;
// The window that events go to; null before one is created and after it is destroyed.
NativeWindow* shownWindow = NULL;

}  // namespace

void StartScript(const Script& newScript)
{
    // Comes before the record is cleared, so that nothing the reset may cause is left in the new
    // record.
    ResetWin32StandIn();
    script = newScript;
    record = Record();
    nextAnswer = 0;
    nextKey = 0;
    pumps = 0;
}

// Refers to the live record, which the next StartScript overwrites.
const Record& Recorded()
{
    return record;
}

std::string PrintedOn(Stream stream)
{
    std::string all;
    for (const PrintedText& text : record.printed) {
        if (text.stream == stream) {
            all += text.bytes;
        }
    }
    return all;
}

std::string Transcript()
{
    std::string all;
    for (const PrintedText& text : record.printed) {
        all += (text.stream == Stream::kOut ? "out:" : "err:") + text.bytes;
    }
    return all;
}

// Format and name pass through unchanged, so tests can compare the recorded bytes with the
// program's own message constants.
std::string BackendConsoleFormat(FILE*, const std::string& format)
{
    return format;
}

std::string BackendConsoleName(FILE*, const std::string& name)
{
    return name;
}

int BackendWriteConsole(FILE* stream, const char* bytes, size_t size)
{
    record.printed.push_back({stream == stderr ? Stream::kErr : Stream::kOut, std::string(bytes, size)});
    return 1;
}

// The stand-in's _aligned_malloc allocates through posix_memalign, which the
// unit tests link wrapped (-Wl,--wrap), so that a script can make it say no.
extern "C" int __real_posix_memalign(void** block, size_t alignment, size_t size);

// posix_memalign returns its error code and does not set errno. The switch fails every wrapped
// call, not just a chosen one.
extern "C" int __wrap_posix_memalign(void** block, size_t alignment, size_t size)
{
    if (script.alignedAllocationFails) {
        return ENOMEM;
    }
    return __real_posix_memalign(block, alignment, size);
}

// The program's own request reaches the stand-in through here: the linker
// routes each call of GetOpenFileNameA (by its C++ name) to the wrapper.
BOOL RealGetOpenFileNameA(OPENFILENAMEA* dialog) __asm__(
    "__real__Z16GetOpenFileNameAP13OPENFILENAMEA");
extern "C" BOOL __wrap__Z16GetOpenFileNameAP13OPENFILENAMEA(OPENFILENAMEA* dialog)
{
    if (dialog != NULL) {
        // Recorded before the real call, which may write the chosen path into the buffer. The
        // copied struct holds only the pointer, so the first byte is saved separately.
        record.dialogCalls.push_back({*dialog, dialog->lpstrFile != NULL ? dialog->lpstrFile[0] : '\0'});
    }
    return RealGetOpenFileNameA(dialog);
}

std::string BackendChooseFile(const FileDialogRequest& request)
{
    record.dialogsShown.push_back(request);
    // Once the answers are used up, every further dialog counts as cancelled.
    if (nextAnswer == script.dialogAnswers.size()) {
        return std::string();
    }
    return script.dialogAnswers[nextAnswer++];
}

int BackendPollKey()
{
    // Polls count from 0: with keysAtPoll 3, the first three calls find nothing and the fourth
    // finds the key.
    const int poll = record.polls++;
    return poll >= script.keysAtPoll && nextKey < script.keys.size();
}

int BackendTakeKey()
{
    if (nextKey == script.keys.size()) {
        return -1;
    }
    ++record.keysTaken;
    // The cast keeps bytes above 0x7F positive; a signed 0xFF would look like the -1 for no key.
    return static_cast<unsigned char>(script.keys[nextKey++]);
}

NativeWindow* BackendCreateWindow(HWND window, const NativeWindowRequest& request)
{
    // Fails before anything is recorded, so a refused window leaves no class or title.
    if (script.windowCreationFails) {
        return NULL;
    }
    record.windowClasses.push_back(request.className);
    record.windowTitles.push_back(request.title);
    record.clientWidth = request.clientWidth;
    record.clientHeight = request.clientHeight;
    shownWindow = new NativeWindow{window, Canvas()};
    return shownWindow;
}

void BackendDestroyWindow(NativeWindow* native)
{
    record.windowDestroyed = true;
    if (native == shownWindow) {
        shownWindow = NULL;
    }
    delete native;
}

// The fill shows which pixels the program left undrawn. The record gets a copy, so later paints
// cannot alter it.
static void Paint(NativeWindow* native)
{
    Canvas& canvas = native->canvas;
    canvas.width = record.clientWidth;
    canvas.height = record.clientHeight;
    canvas.pixels.assign(static_cast<size_t>(canvas.width) * canvas.height, 0xDEADBEEF);
    DeliverPaint(native->owner, &canvas);
    record.paints.push_back(canvas);
}

void BackendProcessPendingEvents()
{
    // Pumps count even while there is no window, so an event due at such a pump is lost.
    const int pump = pumps++;
    if (shownWindow == NULL) {
        return;
    }
    if (pump == kPumpLimit) {
        record.gaveUp = true;
        DeliverClose(shownWindow->owner);
        return;
    }
    for (const ScriptedEvent& scripted : script.events) {
        // Events of one pump run in list order. The window is tested again each time because a
        // close earlier in the list may have destroyed it.
        if (scripted.atPump == pump && shownWindow != NULL) {
            if (scripted.event == WindowEvent::kPaint) {
                Paint(shownWindow);
            } else {
                DeliverClose(shownWindow->owner);
            }
        }
    }
}

// Returns at once: events advance by pump count, so blocking here would stall the script.
void BackendWaitForInput()
{
    ++record.idleWaits;
}

void BackendDrawPixels(HDC dc, int x, int y, const PixelRows& rows)
{
    Canvas& canvas = *static_cast<Canvas*>(dc->target);
    for (int row = 0; row < rows.height; ++row) {
        const int memoryRow = rows.bottomUp ? rows.height - 1 - row : row;
        for (int column = 0; column < rows.width; ++column) {
            const int cx = x + column;
            const int cy = y + row;
            // Clips to the client area, pixel by pixel.
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) {
                continue;
            }
            uint32_t pixel;
            // memcpy reads the pixel whatever its alignment.
            memcpy(&pixel, rows.bits + (static_cast<size_t>(memoryRow) * rows.width + column) * 4, 4);
            canvas.pixels[static_cast<size_t>(cy) * canvas.width + cx] = pixel & 0x00FFFFFFu;
        }
    }
}
