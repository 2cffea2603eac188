"""What the program prints, its own texts as Shift_JIS (code page 932) bytes, and
the status it ends with."""
import os
import re
from collections import namedtuple

from bitmaps import dimensions


def cp932(text):
    return text.encode("cp932")


# Two forms of what the program prints: the bytes it writes (its own text in code
# page 932, a file name as the file system spells it), and the text that a UTF-8
# terminal shows.
Form = namedtuple("Form", "text file_name")
AS_WRITTEN = Form(text=cp932, file_name=lambda path: os.fsencode(path.name))
AS_SHOWN_IN_UTF8 = Form(text=str, file_name=lambda path: path.name)


def loaded_lines(images, form=AS_WRITTEN):
    """The name and size lines that loading images prints."""
    pieces = []
    for image in images:
        width, height = dimensions(image)
        pieces += [form.text("ファイル名 = ["), form.file_name(image),
                   form.text(f"]\nビットマップサイズ= {width} x {height}\n")]
    return form.text("").join(pieces)


def complete_run_pattern(images, form=AS_WRITTEN):
    """What a run that gets as far as the result window prints, as a pattern."""
    return (re.escape(loaded_lines(images, form)) + form.text(r"counter= (?:0|[1-9][0-9]*)\n")
            + re.escape(form.text("Enterキーを押せば終わります...")))


FAILURE_STATUS = 255  # the program's -1
DISPLAY_LOST = cp932("エラー：ディスプレイとの接続が切れました.\n")
WRITE_FAILED = cp932("エラー：出力の書き込みに失敗.\n")
