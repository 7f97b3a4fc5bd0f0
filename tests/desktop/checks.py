#!/usr/bin/python3
"""The real window as a keyboard user, a mouse user and a screen reader meet it: keys and
clicks through X (xdotool), reading and actions through AT-SPI.

Run through scripts/desktop-check, which starts the X server and the buses and sets RUN and
TARVIK_BIN. Each case starts the program afresh, prints one PASS or FAIL line with what it saw,
and the exit status is 0 only when every case passed. Arguments pick cases by id prefix
("4" runs 4.1, 4.2, ...)."""

import os
import subprocess
import sys
import time

import focus_cases
import look_cases
import panels_cases
import speech_cases
import study_cases
import tree_cases
from drive import (ABOUT_TITLE, MAIN_TITLE, ClipboardOwner, Program, Role, State,
                   actions_of, click, click_at, clipboard_text, describe, do_action, extents,
                   has, holds, key, selection_of, text_of, type_text, wait_for, walk, wm_delete)

BINARY = os.environ["TARVIK_BIN"]
RUN = os.environ["RUN"]
PROGRAM_PID = os.path.join(RUN, "program.pid")
CLIPBOARD_PID = os.path.join(RUN, "clipboard.pid")

# The accessible names of the text boxes, by control name.
FIELD_NAMES = {
    "V": "Voltage in volts",
    "V2": "Secondary voltage in volts",
    "A": "Current in amperes",
    "W": "Power in VA",
    "Factor": "Power factor",
    "Imped": "Transformer impedance in percent",
}


# The screen as each case leaves it, for a person to look at afterwards.
SHOTS = os.environ.get("DESKTOP_SHOTS")
current_case = ""


def start():
    """A fresh program whose main window has the X input focus."""
    shot = os.path.join(SHOTS, f"{current_case}.png") if SHOTS else None
    p = Program(BINARY, PROGRAM_PID, shot)
    p.focus_window()
    return p


def field(p, name):
    return p.find(Role.TEXT, FIELD_NAMES[name])


def button(p, caption, title=MAIN_TITLE):
    return p.find(Role.PUSH_BUTTON, caption, title)


def about_count(p):
    return len(p.windows(ABOUT_TITLE))


def main_width(p):
    return extents(p.window()).width


def voltage_frame(p):
    """The caption of the frame that holds V, without its padding."""
    return field(p, "V").get_parent().get_name().strip()


def focus_name(p, title=MAIN_TITLE):
    f = p.focused(title)
    return describe(f) if f else "nothing"


def open_about(p):
    """Opens the About window with a real click and gives it the X input focus."""
    click(button(p, "About"))
    if p.window(ABOUT_TITLE) is None:
        raise RuntimeError("the About window did not open on a click on About")
    p.focus_window(ABOUT_TITLE)


def to_transformer_layout(p):
    click(button(p, "Transformer Calc."))
    if not wait_for(lambda: voltage_frame(p) == "Primary Voltage"):
        raise RuntimeError("a click on Transformer Calc. did not switch the layout")


# ---- what a button's click does; act() presses it. Each returns (passed, seen).

def switches_layout(p, b, act):
    width, frame = main_width(p), voltage_frame(p)
    act()

    def switched():
        return main_width(p) != width and voltage_frame(p) == "Primary Voltage"
    ok = bool(wait_for(switched)) and holds(switched)
    return ok, f"width {width} -> {main_width(p)} px, frame {frame!r} -> {voltage_frame(p)!r}"


def opens_about(p, b, act):
    act()
    ok = bool(wait_for(lambda: about_count(p) > 0)) and holds(lambda: about_count(p) == 1)
    return ok, f"{about_count(p)} About window(s) open"


def ends_program(p, b, act):
    act()
    if p.exited(3):
        return True, f"process ended, status {p.proc.returncode}"
    return False, "process still running 3 s later"


