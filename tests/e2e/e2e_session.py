"""A private desktop for one run of the real program: an Xvfb display, a session bus
with the accessibility bus on it, and the program itself; every process started here
is ended again on every way out, by its process id.

This process makes itself the child subreaper, so whatever its children leave behind
(the accessibility bus launcher, its bus and the registry, which outlive the session
bus) becomes its own child and is found, ended and reaped by `close`.
"""

import ctypes
import importlib.util
import os
import shutil
import signal
import subprocess
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE for this test

PR_SET_CHILD_SUBREAPER = 36

# Large enough that the program's window (most of the screen) shows the map's hexes
# up to column 31 and row 20 without scrolling.
SCREEN_WIDTH = 1920
SCREEN_HEIGHT = 1440


class Skip(Exception):
    """A tool the test needs is missing here: the test is skipped, saying which."""


class Failure(Exception):
    """The program did not do what it must."""


class Deadline:
    """One time limit for the whole run, below CTest's, so a stuck run still cleans up."""

    def __init__(self, seconds):
        self.end = time.monotonic() + seconds

    def left(self):
        return self.end - time.monotonic()


def poll(what, check, deadline, timeout, interval=0.1):
    """Calls check until it gives something other than None/False; fails after timeout
    seconds (or at the run's deadline) naming what was awaited."""
    end = min(time.monotonic() + timeout, deadline.end)
    while True:
        result = check()
        if result is not None and result is not False:
            return result
        if time.monotonic() >= end:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def require_tools():
    """Raises Skip naming every missing tool and the Debian package that brings it."""
    needed = {"Xvfb": "xvfb", "xdotool": "xdotool", "dbus-daemon": "dbus-daemon",
              "xwd": "x11-apps"}
    missing = [f"{tool} (package {package})" for tool, package in needed.items()
               if shutil.which(tool) is None]
    if not _is_imagemagick("convert"):
        missing.append("ImageMagick's convert (package imagemagick)")
    if not os.path.exists("/usr/share/dbus-1/services/org.a11y.Bus.service"):
        missing.append("the accessibility bus (package at-spi2-core)")
    # Only whether it is there: loading it looks for a session bus, which comes later.
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi for /usr/bin/python3 (package python3-pyatspi)")
    if missing:
        raise Skip("missing: " + ", ".join(missing) + "; scripts/install-deps.sh installs them")


def _is_imagemagick(program):
    if shutil.which(program) is None:
        return False
    try:
        version = subprocess.run([program, "-version"], capture_output=True, text=True,
                                 timeout=30)
    except (OSError, subprocess.SubprocessError):
        return False
    return version.returncode == 0 and "ImageMagick" in version.stdout


class Session:
    """Starts and ends the processes of one run, in this order: display, bus, program.
    Each gets a private home, configuration and runtime folder inside `scratch`."""

    def __init__(self, scratch, deadline):
        self.scratch = scratch
        self.deadline = deadline
        self.display = None
        self.program = None
        self._program_log = os.path.join(scratch, "hexquill.log")
        self._started = []  # Popen objects, ended newest first
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

        folders = {name: os.path.join(scratch, name) for name in ("home", "config", "runtime")}
        for folder in folders.values():
            os.makedirs(folder, exist_ok=True)
        os.chmod(folders["runtime"], 0o700)
        # The accessibility reader runs in this process, so this process gets the same
        # surroundings as the program; nothing of the caller's desktop or buses is used.
        for inherited in ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY"):
            os.environ.pop(inherited, None)
        os.environ.update(HOME=folders["home"], XDG_CONFIG_HOME=folders["config"],
                          XDG_RUNTIME_DIR=folders["runtime"])

    def _start(self, arguments, log_name, **options):
        with open(os.path.join(self.scratch, log_name), "wb") as log:
            options.setdefault("stdout", log)
            process = subprocess.Popen(arguments, stderr=log, **options)
        self._started.append(process)
        return process

    def start_display(self):
        """Xvfb picks a free display number itself and writes it to a pipe, so parallel
        runs never race for one. No window manager runs on it."""
        read_end, write_end = os.pipe()
        self._start(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                     f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp", "-noreset"],
                    "xvfb.log", pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()  # empty when Xvfb ended without a display
        if not number:
            raise Failure("Xvfb did not start: " + self._log("xvfb.log"))
        self.display = ":" + number.decode()
        os.environ["DISPLAY"] = self.display

    def start_bus(self):
        """A session bus of our own, started with DISPLAY set; the accessibility bus comes
        up on it when the reader first asks for it (e2e_desktop.Desktop)."""
        bus = self._start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                           "--print-address=1"], "dbus.log", stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise Failure("the session bus did not start: " + self._log("dbus.log"))
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address

    def start_program(self, executable):
        """The real program on the X display, seen on the accessibility bus."""
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.program = self._start([executable], os.path.basename(self._program_log),
                                   cwd=os.path.dirname(executable), env=env)
        return self.program

    def start_helper(self, arguments, log_name):
        """Another program on the display (a window manager, say), ended with the rest."""
        return self._start(arguments, log_name)

    def program_output(self):
        return self._log(os.path.basename(self._program_log))

    def _log(self, name):
        try:
            with open(os.path.join(self.scratch, name), "rb") as log:
                return log.read().decode(errors="replace")
        except OSError:
            return ""

    def close(self):
        """Ends what was started, newest first, then every orphan that came to us."""
        for process in reversed(self._started):
            _end(process.pid, lambda p=process: p.poll() is not None)
        for _ in range(20):  # an ended orphan may leave orphans of its own
            orphans = _children_of(os.getpid())
            if not orphans:
                break
            for pid in orphans:
                _end(pid, lambda p=pid: _reaped(p))


def _children_of(parent):
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == parent:
            children.append(int(entry))
    return children


def _reaped(pid):
    try:
        done, _ = os.waitpid(pid, os.WNOHANG)
        return done == pid
    except ChildProcessError:
        return True


def _end(pid, ended):
    """SIGTERM, a short grace, then SIGKILL; only this one process id."""
    for sig, grace in ((signal.SIGTERM, 3.0), (signal.SIGKILL, 3.0)):
        if ended():
            return
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            return
        end = time.monotonic() + grace
        while time.monotonic() < end:
            if ended():
                return
            time.sleep(0.05)
