/*
 * Steps through the path from its front, one character at a time, since the second byte of a
 * double-byte character can look like '\' or '.'. SplitFileName marks where the last component and
 * its last dot begin, and CopyPiece then copies the two pieces.
 */
#include "platform/path_split.h"

#include <string.h>

namespace {

// Length of the character starting at text: 2 for a lead byte with a partner.
size_t CharLength(const char* text, const PathSyntax& syntax)
{
    // A lead byte just before the terminator counts as one, so no walk steps past the end.
    return syntax.isLeadByte(static_cast<unsigned char>(text[0])) && text[1] != '\0' ? 2 : 1;
}

// Copies [begin, end) into a piece buffer, whole characters only.
void CopyPiece(const char* begin, const char* end, const PathSyntax& syntax,
               char piece[kPathPieceSize])
{
    size_t length = 0;
    for (const char* p = begin; p < end;) {
        const size_t charLength = CharLength(p, syntax);
        // Leaves room for the terminator: at length 254 a two-byte character is dropped whole.
        if (length + charLength >= kPathPieceSize) {
            break;
        }
        p += charLength;
        length += charLength;
    }
    memcpy(piece, begin, length);
    piece[length] = '\0';
}

}  // namespace

void SplitFileName(const char* path, const PathSyntax& syntax, char name[kPathPieceSize],
                   char extension[kPathPieceSize])
{
    const char* componentStart = path;
    const char* lastDot = NULL;
    const char* p = path;
    while (*p != '\0') {
        const size_t charLength = CharLength(p, syntax);
        if (charLength == 1) {
            if (*p == '/' || (syntax.backslashSeparates && *p == '\\')) {
                componentStart = p + 1;
                // A folder's dot does not count: "a.b/c" gives "c" and no extension.
                lastDot = NULL;
            } else if (*p == '.') {
                lastDot = p;
            }
        }
        p += charLength;
    }
    const char* nameEnd = lastDot != NULL ? lastDot : p;
    CopyPiece(componentStart, nameEnd, syntax, name);
    CopyPiece(nameEnd, p, syntax, extension);
}
