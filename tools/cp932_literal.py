#!/usr/bin/env python3
"""Prints a C++ string literal holding the Shift_JIS (code page 932) bytes of a text.

Every byte of a double-byte character is written as an escape, so the literal reads
the same in any editor; ASCII stays as it is.

    tools/cp932_literal.py 'エラー：ファイル読み込み.\n'
"""
import sys


def literal(text: str) -> str:
    out, after_escape = [], False
    for ch in text:
        encoded = ch.encode("cp932")
        if len(encoded) > 1 or encoded[0] >= 0x80:
            out.append("".join("\\x%02X" % b for b in encoded))
            after_escape = True
            continue
        if after_escape and ch in "0123456789abcdefABCDEF":
            out.append('" "')  # an escape would swallow a following hex digit
        after_escape = False
        out.append({"\n": "\\n", '"': '\\"', "\\": "\\\\"}.get(ch, ch))
    return '"' + "".join(out) + '"'


if __name__ == "__main__":
    for arg in sys.argv[1:]:
        print(literal(arg.encode().decode("unicode_escape").encode("latin-1").decode("utf-8")))