def cycles_caption(expected):
    def effect(p, b, act):
        before = b.get_name()
        act()
        ok = bool(wait_for(lambda: b.get_name() != before)) and \
            holds(lambda: b.get_name() == expected)
        return ok, f"caption {before!r} -> {b.get_name()!r}"
    return effect


def closes_about(p, b, act):
    act()
    if wait_for(lambda: about_count(p) == 0):
        return True, "About closed"
    return False, "About still open 1.5 s later"


# ---- 1: command buttons focused by Tab, pressed with Space or Return

# caption, its window, what brings it on screen, what its click does
KEYBOARD_BUTTONS = [
    ("Transformer Calc.", MAIN_TITLE, None, switches_layout),
    ("About", MAIN_TITLE, None, opens_about),
    ("Exit", MAIN_TITLE, None, ends_program),
    ("125% of Current", MAIN_TITLE, None, cycles_caption("150% of Current")),
    ("125% of Secondary Current", MAIN_TITLE, to_transformer_layout,
     cycles_caption("150% of Secondary Current")),
    ("OK", ABOUT_TITLE, open_about, closes_about),
]


def keyboard_press(row, key_name):
    caption, title, setup, effect = row
    with start() as p:
        if setup:
            setup(p)
        b = button(p, caption, title)
        # At least one Tab: About's OK already has the focus when the window opens.
        if not p.tab_to(b, title, at_least=1):
            return False, f"Tab never focused it (focus on {focus_name(p, title)})"
        return effect(p, b, lambda: key(key_name))


# ---- 2: arrow keys in the phase pair

def phase_state(p):
    three = p.find(Role.RADIO_BUTTON, "3 - Phase")
    one = p.find(Role.RADIO_BUTTON, "1 - Phase")
    selected = "3 - Phase" if has(three, State.CHECKED) else \
        "1 - Phase" if has(one, State.CHECKED) else "none"
    focused = "3 - Phase" if has(three, State.FOCUSED) else \
        "1 - Phase" if has(one, State.FOCUSED) else focus_name(p)
    return text_of(field(p, "V")), selected, focused


def arrows_in_phase_pair(forward, back):
    with start() as p:
        if not p.tab_to(p.find(Role.RADIO_BUTTON, "3 - Phase")):
            return False, f"Tab never focused 3 - Phase (focus on {focus_name(p)})"
        seen = []
        for key_name, want in ((forward, ("120", "1 - Phase", "1 - Phase")),
                               (back, ("208", "3 - Phase", "3 - Phase"))):
            key(key_name)
            ok = wait_for(lambda: phase_state(p) == want)
            v, selected, focused = phase_state(p)
            seen.append(f"{key_name}: V {v!r}, selected {selected}, focus {focused}")
            if not ok:
                return False, "; ".join(seen)
        return True, "; ".join(seen)


# ---- 3: keys in the About window

def about_key(key_name, on_ok):
    """on_ok: the key goes to OK with the focus the window gave it as it opened."""
    with start() as p:
        open_about(p)
        ok = button(p, "OK", ABOUT_TITLE)
        if on_ok and not wait_for(lambda: has(ok, State.FOCUSED)):
            return False, f"OK had no focus as About opened (focus on " \
                f"{focus_name(p, ABOUT_TITLE)})"
        return closes_about(p, None, lambda: key(key_name))


# ---- 4: editing shortcuts in the text boxes

def focus_field(p, name):
    f = field(p, name)
    f.get_component_iface().grab_focus()
    if not wait_for(lambda: has(f, State.FOCUSED)):
        raise RuntimeError(f"{name} did not take the focus")
    return f


def select_all_by_keys(f):
    """Selects the whole text with End, Shift+Home: no shortcut under test involved."""
    key("End", "shift+Home")
    n = len(text_of(f))
    if not wait_for(lambda: selection_of(f) == (0, n)):
        raise RuntimeError(f"End, Shift+Home left the selection at {selection_of(f)}")


