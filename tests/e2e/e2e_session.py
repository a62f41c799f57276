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
    """Starts and ends the processes of one run, in this order: display, bus, program."""

    def __init__(self, scratch, deadline):
        self.scratch = scratch
        self.deadline = deadline
        self.env = None
        self.display = None
        self.program = None
        self._started = []  # Popen objects, ended in reverse order
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    def _start(self, arguments, **options):
        process = subprocess.Popen(arguments, **options)
        self._started.append(process)
        return process

    def start_display(self):
        """Xvfb picks a free display number itself and writes it to a pipe, so parallel
        runs never race for one. No window manager runs on it."""
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.scratch, "xvfb.log"), "wb")
        self._start(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                     f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24",
                     "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_end,), stdout=log, stderr=log)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start; see " + log.name)
        self.display = ":" + number.decode()

        home = os.path.join(self.scratch, "home")
        runtime = os.path.join(self.scratch, "runtime")
        for folder in (home, os.path.join(self.scratch, "config"), runtime):
            os.makedirs(folder, exist_ok=True)
        os.chmod(runtime, 0o700)
        self.env = dict(os.environ)
        self.env.update(DISPLAY=self.display, HOME=home,
                        XDG_CONFIG_HOME=os.path.join(self.scratch, "config"),
                        XDG_RUNTIME_DIR=runtime)
        # The accessibility reader below runs in this process: it needs the same desktop.
        os.environ.update(DISPLAY=self.display, HOME=home, XDG_RUNTIME_DIR=runtime,
                          XDG_CONFIG_HOME=self.env["XDG_CONFIG_HOME"])

    def start_bus(self):
        """A session bus of our own, started with DISPLAY set; the accessibility bus comes
        up on it when the reader first asks for it (e2e_desktop.Desktop)."""
        log = open(os.path.join(self.scratch, "dbus.log"), "wb")
        bus = self._start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                           "--print-address=1"],
                          env=self.env, stdout=subprocess.PIPE, stderr=log)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise Failure("the session bus did not start; see " + log.name)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address

    def start_program(self, executable):
        """The real program on the X display, seen on the accessibility bus."""
        env = dict(self.env)
        env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.program_log = os.path.join(self.scratch, "hexquill.log")
        log = open(self.program_log, "wb")
        self.program = self._start([executable], cwd=os.path.dirname(executable), env=env,
                                   stdout=log, stderr=subprocess.STDOUT)
        return self.program

    def program_output(self):
        if not getattr(self, "program_log", None):
            return ""
        with open(self.program_log, "rb") as log:
            return log.read().decode(errors="replace")

    def close(self):
        """Ends what was started, newest first, then every orphan that came to us."""
        for process in reversed(self._started):
            _end(process.pid, lambda p=process: p.poll() is not None)
            try:
                process.wait(timeout=1)
            except subprocess.TimeoutExpired:
                pass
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
