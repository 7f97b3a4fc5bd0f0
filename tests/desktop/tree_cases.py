"""The study's points as a tree, built in the real window with the keyboard: a point added by
"Add point", its feeder chosen in its list, a point made a transformer by its kind and given its
rating, impedance and secondary voltage, a feeder's removal asked about and answered with keys.
Read through AT-SPI: the points' figures from their labels' names, their feeders from the combo
boxes, their names' indentation from the boxes' extents. And the window opened on a laptop's
1366 x 768 screen, whole. Each case returns (passed, what it saw)."""

import os
import subprocess

from drive import (Program, Role, Screen, State, extents, has, holds, key, text_of, type_text,
                   wait_for, walk, xdo)
import panels_cases
from panels_cases import (ADD_POINT, PANELS_TITLE, combo_value, figure, focus_of, main_field,
                          open_by_shortcut, tab_onto, to_transformer_layout)
import speech_cases
import study_cases

# The figures of tests/scenarios/panels_tree_keys.tvs: the main window's 500 kVA, 480 V, 5 %
# transformer, taken as the window opens (12,028 A at its terminals); 100 ft to point 1; point
# 2 a 75 kVA, 3.5 %, 208 V transformer 25 ft on; point 3 40 ft past it; a seventh point 60 ft
# from point 1.
SOURCE = "500 kVA three-phase, 480 V secondary, 5 % impedance: 12,028 A at the terminals"
POINT_1, POINT_2, POINT_3, FROM_POINT_1 = "8,093 A", "4,424 A", "3,797 A", "6,765 A"


def showing(p, role):
    """The nodes of that role the panels window shows: a row of the list that is bound to no
    point is hidden and keeps the names of the point it showed last."""
    return (n for n in walk(p.window(PANELS_TITLE))
            if n.get_role() == role and has(n, State.SHOWING))


def fault_of(p, point, called=None):
    """The figure the point's fault current label names now; "" when it has none, None when
    the point has no label in the window (its row is not bound, or it is gone). A result is
    named by its point's own name, `called` ("Point 4" for a point that kept the name it was
    given in fourth place), by default "Point N"."""
    name = f"{called or f'Point {point}'} fault current"
    for n in showing(p, Role.LABEL):
        if (n.get_name() == name or
                                           n.get_name().startswith(name + ": ")):
            return figure(n)
    return None


def feeder_of(p, point):
    """What the point's "Fed from" box shows now, None when the window has no such box."""
    name = f"Point {point} fed from"
    for n in showing(p, Role.COMBO_BOX):
        if n.get_name() == name:
            return combo_value(n)
    return None


def shows(p, point, want):
    return bool(wait_for(lambda: fault_of(p, point) == want, timeout=3))


def node(p, role, name):
    return p.find(role, name, PANELS_TITLE)


def name_left(p, point):
    return extents(node(p, Role.TEXT, f"Point {point} name")).x


def typed(p, name, text):
    """Tab onto the box named name and type text into it (it is empty)."""
    box = tab_onto(p, name)
    type_text(text)
    if not wait_for(lambda: text_of(box) == text, timeout=2):
        raise RuntimeError(f"typing {text!r} into {name!r} left {text_of(box)!r}")
    return box


def panels_active(p):
    """The panels window has the keyboard again once a question closes; without a window
    manager Qt's own activation may not reach X, and then it is given the input focus."""
    w = p.window(PANELS_TITLE)
    if wait_for(lambda: has(w, State.ACTIVE), timeout=1):
        return
    out = subprocess.run(
        ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(p.proc.pid), "--name",
         f"{PANELS_TITLE}$"], capture_output=True, text=True, timeout=5).stdout.split()
    if out:
        xdo("windowfocus", "--sync", out[0])
    if not wait_for(lambda: has(w, State.ACTIVE), timeout=2):
        raise RuntimeError("the panels window did not get the keyboard back")


def remove_asked(p, point, answer):
    """Space on the point's Remove button (reached by Tab): the window asks first, since the
    point feeds another; `answer` is the key given to the question. Returns what was asked."""
    tab_onto(p, f"Point {point} remove")
    key("space")
    box, itself = study_cases.question(p, f"Remove Point {point}?")
    asked = f"{box.get_role_name()} {study_cases.captions(box)}" + \
        ("" if itself else ", given the keyboard")
    key(answer)
    if not wait_for(lambda: not has(box, State.SHOWING), timeout=3):
        raise RuntimeError(f"{answer} left the question open")
    panels_active(p)
    return asked


