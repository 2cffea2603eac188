// Which chosen paths Win32's path rules would turn into another file's, and the
// form that opens them as they are.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/windows/verbatim_path.h"

namespace {

struct TrailingCase {
    const WCHAR* path;
    // True if a component anywhere in the path ends in a dot or space, so a folder such as `d.`
    // counts as much as the file name.
    bool changedByPathRules;
};

TEST(VerbatimPath, FindsComponentsEndingInDotOrSpace)
{
    // The names `.` and `..` are navigation and give false, but `...` is an ordinary name ending
    // in a dot and gives true. Dots and spaces inside a name, as in `.x` or `x .bmp`, don't count.
    const TrailingCase cases[] = {
        {L"C:\\d\\x.bmp.", true},
        {L"C:\\d\\x.bmp ", true},
        {L"C:\\d\\x.bmp..", true},
        {L"C:\\d.\\x.bmp", true},
        {L"C:\\d \\x.bmp", true},
        {L"C:/d./x.bmp", true},
        {L"C:\\d\\x.bmp", false},
        {L"C:\\d\\.x", false},
        {L"C:\\d\\x .bmp", false},
        {L"C:\\d.e\\x.bmp", false},
        {L"C:\\d\\..\\x.bmp", false},
        {L"C:\\d\\.\\x.bmp", false},
        {L"C:\\d\\...\\x.bmp", true},
    };
    for (const TrailingCase& c : cases) {
        EXPECT_EQ(EndsAComponentInDotOrSpace(c.path), c.changedByPathRules)
            << "case " << (&c - cases);
    }
}

struct VerbatimCase {
    const WCHAR* path;
    const WCHAR* verbatim;
};

TEST(VerbatimPath, GivesTheFormPassedOnAsItIs)
{
    // Behind `\\?\` Win32 no longer turns `/` into `\`, so the expected forms have only
    // backslashes. A share's two leading separators give way to `\\?\UNC\`, and a path already
    // prefixed gains no second prefix.
    const VerbatimCase cases[] = {
        {L"C:\\d\\x.bmp.", L"\\\\?\\C:\\d\\x.bmp."},
        {L"C:/d/x.bmp ", L"\\\\?\\C:\\d\\x.bmp "},
        {L"\\\\server\\share\\x.bmp.", L"\\\\?\\UNC\\server\\share\\x.bmp."},
        {L"//server/share/x.bmp.", L"\\\\?\\UNC\\server\\share\\x.bmp."},
        {L"\\\\?\\C:\\d\\x.bmp.", L"\\\\?\\C:\\d\\x.bmp."},
    };
    for (const VerbatimCase& c : cases) {
        // A failure prints no path, only the row's index from zero: case 2 is the first share.
        EXPECT_TRUE(VerbatimPath(c.path) == c.verbatim) << "case " << (&c - cases);
    }
}

}  // namespace
