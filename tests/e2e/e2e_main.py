"""The frame each end-to-end test runs in: its arguments, the demo map and a copy of the
program in a scratch folder, one deadline, its evidence on failure, and the clean-up of
every process it started on every way out."""

import argparse
import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

from e2e_session import SKIP, Deadline, Failure, Session, Skip, require_tools

DEMO_MAP = "MAP01.MAP"


def prepare(arguments, scratch):
    """A copy of the program in a folder of its own with its settings file, and the
    demo map beside it. Returns the program, the map folder and the demo map's bytes."""
    program_folder = os.path.join(scratch, "program")
    data = os.path.join(scratch, "data")
    os.makedirs(program_folder)
    program = shutil.copy2(arguments.hexquill, program_folder)
    subprocess.run([arguments.tool, "demo", "--output", data], check=True,
                   stdout=subprocess.DEVNULL, timeout=120)
    map_folder = os.path.join(data, "maps")
    with open(os.path.join(program_folder, "hexquill.ini"), "wb") as settings:
        settings.write(f"mapfolder = {map_folder}\r\nshpfolder = {data}/shp\r\n"
                       "bmpfolder = \r\n".encode())
    with open(os.path.join(map_folder, DEMO_MAP), "rb") as demo:
        return program, map_folder, demo.read()


def _keep_evidence(artifacts, failure_screenshot, session):
    """A screenshot and the program's output, when a run failed."""
    os.makedirs(artifacts, exist_ok=True)
    if session.display:
        try:
            from e2e_desktop import screenshot
            path = os.path.join(artifacts, failure_screenshot)
            screenshot(session, path)
            print(f"screenshot at the failure: {path}")
        except Exception as error:  # the display may be what failed
            print(f"no screenshot at the failure: {error}")
    output = session.program_output()
    if output:
        print("program output:\n" + output)


def main(description, run, seconds, screenshot):
    """Runs run(arguments, session) and returns the exit status: 0 passed, 1 failed,
    77 skipped. `screenshot` names the picture a passing run keeps; a failing run keeps
    one named after it with "-failure"."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--hexquill", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--artifacts", required=True)
    arguments = parser.parse_args()
    failure_screenshot = screenshot.replace(".png", "-failure.png")
    for stale in (screenshot, failure_screenshot):  # only this run's pictures stay
        with contextlib.suppress(FileNotFoundError):
            os.remove(os.path.join(arguments.artifacts, stale))
    try:
        require_tools()
    except Skip as reason:
        print(f"skipped: {reason}")
        return SKIP

    def stop(signal_number, _frame):
        raise SystemExit(f"stopped by signal {signal_number}")
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(sig, stop)

    scratch = tempfile.mkdtemp(prefix="hexquill-e2e-")
    session = Session(scratch, Deadline(seconds))
    started = time.monotonic()
    try:
        run(arguments, session)
        print(f"passed in {time.monotonic() - started:.1f} s")
        return 0
    except Exception as failure:  # every way of failing keeps its evidence
        print(f"FAILED after {time.monotonic() - started:.1f} s: {failure}")
        if not isinstance(failure, Failure):
            traceback.print_exc(file=sys.stdout)
        _keep_evidence(arguments.artifacts, failure_screenshot, session)
        return 1
    finally:
        session.close()
        shutil.rmtree(scratch, ignore_errors=True)


def keep_screenshot(arguments, desktop, name, what):
    os.makedirs(arguments.artifacts, exist_ok=True)
    path = os.path.join(arguments.artifacts, name)
    desktop.screenshot(path)
    print(f"screenshot {what}: {path}")


def timed(name, action, *args):
    started = time.monotonic()
    result = action(*args)
    print(f"{name}: {time.monotonic() - started:.1f} s", flush=True)
    return result
