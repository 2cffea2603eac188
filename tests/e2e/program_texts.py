"""The program's own texts as they read, for the tests that run the program (the
Linux program's here and in tests/wayland/, the Windows program's in tests/wine/
and tests/package/), each of which makes of them the bytes it expects. Their
bytes in the program are pinned by tests/texts_test.cpp. {} marks a value."""

NAME_LINE = "ファイル名 = [{}]\n"
SIZE_LINE = "ビットマップサイズ= {} x {}\n"
COUNT_LINE = "counter= {}\n"
PROMPT = "Enterキーを押せば終わります..."

READ_FAILED = "エラー：ファイル読み込み.\n"
NOT_BITMAP = "エラー：BMPフォーマットでは無い.\n"
NOT_32_BIT = "エラー：32ビット ビットッマプではない.\n"
WIDTH_NOT_MULTIPLE_OF_4 = "エラー：幅が4 バイトの整数倍でない.\n"
BAD_HEADER = "エラー：ビットマップのヘッダが不正.\n"
SIZE_MISMATCH = "エラー：画像のサイズが異なります.\n"
OUT_OF_MEMORY = "エラー：メモリの確保に失敗.\n"
WRITE_FAILED = "エラー：出力の書き込みに失敗.\n"
NO_DISPLAY = "エラー：ディスプレイを開けません.\n"
DISPLAY_LOST = "エラー：ディスプレイとの接続が切れました.\n"

FAILURE_STATUS = 255  # the program's -1, as the shell sees it
