"""hexquill.exe under Wine does what hexquill does on Linux: each is started on the demo
map given as its argument, in the same private Xvfb display, and given the same real
input through xdotool: Alt+click on a forest hex to choose Forest, B and a stroke down
a column of clear hexes, D and a road along another column, Ctrl+S. The two saved MAP
files must be equal byte for byte, and differ from the demo where the input went.

Wine's windows are not on the accessibility bus, so the map is found on the screen:
the Linux window's map area comes from the bus, and the Windows window's is where the
same picture shows. The Windows program and how to run it come from the environment
(HEXQUILL_EXE, and HEXQUILL_WINE_RUN: the command that runs a Windows program, its
words separated by '|')."""

import os
import shutil
import subprocess
import time

import map_records as records
from e2e_main import DEMO_MAP, main, prepare
from e2e_session import Failure, poll

SCREENSHOT = "e2e-windows-window.png"
WINDOW_SIZE = (1000, 760)
FOREST = records.TERRAIN_NAMES.index("Forest")
CLEAR = records.TERRAIN_NAMES.index("Clear")


def centre_of(column, row):
    """A hex's centre in picture pixels, from the lattice's rule."""
    return 45 * (column - 1) + 31, 50 * row - (25 if column % 2 == 0 else 0) + 25


def choose_hexes(demo):
    """A forest hex, a column of three clear hexes for the stroke and another for the
    road, all inside the window's first view."""
    forest = next((c, r) for r in range(2, 10) for c in range(2, 14)
                  if records.terrain_of(demo, c, r) == FOREST)
    columns = []
    for column in range(3, 15, 2):
        for row in range(2, 9):
            run = [(column, r) for r in range(row, row + 3)]
            if all(records.terrain_of(demo, *hex_) == CLEAR for hex_ in run):
                columns.append(run)
                break
    if len(columns) < 2:
        raise Failure("the demo map has no two clear columns in the first view")
    return forest, columns[0], columns[-1]


def window_of(session, pattern, started):
    def shown():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                               capture_output=True, text=True)
        return found.stdout.split()[0] if found.stdout.split() else None
    window = poll(f"a window named {pattern}", shown, session.deadline, 120, 0.05)
    print(f"{pattern} shown {time.monotonic() - started:.2f} s after the start", flush=True)
    return window


def xdotool(*words):
    subprocess.run(["xdotool", *map(str, words)], check=True, timeout=30)


def screen_rgb(session, width, height):
    from e2e_desktop import _capture
    return _capture(session, ["-crop", f"{width}x{height}+0+0", "+repage", "rgb:-"])


def find_picture(screen, width, patch, patch_origin, reach):
    """Where the patch (taken at patch_origin of another screen of the same width) is on
    this screen, within reach pixels of that place."""
    size = 32
    for dy in sorted(range(-reach, reach + 1), key=abs):
        for dx in sorted(range(-reach, reach + 1), key=abs):
            x, y = patch_origin[0] + dx, patch_origin[1] + dy
            if all(screen[((y + line) * width + x) * 3:((y + line) * width + x + size) * 3]
                   == patch[line] for line in range(size)):
                return dx, dy
    return None


def act(window, origin, forest, stroke, road):
    """The same real input for both programs."""
    def at(hex_):
        x, y = centre_of(*hex_)
        return origin[0] + x, origin[1] + y
    xdotool("windowfocus", "--sync", window)
    xdotool("mousemove", *at(forest), "keydown", "alt", "click", 1, "keyup", "alt")
    xdotool("key", "--window", window, "b")
    time.sleep(0.3)
    xdotool("mousemove", *at(stroke[0]), "mousedown", 1,
            *[word for hex_ in stroke[1:] for word in ("mousemove", *at(hex_))], "mouseup", 1)
    xdotool("key", "--window", window, "d")
    time.sleep(0.3)
    xdotool("mousemove", *at(road[0]), "mousedown", 1,
            *[word for hex_ in road[1:] for word in ("mousemove", *at(hex_))], "mouseup", 1)
    xdotool("mousemove", 1, 1)
    time.sleep(0.5)
    xdotool("key", "--window", window, "ctrl+s")


def saved(path, demo, session):
    def written():
        with open(path, "rb") as file:
            data = file.read()
        return data if data != demo else None
    return poll("Ctrl+S to write the map", written, session.deadline, 60, 0.1)


