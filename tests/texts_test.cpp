// Every text of the program, pinned byte for byte as code page 932.
#include <gtest/gtest.h>

#include "bitmap/bitmap_messages.h"
#include "display/display_texts.h"
#include "driver/driver_messages.h"
#include "platform/gtk/backend_messages.h"
#include "tests/test_support.h"
#include "texts/shared_messages.h"

namespace {

// One row of the table below: a text as the program holds it, and the bytes it must have.
struct PinnedText {
    const char* name;
    // A std::string because it carries its own length: the filter row holds NUL bytes inside it,
    // and a plain C string would end at the first one, after 18 of its 26 bytes.
    std::string actual;
    // Two hex digits per byte, as FromHex reads them. Spelt this way, the expected bytes don't
    // depend on how an editor or the compiler encodes this source, and a 00 can be written like
    // any other byte.
    const char* expectedHex;
};

// Compares the raw bytes and calls no conversion, so the result is the same in any locale. A
// change to a text's wording, spacing or line end needs its row changed too.
TEST(Texts, AreTheirShiftJisBytes)
{
    // Rows built from a C string leave out its terminator, so their hex has no closing 00. The
    // filter row passes sizeof instead, which counts every byte of the array, so its hex shows
    // both NULs at the end; this works only while kDialogFilter is an array and not a pointer.
    const PinnedText texts[] = {
        {"open failed", kOpenFailedMessage,
         "83 47 83 89 81 5B 81 46 83 74 83 40 83 43 83 8B 82 CC 83 49 81 5B 83 76 83 93 82 C9 8E B8 94 73 2E 0A"},
        {"name line", kNameLineFormat, "83 74 83 40 83 43 83 8B 96 BC 20 3D 20 5B 25 73 5D 0A"},
        {"read failed", kReadFailedMessage,
         "83 47 83 89 81 5B 81 46 83 74 83 40 83 43 83 8B 93 C7 82 DD 8D 9E 82 DD 2E 0A"},
        {"not a bitmap", kNotBitmapMessage,
         "83 47 83 89 81 5B 81 46 42 4D 50 83 74 83 48 81 5B 83 7D 83 62 83 67 82 C5 82 CD 96 B3 82 A2 2E 0A"},
        {"not 32-bit", kNot32BitMessage,
         "83 47 83 89 81 5B 81 46 33 32 83 72 83 62 83 67 20 83 72 83 62 83 67 83 62 83 7D 83 76 82 C5 82 CD 82 C8 82 A2 2E 0A"},
        {"width", kWidthNotMultipleOf4Message,
         "83 47 83 89 81 5B 81 46 95 9D 82 AA 34 20 83 6F 83 43 83 67 82 CC 90 AE 90 94 94 7B 82 C5 82 C8 82 A2 2E 0A"},
        {"size line", kSizeLineFormat,
         "83 72 83 62 83 67 83 7D 83 62 83 76 83 54 83 43 83 59 3D 20 25 64 20 78 20 25 64 0A"},
        {"bad header", kBadHeaderMessage,
         "83 47 83 89 81 5B 81 46 83 72 83 62 83 67 83 7D 83 62 83 76 82 CC 83 77 83 62 83 5F 82 AA 95 73 90 B3 2E 0A"},
        {"allocation", kAllocationFailedMessage,
         "83 47 83 89 81 5B 81 46 83 81 83 82 83 8A 82 CC 8A 6D 95 DB 82 C9 8E B8 94 73 2E 0A"},
        {"size mismatch", kSizeMismatchMessage,
         "83 47 83 89 81 5B 81 46 89 E6 91 9C 82 CC 83 54 83 43 83 59 82 AA 88 D9 82 C8 82 E8 82 DC 82 B7 2E 0A"},
        {"write failed", kWriteFailedMessage,
         "83 47 83 89 81 5B 81 46 8F 6F 97 CD 82 CC 8F 91 82 AB 8D 9E 82 DD 82 C9 8E B8 94 73 2E 0A"},
        {"prompt", kPromptText,
         "45 6E 74 65 72 83 4C 81 5B 82 F0 89 9F 82 B9 82 CE 8F 49 82 ED 82 E8 82 DC 82 B7 2E 2E 2E"},
        {"window creation", kWindowCreationFailedMessage,
         "83 47 83 89 81 5B 81 46 83 45 83 42 83 93 83 68 83 45 82 CC 8D EC 90 AC 82 C9 8E B8 94 73 2E 0A"},
        {"no display", kNoDisplayMessage,
         "83 47 83 89 81 5B 81 46 83 66 83 42 83 58 83 76 83 8C 83 43 82 F0 8A 4A 82 AF 82 DC 82 B9 82 F1 2E 0A"},
        {"display lost", kDisplayLostMessage,
         "83 47 83 89 81 5B 81 46 83 66 83 42 83 58 83 76 83 8C 83 43 82 C6 82 CC 90 DA 91 B1 82 AA 90 D8 82 EA 82 DC 82 B5 82 BD 2E 0A"},
        {"window title", kResultWindowTitle, "95 5C 8E A6 83 45 83 42 83 93 83 68 83 45"},
        {"window class", kResultWindowClass, "54 45 53 54"},
        {"count line", kCounterFormat, "63 6F 75 6E 74 65 72 3D 20 25 49 36 34 75 0A"},
        {"filter", std::string(kDialogFilter, sizeof kDialogFilter),
         "42 4D 50 83 74 83 40 83 43 83 8B 28 2A 2E 62 6D 70 29 00 2A 2E 62 6D 70 00 00"},
    };
    for (const PinnedText& text : texts) {
        // EXPECT lets the remaining rows run after a mismatch, and the name tells which text
        // differs.
        EXPECT_EQ(text.actual, FromHex(text.expectedHex)) << text.name;
    }
}

}  // namespace