def tree_by_keys(start):
    """In a fresh program: the main window's transformer set with keys, the panels window
    opened (the study takes it), 100 typed into point 1's length; point 2 made a transformer
    by Down on its kind, its rating, impedance and secondary typed into the boxes that then
    show, Tab going from one to the next; 25 and 40 ft to points 2 and 3; "Add point" by
    Space; the new point's feeder chosen in its list (Alt+Down, Home, Down, Return) as point 1
    instead of the point above, 60 ft typed. Each figure as the scripted window works it out.
    The names sit in under their feeders: point 2's and the new point's (both fed from point
    1) further right than point 1's, by as much, point 3's further still. Removing point 1,
    which feeds two, is asked about and Escape keeps it; removing point 3 is asked about and
    Return removes it: point 4 then is point 3, fed from point 2, the new point is point 6,
    still fed from point 1, and the figures stay."""
    with start() as p:
        to_transformer_layout(p)
        main_field(p, "Secondary voltage in volts", "480")
        main_field(p, "Power in VA", "500000")
        main_field(p, "Transformer impedance in percent", "5")
        open_by_shortcut(p)
        seen, ok = [], True
        source = node(p, Role.LABEL, f"Transformer and source: {SOURCE}")
        seen.append(f"source {source.get_name()!r}")

        typed(p, "Point 1 length in feet", "100")
        ok = shows(p, 1, POINT_1) and ok
        seen.append(f"point 1 at 100 ft: {fault_of(p, 1)!r}")

        kind = tab_onto(p, "Point 2 kind")
        key("Down")
        ok = bool(wait_for(lambda: combo_value(kind) == "Transformer")) and ok
        rating = tab_onto(p, "Point 2 transformer rating in kVA")
        type_text("75")
        for name, text in (("Point 2 transformer impedance in percent", "3.5"),
                           ("Point 2 transformer secondary voltage in volts", "208")):
            key("Tab")
            box = node(p, Role.TEXT, name)
            if not wait_for(lambda: has(box, State.FOCUSED)):
                return False, f"Tab from {rating.get_name()!r} went to {focus_of(p)}"
            type_text(text)
            rating = box
        xf = [text_of(node(p, Role.TEXT, f"Point 2 transformer {what}"))
              for what in ("rating in kVA", "impedance in percent",
                           "secondary voltage in volts")]
        ok = xf == ["75", "3.5", "208"] and ok
        seen.append(f"point 2 kind {combo_value(kind)!r}, kVA/%Z/V {xf}")
        # Back along point 2's row to its length, then on to point 3's.
        tab_onto(p, "Point 2 length in feet", back=True)
        type_text("25")
        typed(p, "Point 3 length in feet", "40")
        ok = shows(p, 2, POINT_2) and shows(p, 3, POINT_3) and ok
        seen.append(f"point 2 at 25 ft {fault_of(p, 2)!r}, point 3 at 40 ft {fault_of(p, 3)!r}")
        lefts = {k: name_left(p, k) for k in (1, 2, 3)}

        tab_onto(p, ADD_POINT)
        key("space")
        before = wait_for(lambda: feeder_of(p, 7), timeout=3)
        if before is None:
            return False, "; ".join(seen) + "; Space on 'Add point' made no point 7"
        fed = tab_onto(p, "Point 7 fed from")
        # The list opened, its first item (the source), the one below it, taken.
        key("alt+Down", "Home", "Down", "Return")
        chosen = wait_for(lambda: combo_value(fed) == "1. Point 1", timeout=2)
        ok = bool(chosen) and before == "6. Point 6" and ok
        typed(p, "Point 7 length in feet", "60")
        ok = shows(p, 7, FROM_POINT_1) and ok
        lefts[7] = name_left(p, 7)
        seen.append(f"point 7 added fed from {before!r}, chosen {feeder_of(p, 7)!r}, "
                    f"at 60 ft {fault_of(p, 7)!r}")
        indented = lefts[1] < lefts[2] == lefts[7] < lefts[3]
        ok = indented and ok
        seen.append(f"names start at x {lefts}")

        asked = remove_asked(p, 1, "Escape")
        kept = holds(lambda: fault_of(p, 1) == POINT_1 and feeder_of(p, 2) == "1. Point 1",
                     period=0.5)
        ok = kept and ok
        seen.append(f"remove point 1: {asked}; Escape: point 1 {fault_of(p, 1)!r}, point 2 "
                    f"fed from {feeder_of(p, 2)!r}")

        asked = remove_asked(p, 3, "Return")
        moved = wait_for(lambda: feeder_of(p, 3) == "2. Point 2", timeout=3)
        # The points below keep their names: the third is "Point 4", the sixth "Point 7".
        figures = {1: fault_of(p, 1), 2: fault_of(p, 2), 3: fault_of(p, 3, "Point 4")}
        # The added point is the sixth now, still fed from point 1, and the last.
        tab_onto(p, "Point 6 fed from")
        figures[6] = fault_of(p, 6, "Point 7")
        feeders = {3: feeder_of(p, 3) if moved else "not 2. Point 2", 6: feeder_of(p, 6),
                   7: feeder_of(p, 7)}
        ok = bool(moved) and feeders == {3: "2. Point 2", 6: "1. Point 1", 7: None} and \
            figures == {1: POINT_1, 2: POINT_2, 3: "", 6: FROM_POINT_1} and ok
        seen.append(f"remove point 3: {asked}; Return: feeders {feeders}, figures {figures}")
        return ok, "; ".join(seen)


