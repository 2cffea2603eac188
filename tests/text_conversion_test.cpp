// The console text seen on a terminal: the runtime's 64-bit conversion, and the
// program's CP932 text in the user's charset.
#include <gtest/gtest.h>

#include "platform/posix/text_conversion.h"
#include "platform/win32_on_posix/runtime_format.h"
#include "tests/test_support.h"

namespace {

TEST(TextConversion, SpellsTheRuntimes64BitPrefixForThisRuntime)
{
    struct Case {
        const char* format;
        const char* translated;
    };
    const Case cases[] = {
        {"counter= %I64u\n", "counter= %llu\n"},
        {"%-20I64d|%I64x", "%-20lld|%llx"},
        {"100%% I64u", "100%% I64u"},
        {"%s = %d", "%s = %d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateRuntimeFormat(c.format), c.translated) << c.format;
    }
}

TEST(TextConversion, ShowsTheProgramsTextInTheTerminalsCharset)
{
    const std::string prompt = FromHex("45 6E 74 65 72 83 4C 81 5B 82 F0 89 9F 82 B9 82 CE 8F 49 82 ED 82 E8 82 DC 82 B7 2E 2E 2E");
    EXPECT_EQ(ConvertProgramText(prompt, "UTF-8"), "Enterキーを押せば終わります...");
    EXPECT_EQ(ConvertProgramText(FromHex("95 5C 8E A6"), "EUC-JP"), FromHex("C9 BD BC A8"));
    EXPECT_EQ(ConvertProgramText(prompt, "CP932"), prompt);
    EXPECT_EQ(ConvertProgramText(prompt, "Shift_JIS"), prompt);
}

TEST(TextConversion, LeavesWhatTheCharsetCannotHoldUnchanged)
{
    const std::string title = FromHex("95 5C 8E A6");
    EXPECT_EQ(ConvertProgramText("a" + title + "b", "ANSI_X3.4-1968"), "a" + title + "b");
    EXPECT_EQ(ConvertProgramText(title, "NO-SUCH-CHARSET"), title);
    // A lone lead byte at the end has no character to convert.
    EXPECT_EQ(ConvertProgramText("x\x83", "UTF-8"), "x\x83");
}

// What a toolkit is given must be UTF-8 whatever the bytes: a character that
// cannot be converted costs only itself.
TEST(TextConversion, GivesTheToolkitUtf8WithAReplacementForWhatCannotBeConverted)
{
    struct Case {
        const char* label;
        std::string cp932;
        std::string utf8;
    };
    const Case cases[] = {
        {"the window title", FromHex("95 5C 8E A6 83 45 83 42 83 93 83 68 83 45"), "表示ウィンドウ"},
        {"ASCII", "*.bmp", "*.bmp"},
        {"a lone lead byte at the end", "x\x83", "x\xEF\xBF\xBD"},
        {"an unassigned pair between two characters", FromHex("95 5C 85 40 8E A6"),
         "表\xEF\xBF\xBD示"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramTextToUtf8(c.cp932), c.utf8) << c.label;
    }
}

}  // namespace
