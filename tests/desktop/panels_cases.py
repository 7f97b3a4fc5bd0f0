"""The window of the fault current at the panels, met with the keyboard: opened by its
shortcut and by the main window's button, walked by Tab, filled with typed keys and arrow keys
in its combo boxes, its record copied by a key press, closed by Escape. Read through AT-SPI and
the clipboard. Each case takes `start`, which gives a fresh program whose main window has the X
input focus, and returns (passed, what it saw)."""

import datetime

from drive import (ClipboardOwner, Role, State, click, clipboard_text, do_action, has, holds,
                   key, text_of, type_text, wait_for, walk)

PANELS_TITLE = "Fault Current at Panels"
UTILITY = "Utility fault current at the primary in amperes, empty for an unlimited source"
# The window-wide stops before the points, in order: the record's header, the study's own
# source (its kind, the button that takes the main window's transformer, the transformer's
# boxes; the service's are hidden) and the assumptions of the calculation. The first takes the
# focus as the window opens. The single-phase secondary's winding is disabled on the new
# study's three-phase transformer, and Tab passes over it.
HEAD = (("Project or site", Role.TEXT), ("Prepared by", Role.TEXT),
        ("Source of the study", Role.COMBO_BOX),
        ("Take the transformer from the main window", Role.PUSH_BUTTON),
        ("Transformer rating in kVA", Role.TEXT),
        ("Transformer primary voltage in volts", Role.TEXT),
        ("Transformer secondary voltage in volts", Role.TEXT),
        ("Transformer impedance in percent", Role.TEXT),
        ("Transformer phase", Role.COMBO_BOX),
        (UTILITY, Role.TEXT),
        ("Where the utility fault current comes from", Role.TEXT),
        ("Power factor of the loads, for the voltage drop", Role.TEXT),
        ("Transformer impedance used", Role.COMBO_BOX),
        ("Motor load in percent of the transformer's full-load current", Role.TEXT))
FIRST = HEAD[0][0]
# What each stop of a point's row is called after "Point k ", and its role, in row order: its
# inputs, then its own buttons (a transformer's boxes follow them; a panel has none).
ROW = (("name", Role.TEXT), ("fed from", Role.COMBO_BOX), ("kind", Role.COMBO_BOX),
       ("length in feet", Role.TEXT), ("conductor sets in parallel", Role.TEXT),
       ("conductor size, AWG or kcmil", Role.COMBO_BOX), ("conductor metal", Role.COMBO_BOX),
       ("raceway", Role.COMBO_BOX), ("interrupting rating", Role.COMBO_BOX),
       ("load current in amperes", Role.TEXT),
       ("move up", Role.PUSH_BUTTON), ("move down", Role.PUSH_BUTTON),
       ("remove", Role.PUSH_BUTTON))
# A transformer's own boxes, after its buttons.
TRANSFORMER_ROW = (("transformer rating in kVA", Role.TEXT),
                   ("transformer impedance in percent", Role.TEXT),
                   ("transformer secondary voltage in volts", Role.TEXT),
                   ("transformer phase", Role.COMBO_BOX),
                   ("transformer motor load in percent of its full-load current", Role.TEXT),
                   ("transformer X/R ratio", Role.TEXT))
ADD_POINT = "Add a point"
# The buttons along the bottom, left to right, by what a screen reader calls them.
BUTTONS = ("Copy record", "Print record", "Open study", "Save study", "Save study as",
           "Export PDF", "Export CSV", "Close")
# Every tab stop of a new study's window, in order: the window-wide stops, six rows, the
# button that adds a point, the buttons.
TAB_STOPS = list(HEAD) + \
    [(f"Point {k} {what}", role) for k in range(1, 7) for what, role in ROW] + \
    [(ADD_POINT, Role.PUSH_BUTTON)] + [(b, Role.PUSH_BUTTON) for b in BUTTONS]


def panels_count(p):
    return len(p.windows(PANELS_TITLE))


def focus_of(p):
    n = p.focused(PANELS_TITLE)
    return f"{n.get_role_name()} {n.get_name()!r}" if n is not None else "nothing"


