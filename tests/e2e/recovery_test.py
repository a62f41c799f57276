"""The real hexquill killed while a map has unsaved changes, and started again: open the
demo map, give one hex another terrain, try File > Import Picture... and answer Cancel
(the edit stays, and so does the recovery copy), kill the program (SIGKILL) two seconds
later, start it again and answer Yes to the recovery question; the recovered map is
shown, changed, and Ctrl+S writes it back to its file, byte for byte the demo map with
that edit. Then once more with another terrain, answered No: the copy is gone and the
file stays as saved. Last, ten seconds of steady editing (an undo or redo every half
second) and a kill: the copy is never more than two seconds behind. No recovery copy
ever lies beside the maps.

usage: recovery_test.py --hexquill PATH --tool PATH --artifacts FOLDER
Exits 0 when it passed, 1 when it failed, 77 (skipped) when a tool it needs is missing.
"""

import os
import signal
import sys
import time

import map_records as records
from e2e_main import DEMO_MAP, keep_screenshot, main, prepare, timed
from e2e_session import Failure, poll

RUN_SECONDS = 420
EDITED_HEX = (9, 4)
# The first that the hex does not have is used with Yes, the next with No.
TERRAIN_CHOICES = ["Swamp", "Sand", "Hill", "Rough"]
# The promise: a copy within two seconds of the last edit.
SECONDS_TO_KILL = 2.0
QUESTION = "Hexquill found unsaved changes to "
CHANGED_QUESTION = "Your *.MAP has changed, do you want to save it?"
# Steady editing: a step every half second for ten seconds; the copy may lag two.
STEADY_SECONDS = 10.0
STEADY_INTERVAL = 0.5
LARGEST_LAG = 2.5
SCREENSHOT = "e2e-recovery.png"


def left_files(session):
    """Recovery copies and their lock files anywhere in the private home."""
    return sorted(os.path.join(folder, name)
                  for folder, _, names in os.walk(os.path.join(session.scratch, "home"))
                  for name in names if name.endswith((".recovery", ".recovery.lock")))


def kill(session):
    program = session.program
    os.kill(program.pid, signal.SIGKILL)
    program.wait(timeout=30)


def edit_and_kill(session, steps, terrain_name, try_import=False):
    """Opens the demo map, gives the hex the terrain and kills the program two seconds
    after the edit showed; with try_import, File > Import Picture... is tried first and
    cancelled at the question about the changed map."""
    steps.open_map(DEMO_MAP)
    steps.select_on_pointer_surface([EDITED_HEX])
    steps.assign_terrain([EDITED_HEX], terrain_name)
    if try_import:
        steps.choose_menu_item("File", "Import Picture...")
        timed("cancel the import", steps.answer, CHANGED_QUESTION, "Cancel")
        steps.main_window_takes_input()
        steps.hover(EDITED_HEX, lambda text: text.startswith(terrain_name + " ("),
                    f"terrain {terrain_name} still there after Cancel")
        poll("the recovery copy after Cancel",
             lambda: any(name.endswith(".recovery") for name in left_files(session)),
             session.deadline, 30)
    time.sleep(SECONDS_TO_KILL)
    kill(session)


def copy_age(session):
    """Seconds since the newest recovery copy was written; None without one."""
    copies = [path for path in left_files(session) if path.endswith(".recovery")]
    if not copies:
        return None
    return time.time() - max(os.path.getmtime(path) for path in copies)


def edit_steadily_and_kill(session, steps, terrain_names):
    """Two edits (terrains other than the hex's and each other's), then an undo or a redo every half second for ten seconds, each one a
    change of the map, which never goes back to its file; killed at once after the last.
    The copy must have been written within the last two seconds or so."""
    steps.open_map(DEMO_MAP)
    for terrain_name in terrain_names:
        steps.select_on_pointer_surface([EDITED_HEX])
        steps.assign_terrain([EDITED_HEX], terrain_name)
    poll("a first recovery copy", lambda: copy_age(session) is not None, session.deadline, 30)
    steps.find_main_window()
    steps.desktop.focus(steps.main_window)
    end = time.monotonic() + STEADY_SECONDS
    keys = ["ctrl+z", "ctrl+y"]
    while time.monotonic() < end:
        steps.desktop.xdotool("key", "--clearmodifiers", keys[0])
        keys.reverse()
        time.sleep(STEADY_INTERVAL)
    age = copy_age(session)
    kill(session)
    if age is None or age > LARGEST_LAG:
        raise Failure(f"after {STEADY_SECONDS:.0f} s of steady editing the newest recovery "
                      f"copy was {age} s old (at most {LARGEST_LAG} s allowed)")
    return age