LAPTOP = (1366, 768)
# What a window manager's title bar and borders take around the window, at most.
TITLE_BAR, BORDER = 30, 2


def whole_on_a_laptop(binary, pid_file, screen_pid_file, shot):
    """On a second X server of 1366 x 768, the program's main window set to the transformer
    layout and the panels window opened by Ctrl+Shift+F: the window lies inside the screen
    with room left for a title bar, at its first size of 974 x 672, and its bottom buttons,
    Close among them, are on the screen inside it."""
    with Screen(*LAPTOP, screen_pid_file) as screen:
        p = Program(binary, pid_file, shot)
        with p:
            p.focus_window()
            to_transformer_layout(p)
            open_by_shortcut(p)
            w = p.window(PANELS_TITLE)
            e = extents(w)
            # On the screen, with room left for a window manager's title bar and borders.
            inside = e.x >= 0 and e.y >= 0 and e.x + e.width <= LAPTOP[0] and \
                e.y + e.height <= LAPTOP[1] and e.height + TITLE_BAR + BORDER <= LAPTOP[1] and \
                e.width + 2 * BORDER <= LAPTOP[0]
            seen = [f"screen {screen.display} {LAPTOP[0]}x{LAPTOP[1]}: window at "
                    f"({e.x}, {e.y}) {e.width}x{e.height}"]
            ok = inside and (e.width, e.height) == (974, 672)
            for name in panels_cases.BUTTONS:
                b = node(p, Role.PUSH_BUTTON, name)
                c = extents(b)
                whole = has(b, State.SHOWING) and e.x <= c.x and c.x + c.width <= e.x + e.width \
                    and e.y <= c.y and c.y + c.height <= e.y + e.height
                ok = whole and ok
                if not whole or name == "Close":
                    seen.append(f"{name!r} at ({c.x}, {c.y}) {c.width}x{c.height}"
                                f"{'' if whole else ' outside the window'}")
            return ok, "; ".join(seen)


def laptop_screen_pid():
    return os.path.join(os.environ["RUN"], "laptop-xvfb.pid")


def tree_by_ear():
    """building.tarvik from the command line, with Orca: Tab onto T1's name reads it with its
    kind, its feeder as its "Fed from" box shows it and its figures; Space on "Add point" says
    the point added with its feeder."""
    p, _ = speech_cases.started_with(speech_cases.study_copy("building.tarvik"))
    o = speech_cases.orca()
    with p:
        tab_onto(p, "Point 3 remove")
        o.wait_quiet()
        name = o.hear(lambda: key("Tab"), until=lambda said: any("MSB" in s for s in said))
        read = " ".join(name)
        tab_onto(p, ADD_POINT)
        o.wait_quiet()
        added = o.hear(lambda: key("space"),
                       until=lambda said: any("added" in s for s in said))
        ok = "T1" in read and "transformer, fed from 1. MSB." in read and \
            "T1: 4,639 A, with motors 4,847 A" in read and \
            "notification Point 6 added, fed from 5. LP-1." in added
        return ok, f"Tab onto T1's name: {speech_cases.shown(name)}; Add point: " \
                   f"{speech_cases.shown(added)}"