def first_tick_written(p):
    """Waits for the main window's first tick to write its power. A new study takes the main
    window's transformer once, as its window opens, and never follows it afterwards: opened
    before that tick, it would start from a transformer of no power (case study.6 opens it
    so on purpose)."""
    power = p.find(Role.TEXT, "Power in VA")
    if not wait_for(lambda: text_of(power) != "", timeout=5):
        raise RuntimeError("the first tick never wrote the main window's power")


def opened(p, act):
    """Runs act, once the main window's first tick has been, and waits for the window to open
    and take the keyboard; returns what was seen of it, or raises. Without a window manager
    the program's own activation is what gives it the X input focus, so nothing here gives
    it."""
    first_tick_written(p)
    act()
    w = p.window(PANELS_TITLE)
    if w is None:
        raise RuntimeError("the panels window did not open")
    # A window opened before has other nodes: forget the focusable ones looked at then.
    p._focusable = None
    if not wait_for(lambda: has(w, State.ACTIVE), timeout=2):
        raise RuntimeError("the panels window opened inactive")
    first = p.find(Role.TEXT, FIRST, PANELS_TITLE)
    if not wait_for(lambda: has(first, State.FOCUSED)):
        raise RuntimeError(f"the panels window opened with the focus on {focus_of(p)}")
    return w


def open_by_shortcut(p):
    return opened(p, lambda: key("ctrl+shift+f"))


def to_transformer_layout(p):
    do_action(p.find(Role.PUSH_BUTTON, "Transformer Calc."), "Press")
    if not wait_for(lambda: p.find(Role.PUSH_BUTTON, "Fault at Panels...").get_state_set()
                    .contains(State.SHOWING)):
        raise RuntimeError("the transformer layout did not show 'Fault at Panels...'")


def closes_on_escape(p):
    key("Escape")
    return bool(wait_for(lambda: panels_count(p) == 0)) and holds(lambda: panels_count(p) == 0,
                                                                    period=0.3)


# ---- opening and closing

def shortcut_opens(start):
    """Ctrl+Shift+F in the compact layout opens one frame named after the window; pressed
    again it opens no second one; Escape closes it."""
    with start() as p:
        w = open_by_shortcut(p)
        role = w.get_role_name()
        p.focus_window()
        key("ctrl+shift+f")
        one = holds(lambda: panels_count(p) == 1, period=0.5)
        w = p.window(PANELS_TITLE)
        if not wait_for(lambda: has(w, State.ACTIVE)):
            return False, f"role {role!r}; Ctrl+Shift+F again left it inactive"
        frame = w.get_role() == Role.FRAME
        closed = closes_on_escape(p)
        return (frame and one and closed,
                f"role {role!r}; one window after a second Ctrl+Shift+F: {one}; "
                f"{panels_count(p)} open after Escape")


BUTTON_ROUTES = {
    "space": lambda p, b: (p.tab_to(b, limit=40, at_least=1) or _never(p), key("space")),
    "Return": lambda p, b: (p.tab_to(b, limit=40, at_least=1) or _never(p), key("Return")),
    "a click": lambda p, b: click(b),
}


def _never(p):
    raise RuntimeError(f"Tab never reached 'Fault at Panels...' (focus on "
                       f"{p.focused().get_name() if p.focused() else 'nothing'!r})")


def button_opens(start, route):
    """'Fault at Panels...' in the transformer layout, pressed by the route, opens the window;
    Escape closes it."""
    with start() as p:
        to_transformer_layout(p)
        b = p.find(Role.PUSH_BUTTON, "Fault at Panels...")
        w = opened(p, lambda: BUTTON_ROUTES[route](p, b))
        seen = f"{w.get_role_name()} {w.get_name()!r} opened, focus on {focus_of(p)}"
        frame = w.get_role() == Role.FRAME
        closed = closes_on_escape(p)
        return frame and closed, \
            f"{seen}; {panels_count(p)} open after Escape"


# ---- the keyboard through the window