def copy_v_paste_a():
    # The clipboard starts with something else, so that a copy that did nothing shows.
    with start() as p, ClipboardOwner("999", CLIPBOARD_PID):
        v = focus_field(p, "V")
        select_all_by_keys(v)
        key("ctrl+c")
        wait_for(lambda: clipboard_text() == text_of(v))
        copied = clipboard_text()
        a = focus_field(p, "A")
        select_all_by_keys(a)
        key("ctrl+v")
        ok = wait_for(lambda: text_of(a) == text_of(v))
        return bool(ok), f"V {text_of(v)!r}, clipboard after Ctrl+C {copied!r}, A {text_of(a)!r}"


def undo_edit():
    with start() as p:
        a = focus_field(p, "A")
        before = text_of(a)
        key("End")
        type_text("5")
        if not wait_for(lambda: text_of(a) == before + "5"):
            return False, f"typing 5 at the end gave {text_of(a)!r}"
        key("ctrl+z")
        ok = wait_for(lambda: text_of(a) == before)
        return bool(ok), f"{before!r} -> typed {before + '5'!r} -> Ctrl+Z {text_of(a)!r}"


def select_all_shortcut():
    with start() as p:
        a = focus_field(p, "A")
        key("End")
        wait_for(lambda: selection_of(a) is None)
        key("ctrl+a")
        n = len(text_of(a))
        ok = wait_for(lambda: selection_of(a) == (0, n))
        return bool(ok), f"text {text_of(a)!r}, selection {selection_of(a)}"


def cut_shortcut():
    with start() as p:
        a = focus_field(p, "A")
        before = text_of(a)
        select_all_by_keys(a)
        key("ctrl+x")
        ok = wait_for(lambda: text_of(a) == "" and clipboard_text() == before)
        return bool(ok), f"A {before!r} -> {text_of(a)!r}, clipboard {clipboard_text()!r}"


def paste_cut_to_limit(name, pasted, expected):
    with start() as p, ClipboardOwner(pasted, CLIPBOARD_PID):
        f = focus_field(p, name)
        select_all_by_keys(f)
        key("ctrl+v")
        ok = wait_for(lambda: text_of(f) == expected)
        return bool(ok), f"pasted {pasted!r}, {name} holds {text_of(f)!r}"


def letters_refused(name, letters):
    with start() as p:
        f = focus_field(p, name)
        before = text_of(f)
        key("End")
        type_text(letters)
        ok = holds(lambda: text_of(f) == before)
        return ok, f"{name} {before!r} -> {text_of(f)!r} after typing {letters!r}"


# ---- 5: AT-SPI actions

def toggle_single_phase():
    want = {"V": "120", "V2": "120", "Imped": "1.6"}
    with start() as p:
        one = p.find(Role.RADIO_BUTTON, "1 - Phase")
        do_action(one, "Toggle")

        def texts():
            return {n: text_of(field(p, n)) for n in want}
        ok = wait_for(lambda: texts() == want)
        return bool(ok), f"selected {has(one, State.CHECKED)}, " + \
            ", ".join(f"{n} {t!r}" for n, t in texts().items())


def press_action(caption, effect):
    with start() as p:
        b = button(p, caption)
        return effect(p, b, lambda: do_action(b, "Press"))


# ---- 6: the spin buttons

UP_WORDS = ("increase", "increment", "up")
DOWN_WORDS = ("decrease", "decrement", "down")


def named_for(name, must, must_not=()):
    words = name.lower()
    return all(w in words for w in must) and not any(w in words for w in must_not)


