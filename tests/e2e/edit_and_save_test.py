"""The real hexquill in a real X window, driven by real input events: open the demo map
from the file list, show the terrain overview, select three hexes and give them a
terrain type, show the roads, set the roads of two hexes in the road window, paint
with the 7-hex brush and draw a road with the drawing tools, save
under a new name through the save dialog, undo and redo the road by their keys without
a click (the main window has the keyboard focus again), end the program; then compare the saved
MAP file byte for byte with the demo map changed by exactly those edits.

usage: edit_and_save_test.py --hexquill PATH --tool PATH --artifacts FOLDER
Exits 0 when it passed, 1 when it failed, 77 (skipped) when a tool it needs is missing.
"""

import math
import os
import sys

import map_records as records
from e2e_main import DEMO_MAP, keep_screenshot, main, prepare, timed
from e2e_session import Failure

# Below the TIMEOUT CTest gives this test, so a stuck run still ends its processes.
RUN_SECONDS = 420

# Terrain: a plain press and two SHIFT presses with the roads hidden, in odd and even
# columns, then a double click on the first of these types that none of them has.
TERRAIN_HEXES = [(7, 2), (8, 3), (12, 5)]
TERRAIN_CHOICES = ["Swamp", "Sand", "Hill", "Rough"]
# Roads: two hexes that have roads in the demo map; the road window opens on the
# second, and gets the first of these direction sets that neither hex has.
ROAD_HEXES = [(30, 7), (29, 8)]
ROAD_CHOICES = [("N", "SE", "NW"), ("NE", "S"), ("SW", "NW")]
# Drawing tools: a brush stroke down column 20 in one jump, then a road dragged from
# hex to hex, north-east and south-east in turn.
PAINT_DRAG = [(20, 10), (20, 14)]
PAINT_CHOICES = ["Rough", "Swamp", "Bocage"]
ROAD_DRAG = [(21, 4), (22, 4), (23, 4), (24, 4), (25, 4)]
SAVED_NAME = "e2e-edits.map"  # typed in lower case; the program writes it upper-cased
SCREENSHOT = "e2e-edit-and-save.png"


def mask_of(directions):
    return sum(records.ROAD_BITS[name] for name in directions)


def centre_of(column, row):
    """A hex's centre in picture pixels, from the lattice's rule."""
    return 45 * (column - 1) + 31, 50 * row - (25 if column % 2 == 0 else 0) + 25


def brush_hexes(path):
    """The hexes a 7-hex brush covers along a drag: every overlay hex whose centre lies
    within 55 pixels (one ring) of a hex of the path."""
    return [(column, row) for row in range(39) for column in range(44)
            if any(math.dist(centre_of(column, row), centre_of(*hex_)) < 55 for hex_ in path)]


def column_path(start, end):
    """The hexes of a straight drag down one column."""
    return [(start[0], row) for row in range(start[1], end[1] + 1)]


SIDE_OFFSETS = {(0, -50): "N", (45, -25): "NE", (45, 25): "SE", (0, 50): "S",
                (-45, 25): "SW", (-45, -25): "NW"}


def with_road_drag(data, hexes):
    """The road bits of each step, in both hexes: towards the next and back."""
    for a, b in zip(hexes, hexes[1:]):
        (ax, ay), (bx, by) = centre_of(*a), centre_of(*b)
        there = records.ROAD_BITS[SIDE_OFFSETS[(bx - ax, by - ay)]]
        back = records.ROAD_BITS[SIDE_OFFSETS[(ax - bx, ay - by)]]
        data = records.with_roads(data, *a, records.roads_of(data, *a) | there)
        data = records.with_roads(data, *b, records.roads_of(data, *b) | back)
    return data


def run(arguments, session):
    program, map_folder, original = prepare(arguments, session.scratch)
    terrain_name = next(name for name in TERRAIN_CHOICES if all(
        records.TERRAIN_NAMES[records.terrain_of(original, *hex_)] != name
        for hex_ in TERRAIN_HEXES))
    pressed_mask = records.roads_of(original, *ROAD_HEXES[1])
    directions = next(choice for choice in ROAD_CHOICES if all(
        mask_of(choice) != records.roads_of(original, *hex_) for hex_ in ROAD_HEXES))

    session.start_display()
    session.start_bus()
    from e2e_desktop import Desktop  # needs pyatspi, which require_tools found
    from edit_and_save_steps import Steps
    desktop = Desktop(session)
    session.start_program(program)
    steps = Steps(session, desktop, map_folder)

    timed("open", steps.open_map, DEMO_MAP)
    timed("overview", steps.show_terrain_overview, TERRAIN_HEXES[0])
    timed("select", steps.select_on_pointer_surface, TERRAIN_HEXES)
    timed("terrain", steps.assign_terrain, TERRAIN_HEXES, terrain_name)
    timed("show roads", steps.show_roads, ROAD_HEXES[0])
    written_mask = timed("set roads", steps.set_roads, *ROAD_HEXES, pressed_mask, directions)
    painted = brush_hexes(column_path(*PAINT_DRAG))
    paint_name = next(name for name in PAINT_CHOICES if all(
        records.TERRAIN_NAMES[records.terrain_of(original, *hex_)] != name for hex_ in painted))
    timed("paint", steps.paint, paint_name, PAINT_DRAG)
    timed("road drag", steps.draw_road, ROAD_DRAG)
    saved = timed("save", steps.save_as, DEMO_MAP, SAVED_NAME)
    timed("keys after the dialog", steps.undo_and_redo_without_a_click, ROAD_DRAG[2])

    desktop.park_pointer()
    keep_screenshot(arguments, desktop, SCREENSHOT,
                    "after the edits, roads and terrain overview shown")

    status = timed("end", steps.end_program)
    if status != 0:
        raise Failure(f"the program ended with status {status}")
    check_saved_map(map_folder, saved, original, terrain_name, written_mask, painted, paint_name)


def check_saved_map(map_folder, saved, original, terrain_name, written_mask, painted,
                    paint_name):
    expected = original
    for hex_ in TERRAIN_HEXES:
        expected = records.with_terrain(expected, *hex_, records.TERRAIN_NAMES.index(terrain_name))
    for hex_ in ROAD_HEXES:
        expected = records.with_roads(expected, *hex_, written_mask)
    for hex_ in painted:
        expected = records.with_terrain(expected, *hex_, records.TERRAIN_NAMES.index(paint_name))
    expected = with_road_drag(expected, ROAD_DRAG)
    with open(saved, "rb") as file:
        actual = file.read()
    if actual != expected:
        raise Failure("the saved map differs from the edits:\n  " + "\n  ".join(
            records.describe_differences(expected, actual)))
    listed = sorted(os.listdir(map_folder))
    if listed != sorted([DEMO_MAP, SAVED_NAME.upper()]):
        raise Failure(f"the map folder holds {listed}")
    with open(os.path.join(map_folder, DEMO_MAP), "rb") as demo:
        if demo.read() != original:
            raise Failure(f"{DEMO_MAP} changed, though the map was saved under another name")
    print(f"{SAVED_NAME.upper()} is {DEMO_MAP} with terrain {terrain_name} on "
          f"{TERRAIN_HEXES}, road mask {written_mask} on {ROAD_HEXES}, {paint_name} painted "
          f"on {len(painted)} hexes and a road over {ROAD_DRAG}, byte for byte")


if __name__ == "__main__":
    sys.exit(main("End-to-end test of hexquill under Xvfb: edit and save", run, RUN_SECONDS,
                  SCREENSHOT))