def run(arguments, session):
    program, map_folder, original = prepare(arguments, session.scratch)
    kept, dropped = [name for name in TERRAIN_CHOICES
                     if records.TERRAIN_NAMES[records.terrain_of(original, *EDITED_HEX)] != name][:2]
    map_path = os.path.join(map_folder, DEMO_MAP)
    expected = records.with_terrain(original, *EDITED_HEX, records.TERRAIN_NAMES.index(kept))

    session.start_display()
    session.start_bus()
    from e2e_desktop import Desktop  # needs pyatspi, which require_tools found
    from edit_and_save_steps import Steps
    desktop = Desktop(session)

    def start():
        session.start_program(program)
        return Steps(session, desktop, map_folder)

    # Yes: the recovered map comes back changed, and Ctrl+S saves it to its own file.
    timed("edit, cancel an import and kill", edit_and_kill, session, start(), kept, True)
    if not left_files(session):
        raise Failure("no recovery copy two seconds after the edit")
    steps = start()
    timed("restore", steps.answer, QUESTION + map_path, "Yes")
    steps.map_shown(DEMO_MAP)
    steps.hover(EDITED_HEX, lambda text: text.startswith(kept + " ("), f"terrain {kept}")
    desktop.park_pointer()
    keep_screenshot(arguments, desktop, SCREENSHOT, "after the recovered map came back")
    with open(map_path, "rb") as file:
        if file.read() != original:
            raise Failure(f"{DEMO_MAP} changed before it was saved")
    timed("save with Ctrl+S", steps.save, map_path, expected)
    status = timed("end", steps.end_program)
    if status != 0:
        raise Failure(f"the program ended with status {status}")
    if left_files(session):
        raise Failure(f"a normal end left recovery files: {left_files(session)}")
    print(f"recovered and saved: {DEMO_MAP} has {kept} on {EDITED_HEX}, byte for byte")

    # No: the copy goes, and the file stays as saved.
    timed("edit and kill", edit_and_kill, session, start(), dropped)
    steps = start()
    timed("drop", steps.answer, QUESTION + map_path, "No")
    if left_files(session):
        raise Failure(f"the copy is still there after No: {left_files(session)}")
    steps.find_main_window()
    status = timed("end", steps.end_program)
    if status != 0:
        raise Failure(f"the program ended with status {status}")
    with open(map_path, "rb") as file:
        actual = file.read()
    if actual != expected:
        raise Failure(f"{DEMO_MAP} is not as saved after No:\n  " +
                      "\n  ".join(records.describe_differences(expected, actual)))
    if sorted(os.listdir(map_folder)) != [DEMO_MAP]:
        raise Failure(f"the map folder holds {sorted(os.listdir(map_folder))}")
    print(f"dropped: the copy of {dropped} is gone and {DEMO_MAP} is as saved")

    # Steady editing: a copy at least every two seconds, however the edits go on.
    others = [name for name in TERRAIN_CHOICES if name != kept][:2]
    age = timed("edit steadily and kill", edit_steadily_and_kill, session, start(), others)
    steps = start()
    timed("drop", steps.answer, QUESTION + map_path, "No")
    steps.find_main_window()
    status = timed("end", steps.end_program)
    if status != 0:
        raise Failure(f"the program ended with status {status}")
    print(f"steady editing: the newest copy was {age:.1f} s old at the kill")


if __name__ == "__main__":
    sys.exit(main("End-to-end test of hexquill under Xvfb: recovery after a kill", run,
                  RUN_SECONDS, SCREENSHOT))