def spin_steps(field_node):
    """The spin beside a text box, among the nodes of its frame other than the box, its
    labels and option buttons: a spin button with step actions, or two push buttons.
    Returns (what was found, step up, step down, names); a step is a callable or None."""
    frame = field_node.get_parent()
    others = [frame.get_child_at_index(i) for i in range(frame.get_child_count())]
    others = [n for n in others if n is not None and
              n.get_role() not in (Role.LABEL, Role.RADIO_BUTTON, Role.TEXT)]
    found = ", ".join(f"{describe(n)} actions {actions_of(n)}" for n in others) or "nothing"
    spin = next((n for n in others if n.get_role() == Role.SPIN_BUTTON), None)
    if spin is not None:
        actions = actions_of(spin)
        up = next((a for a in actions if any(w in a.lower() for w in UP_WORDS)), None)
        down = next((a for a in actions if any(w in a.lower() for w in DOWN_WORDS)), None)
        return (found, up and (lambda: do_action(spin, up)),
                down and (lambda: do_action(spin, down)), [spin.get_name()])
    buttons = [b for n in others for b in walk(n) if b.get_role() == Role.PUSH_BUTTON]
    if len(buttons) != 2:
        return found, None, None, []
    up = next((b for b in buttons if any(w in b.get_name().lower() for w in UP_WORDS)), None)
    down = next((b for b in buttons if any(w in b.get_name().lower() for w in DOWN_WORDS)),
                None)
    return (found, up and (lambda: do_action(up, "Press")),
            down and (lambda: do_action(down, "Press")), [b.get_name() for b in buttons])


def number(text):
    try:
        return float(text.replace(",", ""))
    except ValueError:
        return None


# box, words its spin's name must hold, words it must not, and two steps from the start with
# the text each leaves (what a click on the spin's halves gives, as tarvik-script shows)
SPINS = [
    ("V", ("voltage",), ("secondary",), [("up", "240"), ("down", "208")]),
    ("V2", ("secondary", "voltage"), (), [("up", "240"), ("down", "208")]),
    ("A", ("current",), (), [("up", "15"), ("down", "10")]),
    ("W", ("power",), ("factor",), [("up", "4,000"), ("down", "3,500")]),
    ("Factor", ("factor",), (), [("down", "0.99"), ("up", "1")]),
    ("Imped", ("impedance",), (), [("up", "2.5"), ("down", "2.25")]),
]


def spin_button(name, must, must_not, steps):
    with start() as p:
        f = field(p, name)
        seen, up, down, names = spin_steps(f)
        if up is None or down is None:
            return False, f"{seen}; no spin button with up and down steps"
        if not all(named_for(n, must, must_not) for n in names):
            return False, f"{seen}; names do not say they step {name}"
        # W is written by the first tick; step from there.
        wait_for(lambda: text_of(f) != "")
        path = repr(text_of(f))
        ok = True
        for direction, expected in steps:
            (up if direction == "up" else down)()
            ok = wait_for(lambda: text_of(f) == expected) and ok
            path += f" {direction} {text_of(f)!r}"
        return ok, f"{seen}; {path} (expected {' '.join(e for _, e in steps)})"


# ---- 7: window roles and what is left out of the tree

def main_window_role():
    with start() as p:
        w = p.window()
        return w.get_role() == Role.FRAME, f"role {w.get_role_name()!r}"


def about_window_role():
    with start() as p:
        open_about(p)
        w = p.window(ABOUT_TITLE)
        return w.get_role() == Role.DIALOG, f"role {w.get_role_name()!r}"


def hidden_number_label():
    with start() as p:
        w = p.window()

        def found():
            # Label6 shows its own name until the first tick gives it a number.
            return [n for n in walk(w) if n.get_role() == Role.LABEL and
                    (n.get_name() == "Label6" or number(n.get_name().strip()) is not None)]
        if holds(lambda: not found(), period=0.3):
            return True, "no label named Label6 or whose text is a number"
        bottom = extents(w).y + extents(w).height
        return False, "; ".join(f"{describe(n)} at y {extents(n).y} (window bottom {bottom})"
                                for n in found())


# ---- 8: the selection a text box shows when it gets the focus

