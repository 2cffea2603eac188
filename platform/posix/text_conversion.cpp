#include "platform/posix/text_conversion.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <string.h>
#include <strings.h>

#include "platform/posix/cp932.h"

namespace {

const char kDefaultCharset[] = "ANSI_X3.4-1968";

// Converts one character of length bytes; false when charset has no such character.
bool ConvertCharacter(iconv_t converter, const char* in, size_t length, std::string* out)
{
    char buffer[16];
    char* inPtr = const_cast<char*>(in);
    char* outPtr = buffer;
    size_t inLeft = length;
    size_t outLeft = sizeof buffer;
    iconv(converter, NULL, NULL, NULL, NULL);
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
        iconv(converter, NULL, NULL, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
        return false;
    }
    out->append(buffer, static_cast<size_t>(outPtr - buffer));
    return true;
}

// Character by character, so that one that cannot be converted costs only
// itself: it goes out as unconvertible, or as its own bytes when that is null.
std::string ConvertEachCharacter(const std::string& cp932, const char* charset,
                                 const char* unconvertible)
{
    // With no converter every character that is not ASCII is unconvertible, so
    // that UTF-8 asked for is still UTF-8.
    iconv_t converter = iconv_open(charset, "CP932");
    const bool converts = converter != reinterpret_cast<iconv_t>(-1);
    std::string out;
    for (size_t i = 0; i < cp932.size();) {
        const bool pair = IsCp932LeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size();
        const size_t length = pair ? 2 : 1;
        if (static_cast<unsigned char>(cp932[i]) < 0x80) {
            out.append(cp932, i, length);
        } else if (!converts || !ConvertCharacter(converter, cp932.data() + i, length, &out)) {
            unconvertible != NULL ? out.append(unconvertible) : out.append(cp932, i, length);
        }
        i += length;
    }
    if (converts) {
        iconv_close(converter);
    }
    return out;
}

}  // namespace

const char* UserCharset()
{
    static std::string charset;
    if (charset.empty()) {
        locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
        charset = user != static_cast<locale_t>(0) ? nl_langinfo_l(CODESET, user) : kDefaultCharset;
        if (user != static_cast<locale_t>(0)) {
            freelocale(user);
        }
    }
    return charset.c_str();
}

int IsCp932Charset(const char* charset)
{
    static const char* const kNames[] = {"CP932", "SHIFT_JIS", "SHIFT-JIS", "SJIS", "WINDOWS-31J",
                                         "MS_KANJI"};
    for (const char* name : kNames) {
        if (strcasecmp(charset, name) == 0) {
            return 1;
        }
    }
    return 0;
}

std::string ConvertProgramText(const std::string& cp932, const char* charset)
{
    return IsCp932Charset(charset) ? cp932 : ConvertEachCharacter(cp932, charset, NULL);
}

std::string ProgramTextToUtf8(const std::string& cp932)
{
    return ConvertEachCharacter(cp932, "UTF-8", "\xEF\xBF\xBD");
}