def run(arguments, session):
    exe = os.environ.get("HEXQUILL_EXE")
    wine_run = [w for w in os.environ.get("HEXQUILL_WINE_RUN", "").split("|") if w]
    if not exe or not wine_run:
        raise Failure("HEXQUILL_EXE and HEXQUILL_WINE_RUN name the Windows program")
    session.start_display()
    session.start_bus()
    from e2e_desktop import Desktop, extents
    desktop = Desktop(session)

    linux_scratch = os.path.join(session.scratch, "linux")
    program, linux_maps, demo = prepare(arguments, linux_scratch)
    forest, stroke, road = choose_hexes(demo)
    # The Windows program's copy of the demo, before anything touches it.
    windows_scratch = os.path.join(session.scratch, "windows")
    data = os.path.join(windows_scratch, "data")
    shutil.copytree(os.path.dirname(linux_maps), data)
    print(f"forest at {forest}, stroke down {stroke}, road down {road}")

    # Linux first: its map area comes from the accessibility bus.
    started = time.monotonic()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    linux = session._start([program, "--reset-view", os.path.join(linux_maps, DEMO_MAP)],
                           "hexquill.log", cwd=os.path.dirname(program), env=env)
    session.program = linux
    window = window_of(session, DEMO_MAP, started)
    xdotool("windowmove", "--sync", window, 0, 0)
    xdotool("windowsize", "--sync", window, *WINDOW_SIZE)
    area = desktop.wait_for("the map area", lambda a: a.name == "Map area")
    time.sleep(1)
    origin = extents(area)[:2]
    width, height = WINDOW_SIZE
    linux_screen = screen_rgb(session, width, height)
    patch_origin = (origin[0] + 8, origin[1] + 8)
    patch = [linux_screen[((patch_origin[1] + line) * width + patch_origin[0]) * 3:
                          ((patch_origin[1] + line) * width + patch_origin[0] + 32) * 3]
             for line in range(32)]
    act(window, origin, forest, stroke, road)
    linux_map = saved(os.path.join(linux_maps, DEMO_MAP), demo, session)
    linux.terminate()
    linux.wait(timeout=30)

    # The same on Windows, in a folder of its own with its settings beside it.
    folder = os.path.join(windows_scratch, "program")
    os.makedirs(folder)
    shutil.copy2(exe, folder)

    def windows_path(path):
        return "Z:" + path.replace("/", "\\")
    with open(os.path.join(folder, "hexquill.ini"), "wb") as settings:
        settings.write(f"mapfolder = {windows_path(os.path.join(data, 'maps'))}\r\n"
                       f"shpfolder = {windows_path(os.path.join(data, 'shp'))}\r\n"
                       "bmpfolder = \r\n".encode())
    started = time.monotonic()
    session._start([*wine_run, os.path.join(folder, os.path.basename(exe)), "--reset-view",
                    windows_path(os.path.join(data, "maps", DEMO_MAP))], "hexquill-wine.log",
                   cwd=folder, env=dict(os.environ, QT_QPA_PLATFORM="windows:fontengine=freetype"))
    window = window_of(session, DEMO_MAP, started)
    xdotool("windowmove", "--sync", window, 0, 0)
    xdotool("windowsize", "--sync", window, *WINDOW_SIZE)

    def picture_found():
        offset = find_picture(screen_rgb(session, width, height), width, patch, patch_origin, 24)
        return offset
    offset = poll("the demo map's picture in the Windows window", picture_found,
                  session.deadline, 60, 0.5)
    windows_origin = (origin[0] + offset[0], origin[1] + offset[1])
    print(f"map area at {origin} on Linux, {windows_origin} under Wine")
    act(window, windows_origin, forest, stroke, road)
    windows_map = saved(os.path.join(data, "maps", DEMO_MAP), demo, session)
    time.sleep(0.5)
    os.makedirs(arguments.artifacts, exist_ok=True)
    path = os.path.join(arguments.artifacts, SCREENSHOT)
    from e2e_desktop import screenshot
    screenshot(session, path)
    print(f"screenshot of hexquill.exe under Wine: {path}")

    for hex_ in stroke:
        if records.terrain_of(linux_map, *hex_) != FOREST:
            raise Failure(f"the stroke did not paint {hex_} on Linux")
    if windows_map != linux_map:
        differing = [i for i in range(min(len(linux_map), len(windows_map)))
                     if linux_map[i] != windows_map[i]]
        raise Failure(f"the MAP files differ ({len(windows_map)} and {len(linux_map)} "
                      f"bytes; first differing bytes at {differing[:8]})")
    print(f"the saved MAP files are equal ({len(linux_map)} bytes)")


if __name__ == "__main__":
    raise SystemExit(main(__doc__, run, 400, SCREENSHOT))
