#!/usr/bin/env python3
"""The Windows program end to end under Wine, one case of the table a call:

    test_wine_runs.py CASE PROGRAM SESSION_POINTER
    test_wine_runs.py --list

PROGRAM is xorbench.exe, the cases' helpers in tests/windows/ of its build
folder; SESSION_POINTER names the prepared Wine session (see wine_session.py).
Each case gets its own X server, window manager and terminal; the program is
copied into a bare folder of the prefix's drive C: beside the case's bitmaps,
started from the shell in the terminal, and its dialogs answered by typing each
file's full path, or by choosing it with the keys in the dialog's list. A run that gets as far as the result window is
checked against the exclusive-or of its two files and ended one of the ways a
person ends it; every run's exit status, standard output and standard error are
compared byte for byte.
"""
import os
import re
import struct
import sys
from dataclasses import dataclass
from pathlib import Path

# wine_run puts the end-to-end tests' folder on the path for the three after it.
from wine_run import (CANCEL, COMMAND_PROMPT, CONSOLE_INPUT, COUNT_AND_PROMPT, FAILURE_STATUS,
                      WineRun, as_shown, as_written, expect, expect_equal, loaded_text,
                      name_text, windows_text)
from bitmaps import write_bitmap, write_blank_bitmap, xor_as_rgb
from checks import expect_redrawn_after_cover, expect_window_shows, report_case
from desktop import Desktop, wait_for
from program_texts import (BAD_HEADER, NOT_32_BIT, NOT_BITMAP, OUT_OF_MEMORY, READ_FAILED,
                           SIZE_MISMATCH, WIDTH_NOT_MULTIPLE_OF_4, WRITE_FAILED)
from screenshot import Screenshot
from wine_session import JAPANESE, WESTERN, session_folder

# How long a run of large images may take to show its window.
LARGE_RUN_SECONDS = 180


# The case's files. Two patterns that differ in every channel and run
# differently along both axes, so that a flip, a shift or a swapped channel
# shows in the exclusive-or.

def first_image(path, width=160, height=96, **options):
    write_bitmap(path, width, height, lambda x, y: (4 * x % 256, 5 * y % 256, 8 * (x ^ y) % 256),
                 **options)


def second_image(path, width=160, height=96, **options):
    write_bitmap(path, width, height,
                 lambda x, y: (x * y % 256, (255 - 3 * x) % 256, (7 * y + x) % 256), **options)


def a_pair(width=160, height=96, **options):
    def write(folder):
        first_image(folder / "a.bmp", width, height, **options)
        second_image(folder / "b.bmp", width, height, **options)
    return write


BI_BITFIELDS = 3
RGB_MASKS = struct.pack("<III", 0x00FF0000, 0x0000FF00, 0x000000FF)


def with_info_header(path, info_size):
    """Gives a 40-byte-header bitmap BI_BITFIELDS colour masks: after its header
    (info_size 40) or inside a larger one (124, a version 5 header), so that its
    pixels begin at another offset."""
    data = path.read_bytes()
    info = bytearray(data[14:54])
    struct.pack_into("<I", info, 0, info_size)
    struct.pack_into("<I", info, 16, BI_BITFIELDS)
    info += RGB_MASKS
    info += bytes(max(0, info_size - len(info)))
    pixels = data[54:]
    offset = 14 + len(info)
    path.write_bytes(struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
                     + info + pixels)


def own_headers_and_trailing_bytes(folder):
    a_pair()(folder)
    with_info_header(folder / "a.bmp", 40)
    with_info_header(folder / "b.bmp", 124)
    with open(folder / "b.bmp", "ab") as file:
        file.write(b"\xA5" * 100)  # after bfSize: never read


def kanji_named_pair(folder):
    # 表 and ソ are 0x95 0x5C and 0x83 0x5C in code page 932: second bytes that a
    # split blind to lead bytes takes for separators.
    first_image(folder / "表ソ.bmp")
    second_image(folder / "b.bmp")


def listed_among_others(folder):
    """a.bmp and B.BMP, among files of other names that sort before, between and
    after them: bitmaps of the same size, so that one listed and chosen in their
    place shows only by its name."""
    first_image(folder / "a.bmp")
    second_image(folder / "B.BMP")
    for decoy in ("0.bmp.txt", "a.bmpx", "bmp", "zz.txt"):
        first_image(folder / decoy)