def tab_order(start):
    """From the first box, Tab visits every box, combo box and button in row order, each
    named with its point, and comes back to the first box; Shift+Tab goes back one."""
    with start() as p:
        open_by_shortcut(p)
        seen, wrong = [], []
        for want_name, want_role in TAB_STOPS[1:] + TAB_STOPS[:1]:
            before = p.focused(PANELS_TITLE)
            key("Tab")
            wait_for(lambda: p.focused(PANELS_TITLE) not in (None, before), timeout=1.0)
            n = p.focused(PANELS_TITLE)
            got = (n.get_name(), n.get_role()) if n is not None else ("nothing", None)
            seen.append(got[0])
            if got != (want_name, want_role):
                wrong.append(f"{want_role.value_nick} {want_name!r} expected, "
                             f"{n.get_role_name() if n else ''} {got[0]!r} focused")
                break
        key("shift+Tab")
        close = p.find(Role.PUSH_BUTTON, "Close", PANELS_TITLE)
        back = bool(wait_for(lambda: has(close, State.FOCUSED)))
        if not back:
            wrong.append(f"Shift+Tab from the first box went to {focus_of(p)}")
        return not wrong, (f"{len(seen)} stops, last {seen[-1]!r}; " +
                           ("; ".join(wrong) if wrong else "all in row order"))


def fault_label(p, point):
    prefix = f"Point {point} fault current"
    w = p.window(PANELS_TITLE)
    for n in walk(w):
        if n.get_role() == Role.LABEL and n.get_name().startswith(prefix):
            return n
    raise LookupError(f"no label {prefix!r}")


def figure(label):
    return label.get_name().partition(": ")[2]


def combo_value(combo):
    """What the combo box shows: the name of its selected item."""
    sel = combo.get_selection_iface()
    if sel is not None and combo.get_child_count() > 0:
        chosen = sel.get_selected_child(0)
        if chosen is not None:
            return chosen.get_name()
    text = combo.get_text_iface()
    return text.get_text(0, -1) if text is not None else ""


def main_field(p, name, text):
    """Types text into the main window's box named name, with keys."""
    f = p.find(Role.TEXT, name)
    f.get_component_iface().grab_focus()
    if not wait_for(lambda: has(f, State.FOCUSED)):
        raise RuntimeError(f"{name!r} did not take the focus")
    key("ctrl+a")
    type_text(text)
    if not wait_for(lambda: text_of(f).replace(",", "") == text, timeout=2):
        raise RuntimeError(f"typing {text!r} into {name!r} left {text_of(f)!r}")


def single_phase_300_kva(p):
    """The published example's transformer in the main window: 300 kVA single-phase, 240 V
    secondary, 2.7 % impedance."""
    to_transformer_layout(p)
    click(p.find(Role.RADIO_BUTTON, "1 - Phase"))
    one = p.find(Role.RADIO_BUTTON, "1 - Phase")
    if not wait_for(lambda: has(one, State.CHECKED)):
        raise RuntimeError("a click on '1 - Phase' did not select it")
    main_field(p, "Secondary voltage in volts", "240")
    main_field(p, "Power in VA", "300000")
    main_field(p, "Transformer impedance in percent", "2.7")


def tab_onto(p, name, back=False):
    """Tab (Shift+Tab when back) until the field or button named name has the focus; returns
    it. The focused node is told by its name as it is then: the list of points binds its rows
    to the points in view, renaming their controls as it scrolls, so a node found before the
    walk may stand for another point by the time the focus reaches it, and a point out of view
    has no node until Tab brings it into view."""
    roles = (Role.TEXT, Role.COMBO_BOX, Role.PUSH_BUTTON)

    def there():
        n = p.focused(PANELS_TITLE)
        return n if n is not None and n.get_role() in roles and n.get_name() == name else None
    # Room for the points a case adds to a new study's six.
    for _ in range(2 * len(TAB_STOPS)):
        n = there()
        if n is not None:
            return n
        before = p.focused(PANELS_TITLE)
        key("shift+Tab" if back else "Tab")
        wait_for(lambda: p.focused(PANELS_TITLE) != before, timeout=0.5)
    n = there()
    if n is None:
        raise RuntimeError(f"Tab never reached {name!r} (focus on {focus_of(p)})")
    return n


# What the first point shows along the walk: 150 ft of 1/0, then 3/0, in steel, then in a
# PVC conduit, a non-magnetic raceway (the published figure).
AFTER_LENGTH, AFTER_SIZE, AFTER_RACEWAY = "6,186 A", "8,409 A", "8,978 A"


