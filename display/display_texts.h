// The result window's names, as Shift_JIS (code page 932) bytes.
#pragma once

constexpr char kResultWindowClass[] = "TEST";
// "表示ウィンドウ"
constexpr char kResultWindowTitle[] = "\x95\x5C\x8E\xA6\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45";
