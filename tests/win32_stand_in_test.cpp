// Our Win32 stand-in's window and message rules, as the loop relies on them,
// and the program's message loop over them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/message_loop.h"
#include "platform/win32_on_posix/internal.h"
#include "platform/win32_on_posix/backend.h"
#include "tests/scripted_platform.h"

namespace {

std::vector<UINT> received;
// Zero is WM_NULL, which no test here posts, so the default never triggers the destruction.
UINT destroysItselfOn = 0;  // a message on which the procedure destroys its window

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded before DestroyWindow, because that call brings WM_DESTROY back into this procedure;
    // noted afterwards, the inner message would stand ahead of the outer one.
    received.push_back(message);
    if (message == destroysItselfOn) {
        DestroyWindow(window);
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(7);
    }
    // WM_CLOSE is left to the default handling, which destroys the window; that is how a close
    // leads to WM_DESTROY. When the procedure has just destroyed its window, this call receives a
    // handle that is already dead.
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow(UINT destroyingMessage = 0, const Script& script = Script())
{
    destroysItselfOn = destroyingMessage;
    // Has to precede the registration: MakeWindow runs many times in one process and a second
    // class of the same name is refused, so the earlier TEST must be gone by then.
    StartScript(script);
    received.clear();
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.lpszClassName = "TEST";
    EXPECT_NE(RegisterClassExA(&windowClass), 0);
    // The class was registered as "TEST" and is asked for as "test", so each window made here also
    // checks that the lookup ignores case.
    return CreateWindowExA(0, "test", "title", WS_VISIBLE | WS_SYSMENU, CW_USEDEFAULT,
                           CW_USEDEFAULT, 16, 8, NULL, NULL, GetModuleHandleA(NULL), NULL);
}

TEST(Win32StandIn, TheQuitMessageComesOnlyAfterThePostedOnes)
{
    HWND window = MakeWindow();
    ASSERT_NE(window, nullptr);
    // A posted WM_DESTROY is only a queued message: the window stays alive, and so does the
    // WM_PAINT behind it. Dispatching the first requests the quit while WM_PAINT still waits,
    // which is the order under test.
    PostMessageA(window, WM_DESTROY, 0, 0);
    PostMessageA(window, WM_PAINT, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_DESTROY));
    DispatchMessageA(&msg);  // posts the quit request
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) << "the quit message comes once";
}

TEST(Win32StandIn, PeeksWaitForInputOnlyWhenNothingIsThere)
{
    HWND window = MakeWindow();
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_PAINT, 0, 0);
    PostQuitMessage(0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(Recorded().idleWaits, 0) << "a peek that finds a message does not wait";
    EXPECT_FALSE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(Recorded().idleWaits, 1) << "an empty peek waits, so that the loop cannot spin";
}

// Memory faults here show under the sanitizers; a second WM_DESTROY shows anywhere.
TEST(Win32StandIn, AProcedureMayDestroyItsOwnWindow)
{
    // With WM_PAINT the window dies while painting, and the later close must reach nobody. With
    // WM_DESTROY the close leads to WM_DESTROY, whose handler calls DestroyWindow again; that
    // nested call must not send a second one.
    for (UINT destroyingMessage : {static_cast<UINT>(WM_PAINT), static_cast<UINT>(WM_DESTROY)}) {
        SCOPED_TRACE(destroyingMessage);
        HWND window = MakeWindow(destroyingMessage);
        ASSERT_NE(window, nullptr);
        Canvas target;
        DeliverPaint(window, &target);
        DeliverClose(window);
        const std::vector<UINT> once = {WM_PAINT, WM_CLOSE, WM_DESTROY};
        const std::vector<UINT> whilePainting = {WM_PAINT, WM_DESTROY};
        EXPECT_EQ(received, destroyingMessage == WM_PAINT ? whilePainting : once);
        EXPECT_FALSE(IsLiveWindow(window));
    }
}