def enter_first_point(p, raceway_keys, opened=False):
    """Opens the window by its shortcut (unless `opened`) and enters the first point with keys:
    150 typed into its length, 3/0 chosen by Down twice on its size, PVC conduit (non-magnetic)
    by `raceway_keys`. Returns the steps as seen, and whether each gave its figure."""
    if not opened:
        open_by_shortcut(p)
    steps, ok = [], True
    length = tab_onto(p, "Point 1 length in feet")
    type_text("150")
    label = fault_label(p, 1)
    ok = bool(wait_for(lambda: figure(label) == AFTER_LENGTH)) and text_of(length) == "150"
    steps.append(f"length {text_of(length)!r}: {label.get_name()!r}")
    size = tab_onto(p, "Point 1 conductor size, AWG or kcmil")
    key("Down", "Down")
    ok = bool(wait_for(lambda: figure(label) == AFTER_SIZE)) and ok
    steps.append(f"size {combo_value(size)!r}: {label.get_name()!r}")
    raceway = tab_onto(p, "Point 1 raceway")
    key(*raceway_keys)
    ok = bool(wait_for(lambda: figure(label) == AFTER_RACEWAY)) and ok
    steps.append(f"raceway {combo_value(raceway)!r}: {label.get_name()!r}")
    ok = ok and combo_value(size) == "3/0 AWG" and combo_value(raceway) == "PVC" and \
        has(raceway, State.FOCUSED)
    return ok, steps


def keyed_point(start, raceway_keys):
    with start() as p:
        single_phase_300_kva(p)
        ok, steps = enter_first_point(p, raceway_keys)
        return ok, "; ".join(steps) + f"; focus on {focus_of(p)}"


def copy_record(start, key_name, clipboard_pid):
    """'Copy record' reached by Tab and pressed by the key puts the dated record on the
    clipboard, with the label block of the computed point."""
    with start() as p, ClipboardOwner("nothing copied", clipboard_pid):
        open_by_shortcut(p)
        tab_onto(p, "Point 1 length in feet")
        type_text("100")
        label = fault_label(p, 1)
        if not wait_for(lambda: figure(label) != ""):
            return False, "typing 100 into the first length gave no fault current"
        motors = next(n for n in walk(p.window(PANELS_TITLE)) if n.get_role() == Role.LABEL
                      and n.get_name().startswith("Point 1 fault current with motors"))
        # Back from the first row: the buttons end the tab order.
        tab_onto(p, "Copy record", back=True)
        key(key_name)
        today = datetime.date.today().isoformat()
        wanted = (f"Maximum available fault current: {figure(motors)}\n",
                  f"Date of calculation: {today}\n")
        text = wait_for(lambda: (lambda t: t if t and t.startswith("Fault current at panels")
                                 else None)(clipboard_text()), timeout=3) or clipboard_text()
        missing = [w.strip() for w in wanted if w not in (text or "")]
        lines = (text or "").splitlines()
        return not missing, (f"clipboard {len(lines)} lines, first {lines[:2]}; "
                             f"missing {missing}" if missing else
                             f"clipboard {len(lines)} lines holding {wanted[0].strip()!r} and "
                             f"{wanted[1].strip()!r}")


# The first point at 100 ft of the size the window starts with, then of 6 AWG (the figures of
# tests/scenarios/panels_size_typing.tvs).
AT_100_FT, AT_100_FT_OF_6 = "477 A", "426 A"


def typed_size(start):
    """With 100 typed into the first length, Tab onto its size showing '1/0 AWG' and type 6
    with keys: the box reads '6 AWG' (a search for the next item that begins with 6 would land
    on '600 kcmil') and the first point's fault current follows."""
    with start() as p:
        open_by_shortcut(p)
        tab_onto(p, "Point 1 length in feet")
        type_text("100")
        label = fault_label(p, 1)
        if not wait_for(lambda: figure(label) == AT_100_FT):
            return False, f"100 ft gave {label.get_name()!r}"
        size = tab_onto(p, "Point 1 conductor size, AWG or kcmil")
        before = combo_value(size)
        type_text("6")
        chosen = bool(wait_for(lambda: combo_value(size) == "6 AWG", timeout=2))
        follows = bool(wait_for(lambda: figure(label) == AT_100_FT_OF_6))
        kept = holds(lambda: combo_value(size) == "6 AWG", period=0.3)
        ok = before == "1/0 AWG" and chosen and follows and kept and has(size, State.FOCUSED)
        return ok, (f"size {before!r}, then 6 typed: {combo_value(size)!r}, "
                    f"{label.get_name()!r}; focus on {focus_of(p)}")
