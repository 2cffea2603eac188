// A file name's control characters as a terminal is shown them: escaped where
// they would act, every other byte as it was.
#include <gtest/gtest.h>

#include "platform/posix/control_escapes.h"
#include "tests/test_support.h"

namespace {

TEST(ControlEscapes, WritesOutEveryControlCharacterOfTheTerminalsCharset)
{
    struct Case {
        std::string name;
        const char* charset;
        std::string shown;
    };
    const Case cases[] = {
        // An escape sequence that would set the terminal's title.
        {"e\x1b]2;PWNED\x07.bmp", "UTF-8", "e\\033]2;PWNED\\a.bmp"},
        {"a\tb\nc\rd\be\vf\fg.bmp", "UTF-8", "a\\tb\\nc\\rd\\be\\vf\\fg.bmp"},
        {FromHex("01 1F 20 7E 7F"), "ANSI_X3.4-1968", "\\001\\037 ~\\177"},
        // A backslash is written out too, so that a shown name reads back to one name.
        {"a\\033.bmp", "UTF-8", "a\\\\033.bmp"},
        // U+009B, the one-character CSI, in UTF-8; U+009F and U+00A0 on either side.
        {FromHex("78 C2 9B 33 31 6D"), "UTF-8", "x\\302\\23331m"},
        {FromHex("C2 9F C2 A0 C2 80 C2 7F"), "UTF-8", "\\302\\237" + FromHex("C2 A0") + "\\302\\200" + FromHex("C2") + "\\177"},
        // The same byte is C1 in ISO-8859-1, and no character alone in UTF-8 or
        // EUC-JP, whose characters keep their bytes whole.
        {FromHex("61 9B 62"), "ISO-8859-1", "a\\233b"},
        {FromHex("61 9B 62"), "UTF-8", FromHex("61 9B 62")},
        {FromHex("C9 BD BC A8 8E B1"), "EUC-JP", FromHex("C9 BD BC A8 8E B1")},
        // Code page 932's second byte 0x5C is no backslash; in UTF-8 the same
        // bytes are no character but for that one.
        {FromHex("95 5C 8E A6"), "CP932", FromHex("95 5C 8E A6")},
        {FromHex("95 5C 8E A6"), "UTF-8", FromHex("95") + "\\\\" + FromHex("8E A6")},
        {"\x1b" + FromHex("9B"), "NO-SUCH-CHARSET", "\\033" + FromHex("9B")},
        {"", "UTF-8", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeControlCharacters(c.name, c.charset), c.shown) << c.charset << " " << c.name;
    }
}

}  // namespace
