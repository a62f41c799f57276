"""Seeing and touching the program's windows: their parts are found over the
accessibility bus (role, name, text, place on the screen), input goes in as real X
events through xdotool, and pictures of the screen come from xwd."""

import os
import re
import subprocess
import tempfile

import pyatspi

from e2e_session import SCREEN_HEIGHT, Failure, poll


class Desktop:
    def __init__(self, session):
        """Made after the session bus and before the program: the first question to the
        accessibility registry starts the accessibility bus, and Qt joins it only when it
        finds it running at start-up."""
        self.session = session
        self.deadline = session.deadline
        pyatspi.Registry.getDesktop(0)

    # --- Finding things on the accessibility bus ---------------------------------

    def application(self):
        """The program's root on the accessibility bus."""
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            try:
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == self.session.program.pid:
                    return app
            except Exception:  # an application that went away meanwhile
                continue
        return None

    def find(self, match, root=None):
        """The first part below root (the whole program by default), depth first, for
        which match(accessible) is true. Names, texts and states are read anew."""
        if root is None:
            root = self.application()
            if root is None:
                return None
        root.clear_cache()
        return _find(root, match, depth=0)

    def top_window(self, caption, whole=True):
        """A shown top-level window of the program by its caption (or a part of the
        caption, when whole is false)."""
        app = self.application()
        if app is None:
            return None
        app.clear_cache()
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is None or not is_showing(window):
                continue
            if window.name == caption or (not whole and caption in window.name):
                return window
        return None

    def wait_for(self, what, match, root=None, timeout=60):
        return poll(what, lambda: self.find(match, root), self.deadline, timeout)

    # --- Input ---------------------------------------------------------------------

    def xdotool(self, *arguments):
        result = subprocess.run(["xdotool", *map(str, arguments)], capture_output=True,
                                text=True, timeout=max(1.0, min(60.0, self.deadline.left())))
        if result.returncode != 0:
            raise Failure(f"xdotool {' '.join(map(str, arguments))} failed: {result.stderr}")
        return result.stdout

    def window_id(self, title_pattern, timeout=60):
        """The X window of the program whose title matches, once it is mapped."""
        def search():
            result = subprocess.run(
                ["xdotool", "search", "--all", "--onlyvisible", "--pid",
                 str(self.session.program.pid), "--name", title_pattern],
                capture_output=True, text=True, timeout=30)
            ids = result.stdout.split()
            return ids[0] if ids else None
        return poll(f"a window titled like {title_pattern!r}", search, self.deadline, timeout)

    def focus(self, window_id):
        # Without a window manager nothing gives focus back after a dialog closes.
        self.xdotool("windowfocus", "--sync", window_id)

    def key(self, window_id, keys):
        self.focus(window_id)
        self.xdotool("key", "--clearmodifiers", keys)

    # No "mousemove --sync": this xdotool waits 15 s when the pointer is there already.
    # The server handles one client's requests in order, so a press sent after a move
    # lands where the move went; the steps check what the program saw instead.
    def move_to(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y, button=1, holding=None, count=1):
        """A real press and release at (x, y); holding is a key kept down meanwhile."""
        arguments = ["mousemove", x, y]
        clicks = ["click", "--repeat", count, "--delay", 80, button]
        if holding:
            arguments += ["keydown", holding] + clicks + ["keyup", holding]
        else:
            arguments += clicks
        self.xdotool(*arguments)

    def click_on(self, accessible, button=1, count=1):
        x, y = centre(accessible)
        self.click(x, y, button=button, count=count)

    def park_pointer(self):
        """Off every window: no hover text, tool tip or highlight changes the screen."""
        self.move_to(1, SCREEN_HEIGHT - 2)

    # --- Pictures of the screen ----------------------------------------------------

    def screenshot(self, path):
        screenshot(self.session, path)

    def pixels(self, x, y, width, height):
        """The raw RGB bytes of a part of the screen."""
        return _capture(self.session, ["-crop", f"{width}x{height}+{x}+{y}", "+repage",
                                       "rgb:-"])


def screenshot(session, path):
    """The whole screen as a picture file; needs only the display."""
    _capture(session, [path])


def _capture(session, convert_arguments):
    """The root window's picture with every shown top-level window laid over it: on a
    bare Xvfb a second top-level window (a dialog, the problems window) reads back black
    from the root, though its own picture is right."""
    timeout = max(1.0, min(60.0, session.deadline.left()))

    def run(arguments, stdin=None):
        done = subprocess.run(arguments, input=stdin, capture_output=True, timeout=timeout)
        if done.returncode != 0:
            raise Failure(f"{arguments[0]} failed: " + done.stderr.decode(errors="replace"))
        return done.stdout

    with tempfile.TemporaryDirectory(prefix="e2e-capture-") as folder:
        layers = [os.path.join(folder, "root.xwd")]
        with open(layers[0], "wb") as root:
            root.write(run(["xwd", "-root", "-silent"]))
        command = ["convert", layers[0]]
        for number, (window, x, y) in enumerate(_shown_top_windows(run)):
            # A window reaching past the screen's edge cannot be read: the root's
            # picture of it stands.
            grab = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True,
                                  timeout=timeout)
            if grab.returncode != 0:
                continue
            layer = os.path.join(folder, f"{number}.xwd")
            with open(layer, "wb") as picture:
                picture.write(grab.stdout)
            command += [layer, "-geometry", f"+{x}+{y}", "-composite"]
        return run(command + list(convert_arguments))


def _shown_top_windows(run):
    """Shown windows on the root, bottom first, as (id, x, y)."""
    tree = run(["xwininfo", "-root", "-children"]).decode(errors="replace")
    windows = []
    for line in tree.splitlines():
        found = re.match(r"\s+(0x[0-9a-f]+) .*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+"
                         r"\+(-?\d+)\+(-?\d+)$", line)
        if not found or int(found.group(2)) < 8 or int(found.group(3)) < 8:
            continue
        state = run(["xwininfo", "-id", found.group(1)]).decode(errors="replace")
        if "IsViewable" in state:
            windows.append((found.group(1), int(found.group(6)), int(found.group(7))))
    # xwininfo lists the top of the stack first.
    return list(reversed(windows))


def _find(accessible, match, depth):
    try:
        if match(accessible):
            return accessible
        if depth > 14:
            return None
        for i in range(accessible.childCount):
            child = accessible.getChildAtIndex(i)
            if child is not None:
                found = _find(child, match, depth + 1)
                if found is not None:
                    return found
    except Exception:  # a part that went away while we looked
        return None
    return None


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def centre(accessible):
    x, y, width, height = extents(accessible)
    if width <= 0 or height <= 0:
        raise Failure(f"{accessible.getRoleName()} {accessible.name!r} has no place on screen")
    return x + width // 2, y + height // 2


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def is_showing(accessible):
    return has_state(accessible, pyatspi.STATE_SHOWING)


def role_and_name(role, name):
    return lambda a: a.getRole() == role and a.name == name and is_showing(a)


def text_field_matching(check):
    """A shown text field whose text passes check."""
    def match(accessible):
        if accessible.getRole() != pyatspi.ROLE_TEXT or not is_showing(accessible):
            return False
        return check(text_of(accessible))
    return match


def text_field_containing(part):
    return text_field_matching(lambda text: part in text)