TEST(Win32StandIn, ClosingDestroysTheWindowWhichThenTakesNoMessages)
{
    HWND window = MakeWindow();
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_PAINT, 0, 0);
    // Goes straight to the procedure, past the queue, so the WM_PAINT posted above is still
    // waiting when the window dies and has to be dropped with it.
    DeliverClose(window);
    EXPECT_EQ(received, (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_TRUE(Recorded().windowDestroyed);
    EXPECT_FALSE(PostMessageA(window, WM_DESTROY, 0, 0));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT)) << "the dead window's messages are gone";
}

TEST(Win32StandIn, RefusesASecondClassOfTheSameNameAndUnknownClasses)
{
    ASSERT_NE(MakeWindow(), nullptr);
    WNDCLASSEXA again = {};
    again.cbSize = sizeof again;
    again.lpfnWndProc = RecordingProc;
    // Differs from the registered "TEST" only in case, and must still count as a duplicate.
    again.lpszClassName = "Test";
    EXPECT_EQ(RegisterClassExA(&again), 0);
    EXPECT_EQ(CreateWindowExA(0, "OTHER", "", WS_VISIBLE, 0, 0, 1, 1, NULL, NULL, NULL, NULL), nullptr);
}

// The system's cursors by their numbers: the arrow, which the result window's
// class asks for, and no other.
TEST(Win32StandIn, LoadsTheArrowCursorAndNoOther)
{
    EXPECT_NE(LoadCursorA(NULL, IDC_ARROW), nullptr);
    EXPECT_NE(LoadCursorA(NULL, MAKEINTRESOURCEA(32512)), nullptr) << "IDC_ARROW is 32512";
    EXPECT_EQ(LoadCursorA(NULL, MAKEINTRESOURCEA(32513)), nullptr) << "IDC_IBEAM";
    EXPECT_EQ(LoadCursorA(GetModuleHandleA(NULL), IDC_ARROW), nullptr) << "the program has no cursor";
}

TEST(Win32StandIn, PaintingOutsideAPaintHasNoDeviceContext)
{
    HWND window = MakeWindow();
    PAINTSTRUCT paint;
    // The window exists, but no DeliverPaint is under way, and a device context is handed out only
    // during one.
    EXPECT_EQ(BeginPaint(window, &paint), nullptr);
    EXPECT_EQ(SetDIBitsToDevice(NULL, 0, 0, 1, 1, 0, 0, 0, 1, "", NULL, DIB_RGB_COLORS), 0);
}

// The dialog's rules are the stand-in's, whatever the backend: a request it
// does not take never reaches the backend, and an answer that does not fit
// the buffer with its terminator is a cancel that leaves the buffer as it was.
TEST(Win32StandIn, TheDialogRefusesBadRequestsAndAnswersThatDoNotFit)
{
    struct Case {
        const char* label;
        DWORD structSize;
        DWORD bufferSize;
        bool hasBuffer;
        std::string answer;
        BOOL result;
        size_t backendCalls;
    };
    const DWORD size400 = OPENFILENAME_SIZE_VERSION_400A;
    const Case cases[] = {
        {"fits", size400, 8, true, "/a/b.bm", 1, 1},
        {"the full record", sizeof(OPENFILENAMEA), 8, true, "/a/b.bm", 1, 1},
        {"no room for the terminator", size400, 8, true, "/a/b.bmp", 0, 1},
        {"cancelled", size400, 8, true, "", 0, 1},
        {"a record too small", size400 - 1, 8, true, "/a/b.bm", 0, 0},
        {"an empty buffer", size400, 0, true, "/a/b.bm", 0, 0},
        {"no buffer", size400, 8, false, "/a/b.bm", 0, 0},
    };
    for (const Case& c : cases) {
        Script script;
        script.dialogAnswers = {c.answer};
        StartScript(script);
        char buffer[16] = "unchanged";
        OPENFILENAMEA dialog = {};
        dialog.lStructSize = c.structSize;
        dialog.lpstrFilter = "";
        dialog.lpstrFile = c.hasBuffer ? buffer : NULL;
        dialog.nMaxFile = c.bufferSize;
        EXPECT_EQ(GetOpenFileNameA(&dialog), c.result) << c.label;
        EXPECT_EQ(Recorded().dialogsShown.size(), c.backendCalls) << c.label;
        EXPECT_STREQ(buffer, c.result ? c.answer.c_str() : "unchanged") << c.label;
    }
    EXPECT_EQ(GetOpenFileNameA(NULL), 0);
}