FOCUS_ROUTES = [
    ("Tab", lambda p, f: p.tab_to(f)),
    ("Component.grab_focus", lambda p, f: f.get_component_iface().grab_focus()),
    ("SetFocus action", lambda p, f: do_action(f, "SetFocus")),
]


def focus_selects_all(route):
    with start() as p:
        f = field(p, "A")
        if has(f, State.FOCUSED):
            return False, "A already had the focus at start"
        route(p, f)
        if not wait_for(lambda: has(f, State.FOCUSED)):
            return False, f"A never got the focus (focus on {focus_name(p)})"
        n = len(text_of(f))
        ok = wait_for(lambda: selection_of(f) == (0, n))
        caret = f.get_text_iface().get_caret_offset()
        return bool(ok), f"text {text_of(f)!r}, selection {selection_of(f)}, caret {caret}"


# ---- 9: closing the windows

def background_point(window):
    """A point inside the window that no control covers."""
    e = extents(window)
    controls = [extents(n) for n in walk(window) if n != window]
    for y in range(e.y + e.height - 6, e.y + 4, -8):
        for x in range(e.x + e.width - 6, e.x + 4, -8):
            if not any(c.x <= x < c.x + c.width and c.y <= y < c.y + c.height
                       for c in controls):
                return x, y
    raise RuntimeError("no free spot on the window")


def close_main(then):
    with start() as p:
        if then != "none":
            open_about(p)
        wm_delete(p.x_window())
        wait_for(lambda: p.proc.poll() is not None or p.window(timeout=0) is None)
        if then != "none" and p.proc.poll() is not None:
            return False, "process ended as soon as the main window closed, About still open"
        if then == "OK":
            click(button(p, "OK", ABOUT_TITLE))
        elif then == "background":
            click_at(*background_point(p.window(ABOUT_TITLE)))
        if p.exited(3):
            return True, f"process ended, status {p.proc.returncode}"
        return False, (f"still running 3 s later; main window "
                       f"{'open' if p.window(timeout=0) else 'closed'}, "
                       f"About {'open' if about_count(p) else 'closed'}")


# ---- 10: no display

def without_display():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    r = subprocess.run([BINARY], env=env, capture_output=True, text=True, timeout=20,
                       stdin=subprocess.DEVNULL)
    lines = r.stderr.splitlines()
    ok = (r.returncode == 1 and len(lines) == 1 and "display" in lines[0].lower() and
          "xvfb-run" in lines[0] and "Could not load the Qt platform plugin" not in r.stderr)
    shown = r.stderr if len(r.stderr) <= 300 else r.stderr[:300] + "..."
    return ok, f"status {r.returncode}, {len(lines)} line(s) on stderr: {shown!r}"


# ---- the cases

CASES = []


def add(group, title, run, *args):
    n = sum(1 for c in CASES if c[0].split(".")[0] == str(group)) + 1
    CASES.append((f"{group}.{n}", title, lambda: run(*args)))


for _key in ("space", "Return"):
    for _row in KEYBOARD_BUTTONS:
        add(1, f"{_key} on {_row[0]!r} focused by Tab runs its click once",
            keyboard_press, _row, _key)
for _fwd, _back in (("Down", "Up"), ("Right", "Left")):
    add(2, f"{_fwd}/{_back} on focused '3 - Phase' select and focus like a click",
        arrows_in_phase_pair, _fwd, _back)
add(3, "Escape closes About", about_key, "Escape", False)
add(3, "Return on OK, focused as About opens, closes About", about_key, "Return", True)
add(4, "Ctrl+C in V, Ctrl+V in A copies V's text", copy_v_paste_a)
add(4, "Ctrl+Z undoes a typed character", undo_edit)
add(4, "Ctrl+A selects the whole text", select_all_shortcut)
add(4, "Ctrl+X cuts the selection to the clipboard", cut_shortcut)
add(4, "Ctrl+V into A is cut to 11 characters", paste_cut_to_limit,
    "A", "12.345678901234", "12.34567890")