def different_heights(folder):
    first_image(folder / "a.bmp", 160, 96)
    second_image(folder / "b.bmp", 160, 92)


FIELDS = {"bfType": (0, "2s"), "bfSize": (2, "<I"), "bfOffBits": (10, "<I"),
          "biSize": (14, "<I"), "biWidth": (18, "<i"), "biHeight": (22, "<i")}


def refused(name, length=None, **fields):
    """A valid 8 × 2 bitmap with header fields set to the given values, cut to
    length bytes when given."""
    def write(folder):
        path = folder / name
        first_image(path, 8, 2)
        data = bytearray(path.read_bytes())
        for field, value in fields.items():
            offset, layout = FIELDS[field]
            struct.pack_into(layout, data, offset, value)
        path.write_bytes(bytes(data[:length]))
    return write


def declaring_more_than_a_long_reaches(name):
    """A valid 8 × 2 bitmap that declares nearly 4 GiB, in a sparse file of 3 GiB:
    only a length told past what a 32-bit long holds shows the file too short
    before its declared size is allocated."""
    def write(folder):
        refused(name, bfSize=0xFFFFFFFF)(folder)
        os.truncate(folder / name, 3 << 30)
    return write


def sparse_pair(width, height):
    """Two width × height images whose pixels are a hole in the file: no room on
    the disk, and zeros to the program."""
    def write(folder):
        for name in ("a.bmp", "b.bmp"):
            write_blank_bitmap(folder / name, width, height)
    return write


def written_as(name, width, bits):
    return lambda folder: first_image(folder / name, width, 4, bits=bits)


def then(*writers):
    def write(folder):
        for writer in writers:
            writer(folder)
    return write


@dataclass(frozen=True)
class WineCase:
    files: object           # folder -> None: writes the case's files there
    answers: tuple          # the file chosen in each dialog in turn, or CANCEL
    printed: object         # folder -> what the program prints on standard output
    message: str = ""       # what standard error must hold
    way_out: str = None     # how a run that shows the result ends; None if it fails before
    uncover: bool = False   # whether to cover the result window and check its redraw
    # An image narrower than the narrowest window the system makes leaves client
    # area beside it; any other fills the client area exactly.
    narrower_than_window: bool = False
    # Where each stream goes: a "file", a "pipe" into one, the "console", or
    # (standard output only) a shell redirection that cannot be written, such as
    # ">/dev/full", or one that the command prompt makes (COMMAND_PROMPT +
    # ">CON"), or the console's input (CONSOLE_INPUT). The command prompt says
    # "Invalid function." on its standard error after such a redirection, so its
    # cases give standard error to the console.
    stdout_to: str = "file"
    stderr_to: str = "file"
    locale: str = JAPANESE  # the session's locale, and so the system's code pages
    # Images of hundreds of megabytes: too large to compare here, and their 100
    # passes take many seconds before the window shows.
    large: bool = False
    # The keys that choose each answer in its dialog's list (Home, Down), rather
    # than typing its path; None: typed.
    list_keys: tuple = None
    # A name of no file, typed into the first dialog before its answer.
    missing_first: str = None


def shown(*names):
    return lambda folder: loaded_text(folder, *names) + COUNT_AND_PROMPT


def printed(*names, then_named=None):
    return lambda folder: loaded_text(folder, *names) + (name_text(then_named) if then_named else "")


def refusal(name, writer, message, **options):
    """A run whose first file is refused with message after its name line."""
    return WineCase(files=writer, answers=(name,), printed=printed(then_named=name),
                    message=message, **options)


def display(way_out="Enter", files=a_pair(), names=("a.bmp", "b.bmp"), **options):
    return WineCase(files=files, answers=names, printed=shown(*names), way_out=way_out,
                    **options)


def not_a_bitmap(**options):
    return refusal("ba.bmp", refused("ba.bmp", bfType=b"BA"), NOT_BITMAP, **options)


def chosen(name, look_alike=None, **options):
    """A run whose first file is name (a path in the run's folder), with the file
    look_alike beside it: the name that best fit turns name into, holding an image
    of another size, so that loading it shows in the size line and the window."""
    def write(folder):
        for path, width, height in ((name, 160, 96), (look_alike, 8, 4)):
            if path is not None:
                (folder / path).parent.mkdir(parents=True, exist_ok=True)
                first_image(folder / path, width, height)
        second_image(folder / "b.bmp")
    return display(files=write, names=(name, "b.bmp"), **options)


