"""Terrain guessed from the picture, in the real hexquill: the demo's picture under a map
with no terrain or roads yet; a few hexes of each kind in view painted by hand with the
brush (real clicks), Map Settings > Guess Terrain... (Ctrl+G), Guess, a screenshot of
the proposal over the map, Accept All, Ctrl+S; the saved map must have most of its hexes
the terrain the demo painted them as.

usage: guess_terrain_test.py --hexquill PATH --tool PATH --artifacts FOLDER
Exits 0 when it passed, 1 when it failed, 77 (skipped) when a tool it needs is missing.
"""

import collections
import os
import sys

import map_records as records
from e2e_main import DEMO_MAP, keep_screenshot, main, prepare, timed
from e2e_session import Failure, poll

RUN_SECONDS = 420
BLANK_MAP = "BLANK.MAP"
GUESS_WINDOW = "Guess Terrain"
SCREENSHOT = "e2e-guess-terrain.png"
# Hexes wholly in view at the window's first place (columns to 30, rows to 19).
IN_VIEW = [(column, row) for row in range(1, 19) for column in range(1, 30)]
EXAMPLES_PER_KIND = 3
# The guess from a few examples of the kinds in view; kinds that show nowhere in
# view can't be guessed, so the whole map's share stays below the examples' own.
LEAST_SHARE = 0.85


def blank_map(demo):
    """The demo map with every hex's terrain and roads 0: its picture, nothing set."""
    data = demo
    for row in range(records.GRID_ROWS):
        for column in range(records.GRID_COLUMNS):
            data = records.with_roads(records.with_terrain(data, column, row, 0), column, row, 0)
    return data


def choose_examples(demo):
    """Up to three hexes of each kind in view, spread over the view."""
    chosen = collections.defaultdict(list)
    for i, hex_ in enumerate(IN_VIEW[::7]):
        terrain = records.terrain_of(demo, *hex_)
        if len(chosen[terrain]) < EXAMPLES_PER_KIND:
            chosen[terrain].append(hex_)
    return chosen


def share_like(demo, data):
    same = sum(records.terrain_of(demo, column, row) == records.terrain_of(data, column, row)
               for row in range(39) for column in range(44))
    return same / (39 * 44)


def run(arguments, session):
    program, map_folder, demo = prepare(arguments, session.scratch)
    blank_path = os.path.join(map_folder, BLANK_MAP)
    with open(blank_path, "wb") as file:
        file.write(blank_map(demo))
    examples = choose_examples(demo)

    session.start_display()
    session.start_bus()
    from e2e_desktop import Desktop, role_and_name
    from edit_and_save_steps import Steps, hex_centre
    import pyatspi
    desktop = Desktop(session)
    session.start_program(program)
    steps = Steps(session, desktop, map_folder)
    steps.open_map(BLANK_MAP)

    def paint_examples():
        steps.choose_tool("b", "Paint Terrain (1 hex)")
        for terrain, hexes in examples.items():
            name = records.TERRAIN_NAMES[terrain]
            desktop.click_on(desktop.wait_for(f"{name} in the terrain list",
                                              role_and_name(pyatspi.ROLE_LIST_ITEM, name)))
            for hex_ in hexes:
                steps.hover(hex_, lambda text: True, "the pointer there")
                desktop.click(*hex_centre(steps.origin, *hex_))
                # Elsewhere on the map and back (Qt ignores a move back to where
                # the pointer last was): the status line reads the hex anew.
                desktop.move_to(steps.origin[0] + 3, steps.origin[1] + 3)
                steps.hover(hex_, lambda text, n=name: text.startswith(n + " ("),
                            f"terrain {name}")
    timed("paint the examples", paint_examples)

    def guess():
        desktop.key(steps.main_window, "ctrl+g")
        window = poll("the guess window", lambda: desktop.top_window(GUESS_WINDOW),
                      session.deadline, 60)
        desktop.click_on(desktop.wait_for("the button Guess", role_and_name(
            pyatspi.ROLE_PUSH_BUTTON, "Guess"), root=window))
        desktop.wait_for("the estimated accuracy", lambda a: a.getRole() == pyatspi.ROLE_LABEL
                         and a.name.startswith("About "), root=window)
        learned = desktop.wait_for("what the guess learned from", lambda a: a.getRole() ==
                                   pyatspi.ROLE_RADIO_BUTTON and "set by hand" in a.name,
                                   root=window)
        print(f"learned from {learned.name}")
        return window
    window = timed("guess", guess)
    desktop.park_pointer()
    # The window is on the screen before it is drawn: wait for its face.
    from e2e_desktop import extents
    left, top, width, height = extents(window)
    poll("the guess window to be drawn", lambda: desktop.pixels(
        left + width // 2, top + height // 2, 1, 1) != b"\x00\x00\x00", session.deadline, 30)
    keep_screenshot(arguments, desktop, SCREENSHOT, "with the proposal over the map")

    def accept_all_and_save():
        desktop.click_on(desktop.wait_for("the button Accept All", role_and_name(
            pyatspi.ROLE_PUSH_BUTTON, "Accept All"), root=window))
        desktop.wait_for("Hexes the guess would change: 0", lambda a: a.getRole() ==
                         pyatspi.ROLE_LABEL and a.name == "Hexes the guess would change: 0",
                         root=window)
        desktop.key(steps.main_window, "ctrl+s")

        def saved():
            with open(blank_path, "rb") as file:
                data = file.read()
            return data if share_like(demo, data) > 0.5 else None
        return poll("Ctrl+S to write the accepted guess", saved, session.deadline, 60)
    data = timed("accept all and save", accept_all_and_save)
    share = share_like(demo, data)
    painted = sum(len(hexes) for hexes in examples.values())
    print(f"{painted} hexes of {len(examples)} kinds painted by hand; after Accept All "
          f"{share:.1%} of the map's hexes have the demo's terrain")
    if share < LEAST_SHARE:
        raise Failure(f"only {share:.1%} of the hexes have the demo's terrain "
                      f"(at least {LEAST_SHARE:.0%} expected)")
    status = timed("end", steps.end_program)
    if status != 0:
        raise Failure(f"the program ended with status {status}")


if __name__ == "__main__":
    sys.exit(main("End-to-end test of hexquill under Xvfb: guessing terrain from the picture",
                  run, RUN_SECONDS, SCREENSHOT))