add(4, "Ctrl+V into Factor is cut to 4 characters", paste_cut_to_limit,
    "Factor", "0.856", "0.85")
add(4, "letters typed in A are refused", letters_refused, "A", "abc")
add(4, "letters typed in Factor are refused", letters_refused, "Factor", "x")
add(5, "AT-SPI Toggle on '1 - Phase' runs the click handling", toggle_single_phase)
add(5, "AT-SPI Press on '125% of Current' runs its click once", press_action,
    "125% of Current", cycles_caption("150% of Current"))
add(5, "AT-SPI Press on 'About' runs its click once", press_action, "About", opens_about)
for _spin in SPINS:
    add(6, f"spin beside {_spin[0]}: a named spin button stepping its box", spin_button, *_spin)
add(7, "main window role is frame", main_window_role)
add(7, "About window role is dialog", about_window_role)
add(7, "Label6 (hidden number label) is not in the tree", hidden_number_label)
for _route in FOCUS_ROUTES:
    add(8, f"A focused by {_route[0]} shows its whole text selected", focus_selects_all,
        _route[1])
add(9, "About open, main window closed by the window manager, OK: process exits",
    close_main, "OK")
add(9, "About open, main window closed by the window manager, click on About: process exits",
    close_main, "background")
add(9, "main window closed by the window manager: process exits", close_main, "none")
add(10, "without a display: one line on stderr and status 1", without_display)
add("focus", "Factor disabled by the first tick: the keyboard goes back to Transformer Calc.",
    focus_cases.focus_back_on_button, start)
add("focus", "Factor disabled by the first tick: the keyboard goes back to W, typing goes on",
    focus_cases.focus_back_in_field, start)
add("tab", "Tab stays inside the compact window", focus_cases.tab_stays_inside, start, "Tab")
add("tab", "Shift+Tab stays inside the compact window", focus_cases.tab_stays_inside, start,
    "shift+Tab")
add("wheel", "one wheel notch over V's spin button is one step", focus_cases.wheel_steps,
    start)
add("undo", "Ctrl+Z after a paste brings the text back, with the change handling",
    focus_cases.undo_paste, start, CLIPBOARD_PID)
add("display", "DISPLAY naming no running X server: one line and status 1",
    focus_cases.unreachable_display, BINARY, "x")
add("display", "WAYLAND_DISPLAY naming no socket: one line and status 1",
    focus_cases.unreachable_display, BINARY, "wayland")
for _role, _name in ((Role.RADIO_BUTTON, "3 - Phase"), (Role.TEXT, "Current in amperes"),
                     (Role.SPIN_BUTTON, "Step the voltage"),
                     (Role.PUSH_BUTTON, "Transformer Calc.")):
    add("look", f"Tab onto {_name!r} draws a ring of 3:1 around it on the screen",
        look_cases.focus_ring, start, _role, _name)
for _role, _name in ((Role.TEXT, "Point 1 length in feet"),
                     (Role.COMBO_BOX, "Point 1 conductor size, AWG or kcmil"),
                     (Role.PUSH_BUTTON, "Copy record")):
    add("look", f"panels window: Tab onto {_name!r} draws a ring of 3:1 around it",
        look_cases.focus_ring, start, _role, _name, panels_cases.PANELS_TITLE,
        panels_cases.open_by_shortcut)
add("look", "a result too long to draw keeps every digit in its accessible name",
    look_cases.long_result_name, start, to_transformer_layout, focus_field, CLIPBOARD_PID)
add("panels", "Ctrl+Shift+F in the compact layout opens one frame; Escape closes it",
    panels_cases.shortcut_opens, start)
for _route in panels_cases.BUTTON_ROUTES:
    add("panels", f"'Fault at Panels...' pressed by {_route} opens the window; Escape closes it",
        panels_cases.button_opens, start, _route)
