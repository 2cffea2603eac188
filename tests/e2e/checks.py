"""The checks that the end-to-end cases share, under Linux and under Wine, and
how a case reports its outcome."""
import sys
import traceback

from desktop import CheckFailed, wait_for


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def expect_equal(what, actual, expected):
    expect(actual == expected, f"{what}: expected {expected!r}, got {actual!r}")


def exit_status_written(folder):
    """The exit status that a run's script writes into folder/status once the
    program has ended, waited for."""
    status = folder / "status"
    wait_for("the program to end", status.exists)
    return int(status.read_text())


def expect_window_shows(desktop, window, expected, what="the exclusive-or in the result window",
                        beside=False):
    """The window paints after it is mapped or uncovered: waits for its client
    area to show the expected pixels, or with beside (a window wider than the
    image) for its top left to show them and its rows to be theirs; a failure
    saves what it showed last beside what was expected."""
    shown = None

    def compared():
        return shown.top_left(expected.width, expected.height) if beside else shown

    def shows_expected():
        nonlocal shown
        shown = desktop.screenshot(window)
        part = compared()
        return part is not None and (part.width, shown.height, part.rgb) == (
            expected.width, expected.height, expected.rgb)

    def explain():
        shown.save(desktop.work / "shown.ppm")
        expected.save(desktop.work / "expected.ppm")
        part = compared()
        differing = part.differing_pixels(expected) if part is not None else "all"
        return (f"the window is {shown.width}x{shown.height}, and {differing} pixels of "
                f"its top-left {expected.width}x{expected.height} differ from the "
                f"exclusive-or of the two images")

    wait_for(what, shows_expected, explain)


def expect_redrawn_after_cover(desktop, window, expected, expect_window_shows):
    """The X server keeps no copy of a covered window's pixels, so the image comes
    back only if the program paints it again. expect_window_shows(desktop, window,
    expected, what) is the case's own check of what the window shows."""
    with desktop.covering_window():
        covered = desktop.screenshot(window)
        expect(covered.rgb != expected.rgb,
               "the covered result window kept its pixels: its redraw cannot be checked")
    expect_window_shows(desktop, window, expected, "the whole image redrawn once uncovered")


def report_case(name, run_case, finish=lambda: None):
    """Runs run_case(), then finish() whatever happened; prints the outcome and
    exits non-zero on a failed check or any other error."""
    try:
        run_case()
    except CheckFailed as failure:
        print(f"FAILED {name}: {failure}", file=sys.stderr)
        sys.exit(1)
    except Exception:
        traceback.print_exc()
        sys.exit(1)
    finally:
        finish()
    print(f"passed {name}")
