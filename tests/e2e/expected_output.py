"""What the program prints, its own texts as Shift_JIS (code page 932) bytes, and
the status it ends with."""
import os
import re
from collections import namedtuple

import program_texts as texts
from bitmaps import dimensions
from program_texts import FAILURE_STATUS  # noqa: F401 (for the cases' scripts)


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
    before_name, after_name = texts.NAME_LINE.split("{}")
    pieces = []
    for image in images:
        pieces += [form.text(before_name), form.file_name(image),
                   form.text(after_name + texts.SIZE_LINE.format(*dimensions(image)))]
    return form.text("").join(pieces)


def complete_run_pattern(images, form=AS_WRITTEN):
    """What a run that gets as far as the result window prints, as a pattern."""
    before_count, after_count = texts.COUNT_LINE.split("{}")
    return (re.escape(loaded_lines(images, form)) + re.escape(form.text(before_count))
            + form.text("(?:0|[1-9][0-9]*)") + re.escape(form.text(after_count + texts.PROMPT)))


DISPLAY_LOST = cp932(texts.DISPLAY_LOST)
WRITE_FAILED = cp932(texts.WRITE_FAILED)
