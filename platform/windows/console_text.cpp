// Console text on Windows. A file or a pipe gets the program's code page 932
// bytes unchanged, formatted by the Microsoft runtime's own printf, whose
// "%I64u" the formats use, with the text stream's CR LF line ends and its
// ordinary buffering. A console shows text in its own code page (437 or 850 on
// a Western system), where those bytes would be other characters, so a console
// is given the text as UTF-16, converted from code page 932, which it shows
// whatever its code page; the program sets none. A print to a console, or to
// another character device, is out before the call returns, so the prompt,
// which has no line end, is visible while the program waits.

// MinGW-w64 would otherwise put its own C99 printf in place of the runtime's.
#define __USE_MINGW_ANSI_STDIO 0

#include "platform/console_text.h"

#include <io.h>
#include <stdarg.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

#include <string>

#include "platform/own_file_name.h"
#include "platform/windows/console_device.h"
#include "platform/windows/console_write_failure.h"
#include "platform/windows/wide_text.h"

namespace {

constexpr UINT kProgramCodePage = 932;

// The console that the stream writes to, or NULL for a file, a pipe or a
// device that is not a console.
HANDLE ConsoleOf(FILE* stream)
{
    const intptr_t handle = _get_osfhandle(_fileno(stream));
    if (handle == -1 || !IsConsoleHandle(reinterpret_cast<HANDLE>(handle))) {
        return NULL;
    }
    return reinterpret_cast<HANDLE>(handle);
}

// Writes text to the console with each line end as a text stream writes it.
// Returns 1 when all of it was written, 0 when the console refused it (a
// console's input, say, taken for standard output).
int ShowOnConsole(FILE* stream, HANDLE console, const std::wstring& text)
{
    std::wstring lines;
    for (const wchar_t character : text) {
        if (character == L'\n') {
            lines += L'\r';
        }
        lines += character;
    }
    // What the runtime may still hold for the stream goes first, in its order.
    if (fflush(stream) != 0) {
        return 0;
    }
    for (size_t done = 0; done < lines.size();) {
        DWORD written = 0;
        if (!WriteConsoleW(console, lines.data() + done, static_cast<DWORD>(lines.size() - done),
                           &written, NULL) || written == 0) {
            return 0;
        }
        done += written;
    }
    return 1;
}

// ShowOnConsole, with what the console refused counted for the end of the run.
int WriteConsoleText(FILE* stream, HANDLE console, const std::wstring& text)
{
    if (ShowOnConsole(stream, console, text)) {
        return 1;
    }
    NoteConsoleWriteFailed();
    return 0;
}

// The runtime's printf into a string; false when the format cannot be applied.
bool FormatText(const char* format, va_list arguments, std::string* text)
{
    va_list measured;
    va_copy(measured, arguments);
    const int length = _vscprintf(format, measured);
    va_end(measured);
    if (length < 0) {
        return false;
    }
    text->assign(length, '\0');
    return _vsnprintf(&(*text)[0], length, format, arguments) == length;
}

// The last component of a Windows path: what follows its last \ or /.
const WCHAR* LastComponent(const WCHAR* path)
{
    const WCHAR* component = path;
    for (const WCHAR* p = path; *p != L'\0'; ++p) {
        if (*p == L'\\' || *p == L'/') {
            component = p + 1;
        }
    }
    return component;
}

}  // namespace

int ConsolePrint(FILE* stream, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int written;
    const HANDLE console = ConsoleOf(stream);
    if (console != NULL) {
        std::string text;
        const bool shown = FormatText(format, arguments, &text) &&
                           WriteConsoleText(stream, console,
                                            Widen(text.data(), text.size(), kProgramCodePage));
        written = shown ? static_cast<int>(text.size()) : -1;
    } else {
        written = vfprintf(stream, format, arguments);
        if (_isatty(_fileno(stream))) {
            fflush(stream);
        }
    }
    va_end(arguments);
    return written;
}

int ConsolePrintFileName(FILE* stream, const char* format, const char* name,
                         const OwnFileName& ownName)
{
    const HANDLE console = ConsoleOf(stream);
    if (console == NULL) {
        return ConsolePrint(stream, format, name);
    }
    // The runtime's wide printf takes a wide string for "%s".
    const std::wstring wideFormat = Widen(format, strlen(format), kProgramCodePage);
    const WCHAR* ownComponent = LastComponent(ownName.path);
    const int length = _scwprintf(wideFormat.c_str(), ownComponent);
    if (length < 0) {
        return -1;
    }
    std::wstring text(length, L'\0');
    if (_snwprintf(&text[0], length, wideFormat.c_str(), ownComponent) != length) {
        return -1;
    }
    return WriteConsoleText(stream, console, text) ? length : -1;
}
