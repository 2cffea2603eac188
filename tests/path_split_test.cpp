// The name line's split of a path, on both systems' rules.
#include <gtest/gtest.h>

#include "platform/posix/cp932.h"
#include "platform/path_split.h"

namespace {

// Windows' syntax with code page 932, the program's own code page, whatever
// the system these tests run on: '\' and '/' separate, Shift_JIS lead bytes pair.
const PathSyntax kWindowsCp932PathSyntax = {1, IsCp932LeadByte};

struct SplitCase {
    const char* path;
    const char* name;
    const char* extension;
};

void ExpectSplits(const PathSyntax& syntax, const SplitCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        char name[kPathPieceSize];
        char extension[kPathPieceSize];
        SplitFileName(cases[i].path, syntax, name, extension);
        EXPECT_STREQ(name, cases[i].name) << cases[i].path;
        EXPECT_STREQ(extension, cases[i].extension) << cases[i].path;
    }
}

// The stand-in's syntax: POSIX paths.
TEST(PathSplit, PosixSeparatesOnlyAtSlashes)
{
    const SplitCase cases[] = {
        {"/home/user/rings.bmp", "rings", ".bmp"},
        {"rings.bmp", "rings", ".bmp"},
        {"/a.dir/noext", "noext", ""},
        {"/a/two.dots.bmp", "two.dots", ".bmp"},
        {"/a/back\\slash.bmp", "back\\slash", ".bmp"},
        {"/a/.hidden", "", ".hidden"},
        {"/a/dir/", "", ""},
        {"/a/\xE8\xA1\xA8\xE7\xA4\xBA.bmp", "\xE8\xA1\xA8\xE7\xA4\xBA", ".bmp"},  // UTF-8 表示
    };
    ExpectSplits(NativePathSyntax(), cases, sizeof cases / sizeof cases[0]);
}

TEST(PathSplit, WindowsSeparatesAtBothSlashesAndPairsCp932LeadBytes)
{
    const SplitCase cases[] = {
        {"C:\\Users\\me\\rings.bmp", "rings", ".bmp"},
        {"C:/Users/me/rings.bmp", "rings", ".bmp"},
        {"C:\\mixed/way\\x.bmp", "x", ".bmp"},
        {"C:\\a.dir\\noext", "noext", ""},
        // 表 is 95 5C: its second byte is no separator.
        {"C:\\img\\\x95\x5C\x8E\xA6.bmp", "\x95\x5C\x8E\xA6", ".bmp"},
        {"C:\\\x95\x5C\\x.bmp", "x", ".bmp"},
        // A lead byte whose partner is a dot hides that dot.
        {"C:\\\x81.bmp", "\x81.bmp", ""},
        // A lead byte at the very end stands alone.
        {"C:\\ab\x81", "ab\x81", ""},
    };
    ExpectSplits(kWindowsCp932PathSyntax, cases, sizeof cases / sizeof cases[0]);
}

TEST(PathSplit, LongComponentsAreCutAtACharacterBoundary)
{
    std::string path = "C:\\" + std::string(254, 'a');
    for (int i = 0; i < 4; ++i) {
        path += "\x95\x5C";
    }
    char name[kPathPieceSize];
    char extension[kPathPieceSize];
    SplitFileName(path.c_str(), kWindowsCp932PathSyntax, name, extension);
    EXPECT_EQ(std::string(name), std::string(254, 'a'));
    EXPECT_STREQ(extension, "");
}

}  // namespace