CASES = {
    # Runs that show the result, and the ways out of the display.
    "enter_in_console_ends_display": display("Enter", uncover=True),
    "other_key_in_console_ends_display": display("x"),
    "alt_f4_ends_display": display("alt+F4"),
    "window_manager_close_ends_display": display("close"),
    # Standard output to the console: the Japanese texts and the prompt show while
    # the window is up.
    "prompt_on_console": display(stdout_to="console"),
    # A run that gets to its end but cannot write its lines is no success.
    "output_to_full_disk": display(stdout_to=">/dev/full", message=WRITE_FAILED),
    "output_closed": display(stdout_to=">&-", message=WRITE_FAILED),
    # The console's input as standard output, readable (GetConsoleMode takes it
    # as a console) or not, takes no text: the write message tells it.
    "output_to_console_input": display(stdout_to=CONSOLE_INPUT, message=WRITE_FAILED),
    "output_to_console_input_on_1252": display(stdout_to=CONSOLE_INPUT, message=WRITE_FAILED,
                                               locale=WESTERN),
    "output_to_console_input_opened_for_writing": display(
        stdout_to=COMMAND_PROMPT + ">CONIN$", stderr_to="console", message=WRITE_FAILED),
    "narrow_image": display(files=a_pair(8, 6), narrower_than_window=True),
    "top_down_images": display(files=a_pair(top_down=True)),
    "own_headers_and_trailing_bytes": display(files=own_headers_and_trailing_bytes),
    "kanji_file_name_shown_whole": display(files=kanji_named_pair, names=("表ソ.bmp", "b.bmp")),
    # Two bodies and a work buffer of five times 256 MiB: more than the 2 GiB of
    # addresses of a 32-bit program that is not large-address-aware.
    "large_images_past_2_gib": display(files=sparse_pair(8192, 8192), large=True),

    # The file chosen is the file read, with a look-alike beside it or none, where
    # the ANSI code page holds its path (é on 1252) and where it does not.
    "look_alike_name_on_932": chosen("café.bmp", look_alike="cafe.bmp"),
    "look_alike_folder_on_932": chosen("Bücher/a.bmp", look_alike="Bucher/a.bmp"),
    "look_alike_name_on_1252": chosen("Ω.bmp", look_alike="O.bmp", locale=WESTERN),
    "exact_name_on_1252": chosen("café.bmp", look_alike="cafe.bmp", locale=WESTERN),
    "hangul_name_on_932": chosen("한글.bmp"),
    "emoji_name_on_932": chosen("😀.bmp"),
    "kanji_name_on_1252": chosen("表示.bmp", locale=WESTERN),
    "kanji_folder_on_1252": chosen("表示/a.bmp", locale=WESTERN),
    # Win32's path rules drop a dot or a space that ends a name or a folder's.
    "name_ending_in_dot": chosen("x.bmp.", look_alike="x.bmp"),
    "name_ending_in_space_on_1252": chosen("x.bmp ", look_alike="x.bmp", locale=WESTERN),
    "folder_ending_in_dot": chosen("dir./a.bmp", look_alike="dir/a.bmp"),

    # The console shows the texts as Japanese on either system, with the files'
    # own names; files and pipes get the program's bytes.
    "console_on_1252": chosen("Ω.bmp", stdout_to="console", locale=WESTERN),
    "console_with_own_name_on_932": chosen("한글.bmp", stdout_to="console"),
    # A console opened for writing only is a console all the same: code page 437
    # would show the code page 932 bytes as other characters.
    "console_opened_for_writing_only_on_1252": display(
        stdout_to=COMMAND_PROMPT + ">CON", stderr_to="console", locale=WESTERN),
    "error_on_console": not_a_bitmap(stdout_to="console", stderr_to="console"),
    "error_on_console_on_1252": not_a_bitmap(stdout_to="console", stderr_to="console",
                                             locale=WESTERN),
    "pipe": display(stdout_to="pipe"),
    "pipe_on_1252": display(stdout_to="pipe", locale=WESTERN),
    "error_to_file_on_1252": not_a_bitmap(locale=WESTERN),

    # The dialog's flags and filter: a name of no file typed keeps the dialog
    # open, and its list holds the files that "*.bmp" matches, in any case of
    # letters, and no other: the first and the second of its two, with nothing
    # after them.
    "typed_name_of_no_file_keeps_dialog": display(missing_first="none.bmp"),
    "typed_name_of_no_file_keeps_dialog_on_1252": display(missing_first="none.bmp",
                                                          locale=WESTERN),
    "dialog_lists_bitmaps_only": display(files=listed_among_others, names=("a.bmp", "B.BMP"),
                                         list_keys=(("Home",), ("Home", "Down", "Down"))),
    "dialog_lists_bitmaps_only_on_1252": display(
        files=listed_among_others, names=("a.bmp", "B.BMP"),
        list_keys=(("Home",), ("Home", "Down", "Down")), locale=WESTERN),

    # Runs that end before the result window.
    "cancel_first_dialog": WineCase(files=a_pair(), answers=(CANCEL,), printed=printed()),
    "cancel_second_dialog": WineCase(
        files=a_pair(), answers=("a.bmp", CANCEL), printed=printed("a.bmp")),
    # Two bodies of 768 MiB, then a work buffer of 2.25 GiB: more than a 32-bit
    # process can have in one block, large-address-aware or not.
    "large_images_past_the_address_space": WineCase(
        files=sparse_pair(16384, 12288), answers=("a.bmp", "b.bmp"),
        printed=printed("a.bmp", "b.bmp"), message=OUT_OF_MEMORY),
    "size_mismatch": WineCase(
        files=different_heights, answers=("a.bmp", "b.bmp"), printed=printed("a.bmp", "b.bmp"),
        message=SIZE_MISMATCH),
    "second_image_refused": WineCase(
        files=then(a_pair(), written_as("depth24.bmp", 8, 24)), answers=("a.bmp", "depth24.bmp"),
        printed=printed("a.bmp", then_named="depth24.bmp"), message=NOT_32_BIT),
    "shorter_than_file_header": refusal("short.bmp", refused("short.bmp", length=10), READ_FAILED),
    "not_bm": refusal("ba.bmp", refused("ba.bmp", bfType=b"BA"), NOT_BITMAP),
    "shorter_than_bfsize": refusal("cut.bmp", refused("cut.bmp", length=60), READ_FAILED),
    "shorter_than_bfsize_past_2_gib": refusal(
        "huge.bmp", declaring_more_than_a_long_reaches("huge.bmp"), READ_FAILED),
    "bfsize_14": refusal("empty.bmp", refused("empty.bmp", bfSize=14), READ_FAILED),
    # The depth is checked before the width.
    "depth_24_and_width_6": refusal("depth24.bmp", written_as("depth24.bmp", 6, 24), NOT_32_BIT),
    "width_6": refusal("width6.bmp", written_as("width6.bmp", 6, 32), WIDTH_NOT_MULTIPLE_OF_4),
    "bfsize_below_14": refusal("size10.bmp", refused("size10.bmp", bfSize=10), BAD_HEADER),
    "body_shorter_than_info_header": refusal(
        "body16.bmp", refused("body16.bmp", bfSize=14 + 16), BAD_HEADER),
    "bisize_below_40": refusal("core.bmp", refused("core.bmp", biSize=12), BAD_HEADER),
    "width_0": refusal("width0.bmp", refused("width0.bmp", biWidth=0), BAD_HEADER),
    "height_0": refusal("height0.bmp", refused("height0.bmp", biHeight=0), BAD_HEADER),
    "pixels_past_body": refusal("past.bmp", refused("past.bmp", bfOffBits=100), BAD_HEADER),
    "pixels_over_header": refusal("over.bmp", refused("over.bmp", bfOffBits=50), BAD_HEADER),
}