add("panels", "Tab walks every field in row order, each named with its point",
    panels_cases.tab_order, start)
add("panels", "150 ft typed, 3/0 by Down, PVC by Down: the label reads 8,978 A",
    panels_cases.keyed_point, start, ("Down",))
add("panels", "the raceway chosen in its list by Alt+Down, Down, Return: the label reads 8,978 A",
    panels_cases.keyed_point, start, ("alt+Down", "Down", "Return"))
for _key in ("space", "Return"):
    add("panels", f"{_key} on 'Copy record' copies the dated record with its label block",
        panels_cases.copy_record, start, _key, CLIPBOARD_PID)
add("panels", "6 typed on the size showing '1/0 AWG' chooses '6 AWG': the label follows",
    panels_cases.typed_size, start)
add("tree", "a tree built with keys: a point added, fed from point 1, a transformer point, a "
    "feeder removed on Return and kept on Escape; figures read, names indented",
    tree_cases.tree_by_keys, start)
add("tree", "a 1366 x 768 screen: the panels window opens whole, its bottom buttons in view",
    lambda: tree_cases.whole_on_a_laptop(
        BINARY, PROGRAM_PID, tree_cases.laptop_screen_pid(),
        os.path.join(SHOTS, f"{current_case}.png") if SHOTS else None))
add("tree", "by ear: a point's name read with its kind, feeder and figures; 'Add point' says "
    "the point added with its feeder", tree_cases.tree_by_ear)
add("study", "Ctrl+S in the panels window, a path typed into the file dialog: the file holds the "
    "typed point, the title names it", lambda: study_cases.saved_by_ctrl_s(current_case))
add("study", "a change after saving: the recovery copy is kept, the title has its star; killed",
    lambda: study_cases.recovery_kept(current_case))
add("study", "the next start asks about the copy; Return restores the study, changed, under its "
    "file's name", lambda: study_cases.restored_at_start(current_case))
add("study", "closed by the window manager with changes: Discard by Tab and Space ends it and "
    "drops the copy kept under HOME", lambda: study_cases.discard_on_close(current_case))
add("study", "'tarvik FILE' opens the panels window with the study, the file in its title",
    lambda: study_cases.opened_from_command_line(current_case))
add("study", "the panels window opened before the first tick: no star, closing asks nothing",
    lambda: study_cases.untouched_at_start(current_case))
add("study", "Ctrl+S on a changed study opened from its file: Orca says 'Saved' with the file's "
    "name once", lambda: study_cases.saved_heard(current_case))
add("study", "a study opened over another with Ctrl+O, changed, saved as a new file, opened "
    "again and exported as a PDF: titles, file and PDF follow",
    lambda: study_cases.another_opened_first(current_case))
add("study", "two programs, one state folder: the one closed with Discard keeps the other's "
    "copy, the one killed with -9 leaves its own; restored from another folder, it saves back "
    "to its file", lambda: study_cases.clean_exit_keeps_the_killed_runs_copy(current_case))
add("study", "two programs, one state folder: a start asks about the killed one's copy alone; "
    "its Discard keeps the running one's copy",
    lambda: study_cases.discard_at_start_keeps_a_running_copy(current_case))
add("study", "a study open in one program, opened by a second: asked, Cancel the default; "
    "Open anyway opens it", lambda: study_cases.open_elsewhere_asks(current_case))
add("study", "a state folder that cannot be made: the first change says once that crash "
    "recovery is off, the next says nothing", lambda: study_cases.recovery_off_told_once(
        current_case))
add("study", "'north' typed into the save dialog beside north.tarvik: asked first, Return keeps the "
    "file whole, Replace writes it", lambda: study_cases.typed_without_ending(current_case))
add("study", "a study's file rewritten by another program: Ctrl+S asks, Escape keeps their file, "
    "Overwrite writes ours", lambda: study_cases.changed_on_disk(current_case))
