// Code page 932 (Shift_JIS as Windows has it): the one rule the program needs
// of its byte structure.
#pragma once

// 1 when byte leads a double-byte character; the byte after it is its second
// half, which may look like '\', '/' or '.' but never is one.
int IsCp932LeadByte(unsigned char byte);