def path_of_ansi_length(case, length):
    """A path in the case's folder whose full Windows path is length bytes in code
    page 932: folders of kanji, two bytes each there but one UTF-16 unit, and a.bmp."""
    left = length - len(f"C:\\{case}\\a.bmp")
    folders = []
    while left > 0:
        segment = min(left, 81)  # a folder and its separator; 40 kanji at most
        if left - segment == 1:
            segment -= 1
        folder_bytes = segment - 1
        folders.append("x" * (folder_bytes % 2) + "表" * (folder_bytes // 2))
        left -= segment
    return "/".join(folders + ["a.bmp"])


# The dialog's limit counts the path's bytes in the ANSI code page: one of 256
# bytes there counts as a cancel, though it fits the dialog's UTF-16 buffer.
CASES["path_of_255_ansi_bytes"] = chosen(path_of_ansi_length("path_of_255_ansi_bytes", 255))
too_long = path_of_ansi_length("path_of_256_ansi_bytes", 256)
CASES["path_of_256_ansi_bytes"] = WineCase(files=chosen(too_long).files, answers=(too_long,),
                                           printed=printed())


def expect_console_shows(run, text, what):
    """The terminal the program runs in shows text from the start of a line, as
    the Japanese it is and with the files' own names; a text that ends without a
    line end, as the prompt does, with nothing after it while the program waits."""
    after = "" if text.endswith("\n") else "\\s*\\Z"
    pattern = re.compile(f"(?:^|\n){as_shown(text)}{after}")
    wait_for(what, lambda: pattern.search(run.console_text()),
             lambda: f"it shows {run.console_text()!r}")


def end_display(run, window, way_out):
    desktop = run.desktop
    if way_out in ("Enter", "x"):
        desktop.press_in_terminal(way_out)
    elif way_out == "close":
        desktop.close_window(window)
    else:
        run.focus(window, "the result window")
        desktop.press(way_out)


def expect_result_shown(run, case, window):
    first, second = (run.folder / answer for answer in case.answers)
    expected = Screenshot(*xor_as_rgb(first, second))
    expect_window_shows(run.desktop, window, expected, "the exclusive-or in the result window",
                        case.narrower_than_window)
    if case.uncover:
        expect_redrawn_after_cover(run.desktop, window, expected, expect_window_shows)


def run_case(run, case):
    case.files(run.folder)
    run.start(case.answers, case.stdout_to, case.stderr_to)
    for index, answer in enumerate(case.answers):
        run.answer_dialog(answer, case.list_keys[index] if case.list_keys else None,
                          case.missing_first if index == 0 else None)
    if case.way_out is not None:
        window = run.result_window(LARGE_RUN_SECONDS) if case.large else run.result_window()
        if not case.large:
            expect_result_shown(run, case, window)
        if case.stdout_to in ("console", COMMAND_PROMPT + ">CON"):
            expect_console_shows(run, case.printed(run.folder),
                                 "the lines and the prompt on the console")
        end_display(run, window, case.way_out)
    succeeds = case.way_out is not None and not case.message
    expect_equal("the exit status", run.exit_status(), 0 if succeeds else FAILURE_STATUS)
    if case.stdout_to == case.stderr_to == "console" and case.way_out is None:
        expect_console_shows(run, case.printed(run.folder) + case.message,
                             "the lines and the message on the console")
    elif case.stderr_to == "console" and case.message:
        expect_console_shows(run, case.message, "the message on the console")
    if case.stderr_to != "console":
        expect_equal("standard error", run.stderr(), windows_text(case.message))
    if case.stdout_to in ("file", "pipe"):
        output = run.stdout()
        expect(re.fullmatch(as_written(case.printed(run.folder), case.locale), output,
                            re.DOTALL), f"standard output is {output!r}")
    run.wait_for_wine_to_end()


def main():
    if sys.argv[1:] == ["--list"]:
        print(" ".join(CASES))
        return
    name, program, pointer = sys.argv[1], Path(sys.argv[2]).resolve(), Path(sys.argv[3])
    run_on_a_desktop(name, CASES[name], program, pointer)


def run_on_a_desktop(name, case, program, pointer, folder_name=None):
    """Runs case on a desktop of its own in the session that pointer names, from
    the bare folder folder_name (the case's name unless given), and reports the
    outcome. program is copied there; with None, the case's files put it there."""
    session = session_folder(pointer)
    run = None

    def run_case_on_a_desktop():
        nonlocal run
        expect(session is not None, f"no prepared Wine session is named in {pointer}")
        expect(program is None or program.is_file(), f"no program at {program}")
        # The desktop saves its traces of a failure before Wine is stopped.
        with Desktop(name, Path.cwd(), window_manager=True) as desktop:
            run = WineRun(desktop, session, program, folder_name or name, case.locale)
            run_case(run, case)

    def stop_wine():
        if run is not None:
            run.stop_wine()

    report_case(name, run_case_on_a_desktop, stop_wine)


if __name__ == "__main__":
    main()