// The backend is handed the request as a dialog shows it: every filter of the
// list, its descriptions in UTF-8, the selected one counted from 0, the title,
// the start folder and whether only an existing file answers.
TEST(Win32StandIn, TheDialogHandsTheBackendTheRequestReadOnce)
{
    struct Case {
        const char* label;
        const char* filterList;
        DWORD filterIndex;
        const char* title;
        const char* initialDir;
        DWORD flags;
        std::vector<FileFilter> filters;
        size_t selectedFilter;
        std::string shownTitle;
        std::string startFolder;
        int mustExist;
    };
    const Case cases[] = {
        {"the program's", "BMP\x83\x74\x83\x40\x83\x43\x83\x8B(*.bmp)\0*.bmp\0", 1, NULL, NULL,
         OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, {{"BMPファイル(*.bmp)", "*.bmp"}}, 0, "", "", 1},
        {"two filters, the second shown", "A\0*.a;*.b\0\x95\x5C\0*\0", 2,
         "\x95\x5C\x8E\xA6", "/tmp", 0, {{"A", "*.a;*.b"}, {"表", "*"}}, 1, "表示", "/tmp", 0},
        {"the custom filter's index", "A\0*.a\0", 0, NULL, NULL, 0, {{"A", "*.a"}}, 0, "", "", 0},
        {"no filter", NULL, 0, NULL, NULL, 0, {}, 0, "", "", 0},
    };
    for (const Case& c : cases) {
        StartScript(Script());
        char buffer[16] = "";
        OPENFILENAMEA dialog = {};
        dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
        dialog.lpstrFilter = c.filterList;
        dialog.nFilterIndex = c.filterIndex;
        dialog.lpstrTitle = c.title;
        dialog.lpstrInitialDir = c.initialDir;
        dialog.Flags = c.flags;
        dialog.lpstrFile = buffer;
        dialog.nMaxFile = sizeof buffer;
        GetOpenFileNameA(&dialog);
        ASSERT_EQ(Recorded().dialogsShown.size(), 1u) << c.label;
        const FileDialogRequest& shown = Recorded().dialogsShown[0];
        ASSERT_EQ(shown.filters.size(), c.filters.size()) << c.label;
        for (size_t i = 0; i < c.filters.size(); ++i) {
            EXPECT_EQ(shown.filters[i].description, c.filters[i].description) << c.label;
            EXPECT_EQ(shown.filters[i].patterns, c.filters[i].patterns) << c.label;
        }
        EXPECT_EQ(shown.selectedFilter, c.selectedFilter) << c.label;
        EXPECT_EQ(shown.title, c.shownTitle) << c.label;
        EXPECT_EQ(shown.startFolder, c.startFolder) << c.label;
        EXPECT_EQ(shown.mustExist, c.mustExist) << c.label;
    }
}

// A key posts WM_DESTROY, which posts the quit request: the loop must hand each
// message it retrieves to the window once, and nothing for a poll that
// retrieved none (the message of the last retrieval is still in its record).
TEST(MessageLoop, DispatchesEachRetrievedMessageOnceAndNothingForAnEmptyPoll)
{
    Script script;
    script.keys = "x";
    script.keysAtPoll = 3;
    HWND window = MakeWindow(0, script);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_PAINT, 0, 0);
    RunMessageLoop(window);
    EXPECT_EQ(received, (std::vector<UINT>{WM_PAINT, WM_DESTROY}));
    EXPECT_GE(Recorded().idleWaits, 2) << "the loop must have polled in vain meanwhile";
    EXPECT_EQ(Recorded().keysTaken, 1);
}

}  // namespace
