#include "platform/posix/control_escapes.h"

#include <iconv.h>
#include <stdint.h>

#include <algorithm>

namespace {

constexpr size_t kLongestCharacter = 4;  // in bytes, in any charset iconv has
constexpr size_t kNotACharacter = 0;

bool IsC0OrDel(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

bool IsC1(uint32_t codePoint)
{
    return codePoint >= 0x80 && codePoint <= 0x9F;
}

void AppendEscaped(unsigned char byte, std::string* out)
{
    static const char kLetters[] = "abtnvfr";  // for 0x07 to 0x0D
    out->push_back('\\');
    if (byte >= 0x07 && byte <= 0x0D) {
        out->push_back(kLetters[byte - 0x07]);
    } else if (byte == '\\') {
        out->push_back('\\');
    } else {
        out->push_back(static_cast<char>('0' + (byte >> 6)));
        out->push_back(static_cast<char>('0' + ((byte >> 3) & 7)));
        out->push_back(static_cast<char>('0' + (byte & 7)));
    }
}

// The length of the one character at text[start] in charset, with its code
// point; kNotACharacter when no whole character starts there.
size_t DecodeCharacter(iconv_t decoder, const std::string& text, size_t start,
                       uint32_t* codePoint)
{
    if (decoder == reinterpret_cast<iconv_t>(-1)) {
        return kNotACharacter;  // a charset iconv does not know
    }
    const size_t longest = std::min(kLongestCharacter, text.size() - start);
    for (size_t length = 1; length <= longest; ++length) {
        unsigned char decoded[4 * kLongestCharacter];
        char* in = const_cast<char*>(text.data() + start);
        char* out = reinterpret_cast<char*>(decoded);
        size_t inLeft = length;
        size_t outLeft = sizeof decoded;
        iconv(decoder, NULL, NULL, NULL, NULL);
        if (iconv(decoder, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) &&
            sizeof decoded - outLeft == 4) {
            *codePoint = decoded[0] | decoded[1] << 8 | decoded[2] << 16 |
                         static_cast<uint32_t>(decoded[3]) << 24;
            return length;
        }
    }
    return kNotACharacter;
}

}  // namespace

std::string EscapeControlCharacters(const std::string& text, const char* charset)
{
    iconv_t decoder = iconv_open("UTF-32LE", charset);
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        // Terminals act on C0 bytes wherever they come, so ASCII needs no decoding.
        uint32_t codePoint = byte;
        const size_t decoded = byte < 0x80 ? 1 : DecodeCharacter(decoder, text, i, &codePoint);
        const size_t length = decoded == kNotACharacter ? 1 : decoded;
        if (IsC0OrDel(byte) || byte == '\\' || (decoded != kNotACharacter && IsC1(codePoint))) {
            for (size_t k = 0; k < length; ++k) {
                AppendEscaped(static_cast<unsigned char>(text[i + k]), &out);
            }
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    if (decoder != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(decoder);
    }
    return out;
}
