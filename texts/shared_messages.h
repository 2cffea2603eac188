// The texts that more than one subsystem prints, as Shift_JIS (code page 932)
// bytes. No one subsystem owns them, so they live apart from all three: this
// file includes nothing and may be included by any of them.
#pragma once

// "エラー：メモリの確保に失敗.\n": the loader's body buffer and the driver's work
// buffer both end the run with it when the memory cannot be had.
constexpr char kAllocationFailedMessage[] = "\x83\x47\x83\x89\x81\x5B\x81\x46\x83\x81\x83\x82\x83\x8A\x82\xCC\x8A\x6D\x95\xDB\x82\xC9\x8E\xB8\x94\x73.\n";
