"""The steps a user takes in the main window, the road window and the save dialog, each
waiting until the program shows that it took the step."""

import os
import re

import pyatspi

import map_records as records
from e2e_desktop import (extents, has_state, role_and_name, text_field_matching, text_of)
from e2e_session import Failure, poll

# The main window's title: the map's name, then this (a regular expression part).
MAIN_CAPTION = "Hexquill - Version"
ROAD_WINDOW = "Set/Clear Road Directions"
SAVE_DIALOG = "Save Current MAP-file As"
OPEN_DIALOG = "Open MAP-file"
HEX_IN_STATUS = re.compile(r"\(\s*(-?\d+),\s*(-?\d+)\)")


def hex_box(origin, column, row):
    """The hex's 62 x 50 box on the screen: its left side at 45 (c - 1), its top at
    50 r in odd columns and 50 r - 25 in even ones, from the picture's top left."""
    top = 50 * row if column % 2 else 50 * row - 25
    return origin[0] + 45 * (column - 1), origin[1] + top, 62, 50


def hex_centre(origin, column, row):
    """The middle of the box: inside the column's flat-side band (45c - 30 .. 45c - 1 odd,
    45c - 29 .. 45c even), where the hit test finds this hex, and inside no other
    hex's box, so a shown road picture there is this hex's."""
    left, top, width, height = hex_box(origin, column, row)
    return left + width // 2, top + height // 2


