// The open-file dialog's filter patterns against a file name's bytes.
#include <gtest/gtest.h>

#include "platform/posix/file_pattern.h"

namespace {

struct PatternCase {
    const char* name;
    const char* patterns;
    int matches;
};

void ExpectMatches(const PatternCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(NameMatchesPatterns(cases[i].name, cases[i].patterns), cases[i].matches)
            << '"' << cases[i].name << "\" against \"" << cases[i].patterns << '"';
    }
}

TEST(FilePattern, StarDotBmpIgnoresAsciiCaseAndLooksAtTheWholeName)
{
    const PatternCase cases[] = {
        {"rings.bmp", "*.bmp", 1},
        {"PHOTO.BMP", "*.bmp", 1},
        {"Mixed.Bmp", "*.BMP", 1},
        {".bmp", "*.bmp", 1},
        {"two.dots.bmp", "*.bmp", 1},
        {"a.bmp.bmp", "*.bmp", 1},
        {"old.bmp.txt", "*.bmp", 0},
        {"rings.bmpx", "*.bmp", 0},
        {"rings.bm", "*.bmp", 0},
        {"bmp", "*.bmp", 0},
        {"noext", "*.bmp", 0},
        {"rings_bmp", "*.bmp", 0},
    };
    ExpectMatches(cases, sizeof cases / sizeof cases[0]);
}

TEST(FilePattern, BytesOfOtherEncodingsMatchOnlyThemselves)
{
    const PatternCase cases[] = {
        // Shift_JIS 表示 (95 5C 8E A6): not UTF-8, and its 5C is no separator.
        {"\x95\x5C\x8E\xA6.bmp", "*.bmp", 1},
        {"\x95\x5C\x8E\xA6.txt", "*.bmp", 0},
        {"\x95\x5C\x8E\xA6.bmp", "\x95\x5C*", 1},
        {"\x95\x5C\x8E\xA6.bmp", "\x95\x5C\x8E\xA6.BMP", 1},
        {"\x95\x5C\x8E\xA6.bmp", "\x95\x5C\x8E\xA7.bmp", 0},
        // UTF-8 表示.BMP
        {"\xE8\xA1\xA8\xE7\xA4\xBA.BMP", "*.bmp", 1},
        // Only letters have a case: bytes that differ in 0x20 alone stay apart
        // (@ and `, [ and {, Latin-1 À and à).
        {"@.bmp", "`.bmp", 0},
        {"a[1].bmp", "a{1}.bmp", 0},
        {"\xC0.bmp", "\xE0.bmp", 0},
        // A full-width ．ｂｍｐ is no ".bmp".
        {"x\xEF\xBC\x8E\xEF\xBD\x82\xEF\xBD\x8D\xEF\xBD\x90", "*.bmp", 0},
    };
    ExpectMatches(cases, sizeof cases / sizeof cases[0]);
}

TEST(FilePattern, StarsAndQuestionMarks)
{
    const PatternCase cases[] = {
        {"anything", "*", 1},
        {"a", "?", 1},
        {"ab", "?", 0},
        {"img01.bmp", "img??.bmp", 1},
        {"img1.bmp", "img??.bmp", 0},
        {"abcabd", "*abd", 1},
        {"abcab", "a*b*c", 0},
        {"axbycz", "a*b*c*", 1},
        {"rings.bmp", "**.bmp", 1},
        {"rings.bmp", "rings.bmp*", 1},
        {"rings.bmp", "r*s.b?p", 1},
        {"rings.bmp", "rings", 0},
    };
    ExpectMatches(cases, sizeof cases / sizeof cases[0]);
}

TEST(FilePattern, ListsMatchWhenAnyPatternMatches)
{
    const PatternCase cases[] = {
        {"scan.dib", "*.bmp;*.dib", 1},
        {"scan.bmp", "*.bmp;*.dib", 1},
        {"scan.png", "*.bmp;*.dib", 0},
        // The separator is no part of a pattern.
        {"scan.bmp;x", "*.bmp;x", 0},
        {"x", "*.bmp;x", 1},
        {"scan.dib", "*.bmp;;*.dib", 1},
        {"scan.dib", "*.bmp;", 0},
        {"scan.dib", "", 0},
    };
    ExpectMatches(cases, sizeof cases / sizeof cases[0]);
}

}  // namespace
