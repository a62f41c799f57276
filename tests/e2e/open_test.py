"""The real hexquill opening a map from another folder with File > Open..., by real
clicks and keys: the File menu clicked in the menu bar, then its item; the map's whole
path typed into the dialog's file name field, Return. The title then names the map
("COAST.MAP - Hexquill - Version..."), gains its mark with an edit and loses it with
Ctrl+S; Ctrl+Shift+O and Escape leave the map open. A window manager started at the end
draws the title bar for the screenshot; a normal end keeps the view for the next run.

usage: open_test.py --hexquill PATH --tool PATH --artifacts FOLDER
Exits 0 when it passed, 1 when it failed, 77 (skipped) when a tool it needs is missing.
"""

import os
import re
import shutil
import sys

import map_records as records
from e2e_main import DEMO_MAP, keep_screenshot, main, prepare, timed
from e2e_session import Failure, poll

RUN_SECONDS = 300
OPENED_NAME = "COAST.MAP"
EDITED_HEX = (9, 4)
TERRAIN_CHOICES = ["Swamp", "Sand", "Hill"]
SCREENSHOT = "e2e-open.png"
# Every font the X server's own "fixed": Xvfb has no other.
TWM_SETTINGS = "".join(line + "\n" for line in [
    "NoGrabServer", "RandomPlacement", 'UsePPosition "on"', 'TitleFont "fixed"',
    'ResizeFont "fixed"', 'MenuFont "fixed"', 'IconFont "fixed"', 'IconManagerFont "fixed"'])


def show_title_bar(session, desktop, steps):
    """Starts twm, which frames the program's windows with their title bars, and waits
    until the main window lies in its frame. False when there is no twm."""
    twm = shutil.which("twm")
    if twm is None:
        print("note: no twm (package twm): the screenshot shows no title bar")
        return False
    settings = os.path.join(session.scratch, "twmrc")
    with open(settings, "w") as file:
        file.write(TWM_SETTINGS)
    # Off the screen's top edge, so that the title bar drawn above the window shows.
    desktop.xdotool("windowmove", "--sync", steps.main_window, 40, 60)
    before = desktop.xdotool("getwindowgeometry", steps.main_window)
    top = desktop.pixels(0, 0, 600, 80)
    session.start_helper([twm, "-display", session.display, "-f", settings], "twm.log")
    poll("the window manager to frame the main window",
         lambda: desktop.xdotool("getwindowgeometry", steps.main_window) != before,
         session.deadline, 30)
    # The frame is drawn after it is made: the top of the screen changes, then settles.
    seen = [top]

    def settled():
        now = desktop.pixels(0, 0, 600, 80)
        done = now != top and now == seen[-1]
        seen.append(now)
        return done
    poll("the title bar to be drawn", settled, session.deadline, 30, interval=0.5)
    return True


def run(arguments, session):
    program, map_folder, original = prepare(arguments, session.scratch)
    elsewhere = os.path.join(session.scratch, "elsewhere")
    os.makedirs(elsewhere)
    opened = shutil.copy(os.path.join(map_folder, DEMO_MAP), os.path.join(elsewhere, OPENED_NAME))
    terrain_name = next(name for name in TERRAIN_CHOICES
                        if records.TERRAIN_NAMES[records.terrain_of(original, *EDITED_HEX)] != name)

    session.start_display()
    session.start_bus()
    from e2e_desktop import Desktop  # needs pyatspi, which require_tools found
    from edit_and_save_steps import MAIN_CAPTION, OPEN_DIALOG, Steps
    desktop = Desktop(session)
    session.start_program(program)
    steps = Steps(session, desktop, map_folder)
    steps.find_main_window()
    steps.title_reads(MAIN_CAPTION + r":  1\. 0\. 0")

    title = timed("open", steps.open_with_dialog, opened)
    steps.map_shown(OPENED_NAME)
    print(f"the title reads {title!r}")

    # An edit marks the title; Ctrl+S writes the map back to its file and the mark goes.
    steps.select_on_pointer_surface([EDITED_HEX])
    steps.assign_terrain([EDITED_HEX], terrain_name)
    steps.title_reads(re.escape(OPENED_NAME) + r"\* - " + MAIN_CAPTION + ".*")
    expected = records.with_terrain(original, *EDITED_HEX,
                                    records.TERRAIN_NAMES.index(terrain_name))
    timed("save with Ctrl+S", steps.save, opened, expected)
    steps.title_reads(re.escape(OPENED_NAME) + " - " + MAIN_CAPTION + ".*")

    # Ctrl+Shift+O and Escape: the dialog goes and the map stays.
    desktop.key(steps.main_window, "ctrl+shift+o")
    poll("the open dialog", lambda: desktop.top_window(OPEN_DIALOG), session.deadline, 60)
    desktop.key(desktop.window_id(f"^{OPEN_DIALOG}$"), "Escape")
    poll("the open dialog to close", lambda: desktop.top_window(OPEN_DIALOG) is None,
         session.deadline, 60)
    steps.title_reads(re.escape(OPENED_NAME) + " - " + MAIN_CAPTION + ".*")

    framed = show_title_bar(session, desktop, steps)
    desktop.park_pointer()
    keep_screenshot(arguments, desktop, SCREENSHOT,
                    "the map opened from another folder, named in the title" +
                    (" bar" if framed else ""))

    status = timed("end", steps.end_program)
    if status != 0:
        raise Failure(f"the program ended with status {status}")
    view = os.path.join(session.scratch, "config", "Hexquill", "Hexquill", "view.txt")
    with open(view, encoding="utf-8") as file:
        kept = file.read()
    if not kept.startswith("Hexquill view 1\n") or f" {opened}\n" not in kept:
        raise Failure(f"the view kept at the end does not name {opened}:\n{kept}")
    print(f"opened {opened} with File > Open..., edited and saved it; the view was kept")


if __name__ == "__main__":
    sys.exit(main("End-to-end test of hexquill under Xvfb: File > Open", run, RUN_SECONDS,
                  SCREENSHOT))