class Steps:
    def __init__(self, session, desktop, map_folder):
        self.session = session
        self.deadline = session.deadline
        self.desktop = desktop
        self.map_folder = map_folder
        self.origin = None
        self.main_window = None

    # --- Opening and looking ------------------------------------------------------------

    def open_map(self, name):
        d = self.desktop
        item = d.wait_for(f"{name} in the map file list",
                          role_and_name(pyatspi.ROLE_LIST_ITEM, name))
        d.click_on(item)
        self.map_shown(name)

    def map_shown(self, name):
        """Waits until the main window shows the map of that name, however it was opened."""
        d = self.desktop
        self.find_main_window()
        # A map opened from the list is named alone, one opened from a path by its path.
        d.wait_for(f"the file information line to name {name}", text_field_matching(
            lambda text: re.search(r"Current Mapfile: (\S*/)?" + re.escape(name) + r"\b", text)))
        # The area's top left is the picture's top left, at scroll position 0.
        self.origin = extents(d.wait_for("the map area", lambda a: a.name == "Map area"))[:2]

    def find_main_window(self):
        # The map's name comes first in the title once a map is open.
        self.main_window = self.desktop.window_id(MAIN_CAPTION)

    def hover(self, hex_, wanted, what):
        """Points at the hex and waits until the status line names it (and passes the
        check): the pointer really is over that hex before anything is pressed."""
        self.desktop.move_to(*hex_centre(self.origin, *hex_))

        def names_hex(text):
            found = HEX_IN_STATUS.search(text)
            return found is not None and (int(found[1]), int(found[2])) == hex_ and wanted(text)
        self.desktop.wait_for(f"the status line to show hex {hex_} with {what}",
                              text_field_matching(names_hex))

    def hex_pixels(self, hex_):
        return self.desktop.pixels(*hex_box(self.origin, *hex_))

    def wait_for_change(self, what, hex_, before):
        poll(what, lambda: self.hex_pixels(hex_) != before, self.deadline, 60, interval=0.2)

    def main_window_takes_input(self):
        def enabled():
            # The title names the map first, and marks it while it differs from its file.
            window = self.desktop.top_window(MAIN_CAPTION, whole=False)
            return window is not None and has_state(window, pyatspi.STATE_ENABLED)
        poll("the main window to take input again", enabled, self.deadline, 60)

    # --- Toggles ------------------------------------------------------------------------

    def show_terrain_overview(self, hex_):
        self.desktop.park_pointer()
        before = self.hex_pixels(hex_)
        self.desktop.key(self.main_window, "ctrl+o")
        self.wait_for_change(f"the terrain overview (Ctrl+O) to draw hex {hex_}'s outline",
                             hex_, before)

    def show_roads(self, hex_):
        self.desktop.park_pointer()
        self.desktop.key(self.main_window, "ctrl+r")
        # Over a shown road picture the status line gives the roads' name after "=".
        self.hover(hex_, lambda text: " - Roads = " in text, "the roads shown (Ctrl+R)")

    # --- Editing ------------------------------------------------------------------------

    def select_on_pointer_surface(self, hexes):
        """A plain press on the first hex, SHIFT presses on the others, roads hidden;
        each waits for the hex's selection marker to show."""
        for i, hex_ in enumerate(hexes):
            self.hover(hex_, lambda text: " - Roads: " in text, "the roads hidden")
            before = self.hex_pixels(hex_)
            self.desktop.click(*hex_centre(self.origin, *hex_),
                               holding="shift" if i > 0 else None)
            self.wait_for_change(f"hex {hex_}'s selection marker", hex_, before)

    def assign_terrain(self, hexes, terrain_name):
        item = self.desktop.wait_for(f"{terrain_name} in the terrain list",
                                     role_and_name(pyatspi.ROLE_LIST_ITEM, terrain_name))
        self.desktop.click_on(item, count=2)
        for hex_ in hexes:
            self.hover(hex_, lambda text: text.startswith(terrain_name + " ("),
                       f"terrain {terrain_name}")

    def set_roads(self, first, second, pressed_mask, directions):
        """With the roads shown: a plain press on the first hex, a SHIFT press and a
        right press on the second, whose mask fills the road window; ticks exactly
        `directions` and uses them. Returns the mask the window must write."""
        d = self.desktop
        for hex_ in (first, second):
            self.hover(hex_, lambda text: " - Roads = " in text, "the roads shown")
            d.click(*hex_centre(self.origin, *hex_), holding="shift" if hex_ == second else None)
        d.click(*hex_centre(self.origin, *second), button=3)

        window = poll("the road window", lambda: d.top_window(ROAD_WINDOW), self.deadline, 60)
        caption = d.wait_for("the road window's caption", lambda a: a.getRole() ==
                             pyatspi.ROLE_LABEL and "Roaddirections" in a.name, root=window)
        if "Selected Hexes" not in caption.name:
            raise Failure(f"the road window names one hex ({caption.name!r}) though two are "
                          "selected: the SHIFT press did not reach the program")

        def ticked(name):
            box = d.wait_for(f"the check box {name}",
                             role_and_name(pyatspi.ROLE_CHECK_BOX, name), root=window)
            return has_state(box, pyatspi.STATE_CHECKED), box

        shown = [name for name in records.ROAD_BITS if ticked(name)[0]]
        expected = [name for name, bit in records.ROAD_BITS.items() if pressed_mask & bit]
        if shown != expected:
            raise Failure(f"the road window ticks {shown}, but the right-pressed hex's mask "
                          f"{pressed_mask} means {expected}")
        for name, bit in records.ROAD_BITS.items():
            if bit & records.NO_HEX_SIDE:
                continue  # shown, but disabled
            wanted = name in directions
            state, box = ticked(name)
            if state != wanted:
                d.click_on(box)
                poll(f"the check box {name} to change",
                     lambda n=name, w=wanted: ticked(n)[0] == w, self.deadline, 30)
        d.click_on(d.wait_for("the button Use",
                              role_and_name(pyatspi.ROLE_PUSH_BUTTON, "Use"), root=window))
        poll("the road window to close", lambda: d.top_window(ROAD_WINDOW) is None,
             self.deadline, 60)
        self.main_window_takes_input()
        # The disabled E and W boxes count too: they carry the pressed hex's bits.
        return (sum(records.ROAD_BITS[name] for name in directions)
                | (pressed_mask & records.NO_HEX_SIDE))

    # --- Drawing tools ------------------------------------------------------------------

    def choose_tool(self, keys, shown):
        """The tool's key, sent to the main window; waits for the tool box beside the
        zoom box to name it."""
        self.desktop.key(self.main_window, keys)
        self.desktop.wait_for(f"the tool box to read {shown!r}",
                              text_field_matching(lambda text: text == shown))

    def drag(self, hexes, what, button=1):
        """A real press on the first hex, moves with the button held to each of the
        others (one jump each, as a fast hand gives), the release; then waits, with the
        pointer off the map, until the last hex looks different."""
        d = self.desktop
        d.park_pointer()
        before = self.hex_pixels(hexes[-1])
        self.hover(hexes[0], lambda text: True, "the pointer there")
        arguments = ["mousedown", button]
        for hex_ in hexes[1:]:
            arguments += ["mousemove", *hex_centre(self.origin, *hex_)]
        d.xdotool(*arguments, "mouseup", button)
        d.park_pointer()
        self.wait_for_change(what, hexes[-1], before)

    def paint(self, terrain_name, hexes):
        """A single click chooses the terrain in the list; B and ] give the 7-hex brush."""
        d = self.desktop
        d.click_on(d.wait_for(f"{terrain_name} in the terrain list",
                              role_and_name(pyatspi.ROLE_LIST_ITEM, terrain_name)))
        self.choose_tool("b", "Paint Terrain (1 hex)")
        self.choose_tool("bracketright", "Paint Terrain (7 hexes)")
        self.drag(hexes, f"a stroke of {terrain_name} to reach hex {hexes[-1]}")

    def draw_road(self, hexes):
        self.choose_tool("d", "Draw Roads")
        self.drag(hexes, f"the road to reach hex {hexes[-1]}")

    # --- Document commands --------------------------------------------------------------

    def choose_menu_item(self, menu, item):
        """A click on the menu in the menu bar, then on its item."""
        d = self.desktop
        d.park_pointer()
        d.click_on(d.wait_for(f"the {menu} menu", role_and_name(pyatspi.ROLE_MENU_ITEM, menu)))
        d.click_on(d.wait_for(f"the menu item {item}", lambda a: role_and_name(
            pyatspi.ROLE_MENU_ITEM, item)(a) and extents(a)[2] > 0))

    def type_into_file_dialog(self, title, text):
        """Waits for the file dialog of that title, types the text into its file name
        field and presses Return; waits until the dialog is gone."""
        d = self.desktop
        dialog = poll(f"the dialog {title!r}", lambda: d.top_window(title), self.deadline, 60)
        d.focus(d.window_id(f"^{re.escape(title)}$"))
        file_name = role_and_name(pyatspi.ROLE_TEXT, "File name:")
        field = d.wait_for("the dialog's file name field", file_name, root=dialog)
        d.click_on(field)
        d.xdotool("key", "--clearmodifiers", "ctrl+a")
        d.xdotool("type", "--delay", "30", text)
        poll(f"the file name field to read {text}", lambda: (
            (typed := d.find(file_name, dialog)) is not None and text_of(typed) == text),
            self.deadline, 30)
        d.xdotool("key", "Return")
        poll(f"the dialog {title!r} to close", lambda: d.top_window(title) is None,
             self.deadline, 60)

    def open_with_dialog(self, path):
        """File > Open..., clicked in the menu bar; the whole path typed into the dialog.
        Waits until the title names the map."""
        self.choose_menu_item("File", "Open...")
        self.type_into_file_dialog(OPEN_DIALOG, path)
        name = os.path.basename(path)
        return self.title_reads(re.escape(name) + " - " + MAIN_CAPTION + ".*")

    def title_reads(self, pattern):
        """Waits for the main window's title to match the whole regular expression;
        returns the title."""
        titles = []

        def matching():
            title = self.desktop.xdotool("getwindowname", self.main_window).strip()
            titles.append(title)
            return title if re.fullmatch(pattern, title) else None
        try:
            return poll(f"the title to read {pattern!r}", matching, self.deadline, 60)
        except Failure as failure:
            raise Failure(f"{failure}; it reads {titles[-1] if titles else None!r}") from None

    def save_as(self, proposed, name):
        """File > Save *.Map As, a new name typed into the real dialog, Return. Returns
        the path of the file written (the name upper-cased, in the map folder)."""
        d = self.desktop
        self.choose_menu_item("File", "Save *.Map As")
        dialog = poll("the save dialog", lambda: d.top_window(SAVE_DIALOG), self.deadline, 60)
        field = d.wait_for("the dialog's file name field",
                           role_and_name(pyatspi.ROLE_TEXT, "File name:"), root=dialog)
        if text_of(field) != proposed:
            raise Failure(f"the save dialog proposes {text_of(field)!r}, not {proposed}")
        self.type_into_file_dialog(SAVE_DIALOG, name)
        saved = os.path.join(self.map_folder, name.upper())
        poll(f"{saved} to be written", lambda: os.path.exists(saved) and os.path.getsize(
            saved) == records.MAP_FILE_SIZE, self.deadline, 60)
        self.main_window_takes_input()
        return saved

    def save(self, path, expected):
        """Ctrl+S, sent to the main window: the map goes back to its own file with no
        dialog. Waits until the file holds the expected bytes."""
        self.desktop.key(self.main_window, "ctrl+s")

        def written():
            with open(path, "rb") as file:
                return file.read() == expected
        poll(f"Ctrl+S to write {os.path.basename(path)}", written, self.deadline, 60)

    def answer(self, question, button):
        """Waits for a message box whose text holds `question` and presses `button`."""
        d = self.desktop

        def asking(accessible):
            return accessible.getRole() == pyatspi.ROLE_LABEL and question in accessible.name
        d.wait_for(f"the question {question!r}", asking)
        d.click_on(d.wait_for(f"the button {button}",
                              role_and_name(pyatspi.ROLE_PUSH_BUTTON, button)))
        poll(f"the question {question!r} to close", lambda: d.find(asking) is None,
             self.deadline, 60)

    def undo_and_redo_without_a_click(self, hex_):
        """Ctrl+Z, then Ctrl+Y, typed straight after a dialog closed, into whatever window
        has the keyboard focus: the main window must have it again without a click.
        Waits for the road picture of the hex to change and to come back."""
        d = self.desktop
        d.park_pointer()
        before = self.hex_pixels(hex_)
        d.xdotool("key", "--clearmodifiers", "ctrl+z")
        self.wait_for_change(f"Ctrl+Z after the dialog to undo the roads of hex {hex_}",
                             hex_, before)
        d.xdotool("key", "--clearmodifiers", "ctrl+y")
        poll(f"Ctrl+Y to redo the roads of hex {hex_}",
             lambda: self.hex_pixels(hex_) == before, self.deadline, 60, interval=0.2)

    def end_program(self):
        """Ctrl+Q. After a save nothing is left to ask; should the program ask anyway,
        the question is answered No and noted. Returns the program's exit status."""
        d = self.desktop
        d.key(self.main_window, "ctrl+q")
        program = self.session.program
        answered = []

        def ended():
            if program.poll() is not None:
                return True
            no = d.find(role_and_name(pyatspi.ROLE_PUSH_BUTTON, "No"))
            if no is not None and not answered:
                answered.append(no.name)
                d.click_on(no)
            return False
        poll("the program to end after Ctrl+Q", ended, self.deadline, 60)
        if answered:
            print("note: End Program asked a question after the save; answered No")
        return program.returncode
