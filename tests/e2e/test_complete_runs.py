#!/usr/bin/env python3
"""Complete runs of the real program: two images chosen in the open-file dialog,
the result window's pixels against the exclusive-or of the two files, then one
of the two ways out, the exit status, the printed bytes and the terminal."""
import re
from dataclasses import dataclass

from bitmaps import write_bitmap, xor_as_rgb
from checks import expect_redrawn_after_cover, expect_window_shows
from desktop import wait_for
from expected_output import AS_SHOWN_IN_UTF8, complete_run_pattern
import program_run
from program_run import Case, ProgramRun, expect_equal, through_pipes
from screenshot import Screenshot


def sample_images(source, folder):
    return [source / "samples" / "rings.bmp", source / "samples" / "tiles.bmp"]


def japanese_named_images(source, folder):
    """Two small top-down images, the first named in Japanese. 表 is 0x95 0x5C in
    code page 932: a second byte that a careless split takes for a separator."""
    first, second = folder / "表示テスト.bmp", folder / "stripes.bmp"
    write_bitmap(first, 64, 48, lambda x, y: (4 * x, 5 * y, 8 * (x ^ y) % 256), top_down=True)
    write_bitmap(second, 64, 48, lambda x, y: (x * y % 256, 255 - 3 * x, 7 * y % 256),
                 top_down=True)
    return [first, second]


def pattern_images(**layout):
    """Two small bottom-up images of the layout that write_bitmap takes (masks, a
    gap before the pixels), in the same layout, as the program's window draws
    them converted."""
    def make(source, folder):
        first, second = folder / "first.bmp", folder / "second.bmp"
        write_bitmap(first, 36, 20, lambda x, y: (7 * x, 11 * y, 3 * (x + y) % 256), **layout)
        write_bitmap(second, 36, 20, lambda x, y: (255 - 5 * y, x * y % 256, 90), **layout)
        return [first, second]
    return make


@dataclass(frozen=True, kw_only=True)
class CompleteRun(Case):
    images: object          # (source folder, scratch folder) -> the two files to choose
    way_out: str            # "Enter in the terminal" or "the close box"
    stdout_on_terminal: bool = False
    scale: int = 1          # GDK_SCALE: the display's scale, as the toolkit sees it
    through_pipes: bool = False  # standard output and error through pipes, not to files


CASES = {
    "sample_images": CompleteRun(images=sample_images, way_out="Enter in the terminal"),
    "close_box": CompleteRun(images=sample_images, way_out="the close box",
                             window_manager=True),
    "japanese_file_name": CompleteRun(images=japanese_named_images,
                                      way_out="Enter in the terminal"),
    "utf8_terminal": CompleteRun(images=japanese_named_images, way_out="Enter in the terminal",
                                 lang="C.UTF-8", stdout_on_terminal=True),
    # Only a terminal shows the texts converted: files and pipes get the code
    # page 932 bytes in a UTF-8 locale too.
    "japanese_file_name_in_c_utf8": CompleteRun(images=japanese_named_images,
                                                way_out="Enter in the terminal", lang="C.UTF-8"),
    "japanese_file_name_in_ja_jp_utf8": CompleteRun(images=japanese_named_images,
                                                    way_out="Enter in the terminal",
                                                    lang="ja_JP.UTF-8"),
    "japanese_file_name_through_pipes_in_ja_jp_utf8": CompleteRun(
        images=japanese_named_images, way_out="Enter in the terminal", lang="ja_JP.UTF-8",
        through_pipes=True),
    # Not DPI-aware, as Windows sees the program: twice the size on a display
    # scaled by 2, each pixel an exact 2 x 2 block.
    "scaled_by_two": CompleteRun(images=sample_images, way_out="Enter in the terminal", scale=2),
    # Pixels drawn through a copy of their own: masks in another order than B, G,
    # R, and pixels that a bfOffBits of 56 leaves at an address 2 past a multiple
    # of 4.
    "other_masks": CompleteRun(images=pattern_images(masks=(0xFF, 0xFF000000, 0xFF00)),
                               way_out="Enter in the terminal"),
    "unaligned_pixels": CompleteRun(images=pattern_images(gap=2),
                                    way_out="Enter in the terminal"),
}


def expect_lines_on_terminal(desktop, images):
    """The lines as a UTF-8 terminal shows them, below the command that started the
    run, and the prompt there while the window is shown."""
    pattern = re.compile(r"\S+ sh \S+\n" + complete_run_pattern(images, AS_SHOWN_IN_UTF8))
    wait_for("the lines and the prompt on the terminal",
             lambda: pattern.fullmatch(desktop.terminal_text().rstrip()),
             lambda: "it shows\n" + desktop.terminal_text().rstrip())


def complete_run(desktop, case, program, source):
    folder = desktop.work / "images"
    folder.mkdir()
    images = case.images(source, folder)
    settings = {"GDK_SCALE": str(case.scale)} if case.scale != 1 else None
    if case.through_pipes:
        program = through_pipes(program, desktop.work)
    run = ProgramRun(desktop, program, images[0].parent, case.stdout_on_terminal, settings)
    for image in images:
        run.answer_dialog(image)
    window = run.result_window()
    expect_equal("the result window's title", desktop.window_title(window), "表示ウィンドウ")
    expected = Screenshot(*xor_as_rgb(*images)).scaled(case.scale)
    expect_window_shows(desktop, window, expected, "the exclusive-or in the result window")
    expect_redrawn_after_cover(desktop, window, expected, expect_window_shows)
    if case.stdout_on_terminal:
        expect_lines_on_terminal(desktop, images)
    if case.way_out == "the close box":
        desktop.close_window(window)
    else:
        desktop.press_in_terminal("Enter")
    run.expect_complete_run(images)


if __name__ == "__main__":
    program_run.main(CASES, complete_run)