for _route in speech_cases.STEP_ROUTES:
    add("speech", f"{_route}: Orca reads the stepped value once", speech_cases.stepped_value,
        _route)
for _name, _value in (("Current in amperes", "10.0"), ("Power in VA", "3,598"),
                      ("Power factor", "1")):
    add("speech", f"Tab into {_name!r}: Orca reads {_value!r} whole",
        speech_cases.whole_value_on_tab, _name, _value)
for _route in ("Space", "Return", "a click", "the Press action"):
    add("speech", f"'125% of Current' pressed by {_route}: Orca reads the new caption, "
        "then the overload current",
        speech_cases.multiplier_caption, _route)
for _input in speech_cases.RESULT_INPUTS:
    add("speech", f"{_input}: Orca reads what the input changed, then the results once they "
        "settle",
        speech_cases.results_heard, _input)
add("speech", "About opens: Orca reads title, name, version, maker and copyright",
    speech_cases.about_read)
for _how in ("SetTextContents", "InsertText"):
    add("speech", f"AT-SPI {_how} of 1000000 into V returns before its message box",
        speech_cases.assistive_edit, _how)
add("speech", "the panels window filled with keys: Orca reads the first point's figures once",
    speech_cases.panels_heard)
for _name in speech_cases.TAB_READINGS:
    add("speech", f"{_name}: Orca reads the field once, with its unit, nothing of the field left",
        speech_cases.tab_read_once, _name)
add("speech", "the panels window: a rating by Down, a load typed, Copy record by Space, each heard",
    speech_cases.panels_duty_drop_heard)
add("speech", "a message box closed by Return: Orca reads the field it went back to once",
    speech_cases.message_box_closed)
for _name in speech_cases.PHASE_TABS:
    add("speech", f"{_name}: Orca reads the selected option of the pair, or passes the pair",
        speech_cases.phase_pair_tab, _name)
add("speech", "flat review: each result with one unit, the short-circuit current with its figure "
    "without the motors", speech_cases.flat_review_results)
add("speech", "an idle window sends no accessibility events, in both layouts",
    speech_cases.idle_is_silent)
for _name in speech_cases.PANELS_TABS:
    add("speech", f"panels window, {_name}: Orca reads the field with its name on the first Tab",
        speech_cases.panels_tab_named, _name)

add("speech", "'tarvik warehouse.tarvik': Orca says the study opened, with its failing point, once",
    speech_cases.heard_at_start)
add("speech", "Ctrl+O through the file dialog: the study heard with its failing point; the "
    "keyboard back in the window, 'where am I' and Tab read it", speech_cases.opened_by_dialog_then_tab)
for _name in speech_cases.SIZE_CHOICES:
    add("speech", f"a size by {_name}: the item read by Orca alone, no sentence of the window's",
        speech_cases.size_heard_once, _name)
add("speech", "a message box over a pending result: the result waits until Return closes it",
    speech_cases.result_waits_for_message_box)
add("speech", "the transformer's impedance made 1 %: the points that now fail said first, once",
    speech_cases.upstream_change_heard)


def main(selected):
    global current_case
    failed = 0
    ran = 0
    t0 = time.monotonic()
    for cid, title, run in CASES:
        if selected and not any(cid == s or cid.startswith(s + ".") for s in selected):
            continue
        ran += 1
        current_case = cid
        t = time.monotonic()
        try:
            ok, seen = run()
        except Exception as e:  # noqa: BLE001 - a case that breaks is a failed case
            ok, seen = False, f"{type(e).__name__}: {e}"
        failed += not ok
        print(f"{'PASS' if ok else 'FAIL'} {cid} {title}: {seen} ({time.monotonic() - t:.1f} s)",
              flush=True)
    print(f"{ran - failed} of {ran} passed in {time.monotonic() - t0:.0f} s", flush=True)
    return 1 if failed or not ran else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
