"""What a screen-reader user hears: the Orca screen reader runs in the session and its debug
log's "SPEECH OUTPUT" lines are what it says (no sound device is needed: speech goes to a
silent speech-dispatcher module). Each case starts the program afresh, acts with real keys,
clicks or AT-SPI, and reads the utterances that followed.

Orca allows one instance per user ("pgrep -u UID -x orca"), whatever the buses: it is started
through a launcher that skips that test, since every session here has its own X server, D-Bus
and accessibility bus, and so its own Orca."""

import os
import re
import subprocess
import time

import panels_cases
from drive import (ABOUT_TITLE, Program, RecordedProcess, Role, State, actions_of,
                   centre, click, click_at, do_action, extents, has, key, text_of, type_text,
                   wait_for, walk)

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

RUN = os.environ["RUN"]
BINARY = os.environ["TARVIK_BIN"]
PROGRAM_PID = os.path.join(RUN, "program.pid")

# Orca's own start script, run with the one-instance test skipped and its log written a line
# at a time (it is read while Orca runs).
ORCA_LAUNCHER = """
import builtins, runpy, sys
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
script = launcher["main"].__globals__
script["otherOrcas"] = lambda: []
script["open"] = lambda name, mode="r": builtins.open(name, mode, buffering=1)
sys.argv = ["orca"] + sys.argv[1:]
sys.exit(launcher["main"]())
"""

# An utterance as Orca's log writes it: the text in quotes, then its voice in braces.
SPOKEN = re.compile(r"""(['"])(.*)\1\s*[{\[]""")

# Orca has said all that an action caused once it has been silent this long. The results come
# a second after the last input, so a case that must hear no result listens longer.
QUIET = 0.8
RESULT_QUIET = 2.0

# What Orca says once the first point of the published example is complete.
PANELS_RESULT = ("notification Point 1: 8,978 A, line to neutral 5,156 A, with motors 13,978 A, "
                 "needs 14 kA.")


class Orca(RecordedProcess):
    """Orca in the session, speaking through a silent speech-dispatcher module into its log."""

    def __init__(self):
        home = os.path.join(RUN, "orca")
        config = os.path.join(home, "config")
        modules = os.path.join(config, "speech-dispatcher", "modules")
        os.makedirs(modules, exist_ok=True)
        with open(os.path.join(modules, "silent.conf"), "w") as f:
            f.write('GenericExecuteSynth "true"\nAddVoice "en" "MALE1" "en"\n')
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write('AddModule "silent" "sd_generic" "silent.conf"\nDefaultModule silent\n')
        prefs = os.path.join(home, "prefs")
        os.makedirs(prefs, exist_ok=True)
        # Kept beside the screenshots when there are any: what Orca said, for a person to read.
        self.log = os.path.join(os.environ.get("DESKTOP_SHOTS") or home, "orca.log")
        env = dict(os.environ, XDG_CONFIG_HOME=config)
        super().__init__(["/usr/bin/python3", "-c", ORCA_LAUNCHER, "-u", prefs, "--debug-file",
                          self.log], os.path.join(RUN, "orca.pid"), env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_for(lambda: "Screen reader on." in " ".join(self.said()), timeout=30):
            self.close()
            raise RuntimeError("Orca did not start speaking")
        self._record_speech_dispatcher()

    def _record_speech_dispatcher(self):
        """Orca starts speech-dispatcher itself; its process id is recorded too, so that the
        session's end stops it."""
        pid_file = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid",
                                "speech-dispatcher.pid")
        if wait_for(lambda: os.path.exists(pid_file), timeout=3):
            with open(pid_file) as src, open(os.path.join(RUN, "speechd.pid"), "w") as dst:
                dst.write(src.read())

    def said(self):
        """Every utterance so far, oldest first."""
        try:
            with open(self.log, errors="replace") as f:
                lines = f.readlines()
        except FileNotFoundError:
            return []
        out = []
        for line in lines:
            _, sep, rest = line.partition("SPEECH OUTPUT: ")
            if sep:
                # 'text'{...} or 'text'[{...}]: the quoted text, which may hold the quote
                # itself ("the transformer's"). A text with a line break (the hint panel's)
                # goes on over the next lines: its first line stands for it.
                quoted = SPOKEN.match(rest)
                out.append(quoted.group(2) if quoted else rest.strip().lstrip("'\""))
        return out

    def hear(self, action, until=None, timeout=6.0, quiet=QUIET):
        """The utterances that follow `action`: once `until` (given them) holds, or at the
        timeout, and then until Orca has said nothing more for `quiet` seconds."""
        before = len(self.said())
        action()
        if until is not None:
            wait_for(lambda: until(self.said()[before:]), timeout=timeout, every=0.05)
        self.wait_quiet(quiet, timeout)
        return self.said()[before:]

    def wait_quiet(self, quiet=QUIET, timeout=6.0):
        """Waits until Orca has said nothing new for `quiet` seconds (at most `timeout`)."""
        end = time.monotonic() + timeout
        count, since = len(self.said()), time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.05)
            now = len(self.said())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return


_orca = None


def orca():
    global _orca
    if _orca is None or _orca.proc.poll() is not None:
        _orca = Orca()
    return _orca


def start():
    """A fresh program, its window active, once Orca has read it (the focus starts in V)."""
    o = orca()
    p = Program(BINARY, PROGRAM_PID)
    o.hear(p.focus_window, until=lambda said: "208 selected." in said)
    return p


def settle():
    orca().wait_quiet()


def field(p, name):
    return p.find(Role.TEXT, name)


def spin_of(box):
    return next(n for n in walk(box.get_parent()) if n.get_role() == Role.SPIN_BUTTON)


def notifications(said):
    return [s for s in said if s.startswith("notification ")]


def shown(said):
    return " | ".join(said) or "nothing"


# ---- 3: a stepped value is read once, without "Selection deleted."; the step says it

def focus_v(p):
    v = field(p, "Voltage in volts")
    if not wait_for(lambda: has(v, State.FOCUSED)):
        raise RuntimeError("V did not hold the focus at start")
    return v


STEP_ROUTES = {
    "Up in V": lambda p, v: key("Up"),
    "a click on the upper half of V's spin": lambda p, v: click_at(
        centre(spin_of(v))[0], extents(spin_of(v)).y + extents(spin_of(v)).height // 4),
    "V's spin Increase action": lambda p, v: do_action(
        spin_of(v), next(a for a in actions_of(spin_of(v)) if "ncrease" in a)),
}


def stepped_value(route):
    o = orca()
    with start() as p:
        v = focus_v(p)
        said = o.hear(lambda: STEP_ROUTES[route](p, v),
                      until=lambda said: any("240" in s for s in said))
        # The step says the value with the unit beside the field; Orca reads nothing of the
        # field's new text or selection besides.
        ok = text_of(v) == "240" and sum("240" in s for s in said) == 1 and \
            "notification 240 V." in said and not any("deleted" in s for s in said)
        return ok, f"V {text_of(v)!r}; heard: {shown(said)}"


# ---- 4: a field reached by Tab is read whole

def whole_value_on_tab(name, value):
    o = orca()
    with start() as p:
        f = field(p, name)
        wait_for(lambda: text_of(f) == value)
        # What the last Tab, the one into the field, makes Orca say.
        said = []
        for _ in range(10):
            if has(f, State.FOCUSED):
                break
            said = o.hear(lambda: key("Tab"), until=lambda said: " selected." in " ".join(said))
        # Orca reads a fully selected line as "TEXT selected."
        ok = f"{value} selected." in said and not any(
            s.endswith(" selected.") and s != f"{value} selected." for s in said)
        return ok, f"{name} {text_of(f)!r}; heard: {shown(said)}"


# ---- 5: a multiplier press says the new caption

def press_routes(p, b):
    return {
        "Space": lambda: (p.tab_to(b), key("space")),
        "Return": lambda: (p.tab_to(b), key("Return")),
        "a click": lambda: click(b),
        "the Press action": lambda: do_action(b, "Press"),
    }


OVERLOAD_SAID = "notification Overload current 15.00 A."


def multiplier_caption(route):
    o = orca()
    with start() as p:
        b = p.find(Role.PUSH_BUTTON, "125% of Current")
        act = press_routes(p, b)[route]
        if route in ("Space", "Return"):
            # Tab first, and wait until Orca has read the button: what it says of the focus
            # is not what the press says.
            o.hear(lambda: p.tab_to(b), until=lambda said: "125% of Current push button." in said)
        # The caption at once, the overload current it is for once the results settle.
        said = o.hear(act, until=lambda said: OVERLOAD_SAID in said, timeout=4.0,
                      quiet=RESULT_QUIET)
        # A click also gives the button the focus, which Orca reads with its new caption.
        ok = b.get_name() == "150% of Current" and \
            notifications(said) == ["notification 150% of Current.", OVERLOAD_SAID] and \
            sum("150% of Current" in s for s in said) <= (2 if route == "a click" else 1)
        return ok, f"caption {b.get_name()!r}; heard: {shown(said)}"


# ---- 6: the results are said once they settle

def to_transformer_layout(p):
    do_action(p.find(Role.PUSH_BUTTON, "Transformer Calc."), "Press")
    if not wait_for(lambda: field(p, "Voltage in volts").get_parent().get_name().strip() ==
                    "Primary Voltage"):
        raise RuntimeError("the layout did not switch")
    # The results that came into view are said a second later.
    orca().wait_quiet(quiet=RESULT_QUIET)


def type_20_into_a(p):
    a = field(p, "Current in amperes")
    p.tab_to(a)
    settle()
    # Typed as a person types, a key at a time: the result for "2" alone is never said.
    return lambda: (type_text("2"), time.sleep(0.4), type_text("0"))


def phase_by_arrow(p):
    three = p.find(Role.RADIO_BUTTON, "3 - Phase")
    p.tab_to(three)
    settle()
    return lambda: key("Down")


def multiplier_in_transformer_layout(p):
    to_transformer_layout(p)
    b = p.find(Role.PUSH_BUTTON, "125% of Secondary Current")
    return lambda: do_action(b, "Press")


def factor_up_at_1(p):
    f = field(p, "Power factor")
    p.tab_to(f)
    settle()
    return lambda: key("Up")


def grab(f):
    """Gives field `f` the focus through AT-SPI, without passing any other field."""
    f.get_component_iface().grab_focus()
    wait_for(lambda: has(f, State.FOCUSED))
    settle()


def step_in_transformer_layout(name, keys):
    def setup(p):
        to_transformer_layout(p)
        grab(field(p, name))
        return lambda: key(*keys)
    return setup


def factor_down(p):
    # Reached without passing the power field, so that the power is the result computed.
    grab(field(p, "Power factor"))
    return lambda: key("Down")


def factor_spin_down(p):
    spin = spin_of(field(p, "Power factor"))
    return lambda: click_at(centre(spin)[0], extents(spin).y + 3 * extents(spin).height // 4)


def rating_step_down(p):
    """The transformer layout with 1,000,000 VA typed into the power: the results settle."""
    to_transformer_layout(p)
    grab(field(p, "Power in VA"))
    orca().hear(lambda: (key("ctrl+a"), type_text("1000000")),
                until=lambda said: bool(notifications(said)), timeout=4.0, quiet=RESULT_QUIET)
    return lambda: key("Down")


def tab_into_w(p):
    grab(field(p, "Current in amperes"))
    return lambda: key("Tab")


def switch_by_space(p):
    b = p.find(Role.PUSH_BUTTON, "Transformer Calc.")
    p.tab_to(b)
    settle()
    return lambda: key("space")


def switch_below_factor_1(p):
    """The power factor stepped down to 0.99 and settled, then Tab on to the layout switch."""
    grab(field(p, "Power factor"))
    orca().hear(lambda: key("Down"), until=lambda said: "notification Power 3,562 W." in said,
                timeout=4.0, quiet=RESULT_QUIET)
    return switch_by_space(p)


# What the rating step's new results are (208 V, three-phase, 750,000 VA at 3.6 %).
RATING_STEP_RESULTS = "notification Current 2,084 A, secondary current 2,084 A, " \
    "short-circuit current 66233 A."

# setup (returns the input), and the notifications expected, in order (none: nothing at all)
RESULT_INPUTS = {
    "typing 20 into A": (type_20_into_a, ["notification Power 7,197 VA."]),
    # A stepped value is said with the unit beside its field.
    "Up in V": (lambda p: (focus_v(p), lambda: key("Up"))[1],
                ["notification 240 V.", "notification Power 4,152 VA."]),
    # The option converts the voltage, and the power is worked out from the current again
    # (Tab passed through the power on the way to the option).
    "Down on '3 - Phase'": (
        phase_by_arrow,
        ["notification Voltage 120 V, power from current.", "notification Power 1,200 VA."]),
    "Up in V, transformer layout": (
        step_in_transformer_layout("Voltage in volts", ["Up"]),
        ["notification 240 V.", "notification Power 4,152 VA, secondary current 11.54 A, "
         "short-circuit current 623 A."]),
    # A rating step sets the rating's typical impedance too, and says it.
    "Down in W at 1,000,000 VA, transformer layout": (
        rating_step_down,
        ["notification 750,000 VA, impedance 3.6 %", RATING_STEP_RESULTS]),
    # The focus entering the power turns the calculation round: the current from the power.
    "Tab from A into W": (tab_into_w, ["notification Current from power."]),
    "Ctrl+Shift+C": (lambda p: lambda: key("ctrl+shift+c"), ["notification Results copied."]),
    # The caption at once, then the overload current the button is for.
    "the secondary multiplier, transformer layout": (
        multiplier_in_transformer_layout,
        ["notification 150% of Secondary Current.",
         "notification Secondary overload current 15.00 A."]),
    "Up in Factor at 1 (nothing changes)": (factor_up_at_1, []),
    # Below a power factor of 1 the unit shown beside the power is W, and so is the one said.
    # Below a power factor of 1 the unit said with the power is the W shown beside it. Orca
    # reads a partly selected field's new selection alone ("99"): the step says the value.
    "Down in Factor": (factor_down, ["notification 0.99.", "notification Power 3,562 W."]),
    # The spin button gives the field the focus, with which Orca reads "0.99 selected.".
    "a click on the lower half of Factor's spin": (
        factor_spin_down, ["notification Power 3,562 W."]),
    "Space on 'Transformer Calc.'": (
        switch_by_space,
        ["notification Transformer layout.", "notification Secondary current 10.00 A, "
         "short-circuit current 539 A."]),
    # The transformer layout forces the power factor to 1: said with the results it changed.
    "Space on 'Transformer Calc.' at a power factor of 0.99": (
        switch_below_factor_1,
        ["notification Transformer layout.", "notification Power 3,598 VA, secondary current "
         "10.00 A, short-circuit current 540 A, power factor 1."]),
    "Up in Imped, transformer layout": (
        step_in_transformer_layout("Transformer impedance in percent", ["Up"]),
        ["notification 2.5 %", "notification Short-circuit current 440 A."]),
    "Up in V2, transformer layout": (
        step_in_transformer_layout("Secondary voltage in volts", ["Up"]),
        ["notification 240 V.",
         "notification Secondary current 8.67 A, short-circuit current 468 A."]),
}


def results_heard(name):
    setup, expected = RESULT_INPUTS[name]
    o = orca()
    with start() as p:
        act = setup(p)
        # Heard until quiet for longer than the results take: nothing more comes later.
        said = o.hear(act, until=lambda said: expected[-1] in said if expected else False,
                      timeout=4.0, quiet=RESULT_QUIET)
        heard = notifications(said)
        ok = heard == expected
        return ok, f"heard: {shown(said)}"


# ---- 7: the About window is read whole as it opens

ABOUT_LINES = ("About Tarvik", "Tarvik: Version", "Made by: Brannoc Inc.", "Copyright")


def about_read():
    o = orca()
    with start() as p:
        click(p.find(Role.PUSH_BUTTON, "About"))
        if p.window(ABOUT_TITLE) is None:
            raise RuntimeError("About did not open")
        # Without a window manager the window opens inactive, and the check activates it.
        # Orca first finishes with the click's focus on About: activated while Orca still works
        # through that, the window's focus event can overtake its activation, and Orca then
        # reads only the focused button.
        o.wait_quiet()
        said = o.hear(lambda: p.focus_window(ABOUT_TITLE),
                      until=lambda said: "Copyright" in " ".join(said))
        text = " ".join(said)
        missing = [w for w in ABOUT_LINES if w not in text]
        return not missing, f"missing {missing}; heard: {shown(said)}"


# ---- 8: an assistive edit returns before its message box

def assistive_edit(how):
    with start() as p:
        v = field(p, "Voltage in volts")
        edit = v.get_editable_text_iface()
        t = time.monotonic()
        if how == "SetTextContents":
            edit.set_text_contents("1000000")
        else:
            edit.insert_text(0, "1000000", 7)
        took = time.monotonic() - t

        def box():
            return next((w for w in (p.app.get_child_at_index(i)
                                     for i in range(p.app.get_child_count()))
                         if w is not None and w.get_role() in (Role.ALERT, Role.DIALOG) and
                         w.get_name() != ABOUT_TITLE and has(w, State.SHOWING)), None)
        shown_box = wait_for(box, timeout=3)
        ok = took < 1.0 and shown_box is not None
        seen = f"call returned in {took:.2f} s, V {text_of(v)!r}, " + \
            (f"then {shown_box.get_role_name()} {shown_box.get_name()!r}" if shown_box
             else "no message box followed")
        if shown_box is not None:
            ok_button = next(n for n in walk(shown_box)
                             if n.get_role() == Role.PUSH_BUTTON and n.get_name() == "OK")
            do_action(ok_button, "Press")
            closed = bool(wait_for(lambda: box() is None, timeout=3))
            seen += ", closed by its OK" if closed else ", which OK did not close"
            ok = ok and closed
        return ok, seen


# ---- 9: a field reached by Tab is read once, with its unit; nothing of the field left

def grab(node):
    node.get_component_iface().grab_focus()
    if not wait_for(lambda: has(node, State.FOCUSED)):
        raise RuntimeError(f"{node.get_name()!r} did not take the focus")
    settle()


def power_factor_below_1(p):
    """Down in the power factor (0.99): the power is in W. The results' sentence is awaited."""
    grab(field(p, "Power factor"))
    orca().hear(lambda: key("Down"), until=lambda said: bool(notifications(said)),
                timeout=4.0, quiet=RESULT_QUIET)


# setup, key, the field's name as Orca reads it, its value
TAB_READINGS = {
    "Tab from V into A": (lambda p: None, "Tab", "Current in amperes", "10.0"),
    "Tab from A into W, power factor 1": (
        lambda p: grab(field(p, "Current in amperes")), "Tab", "Power in VA", "3,598"),
    "Shift+Tab from the power factor into W, power factor 0.99": (
        power_factor_below_1, "shift+Tab", "Power in W", "3,562"),
}


def tab_read_once(name):
    setup, tab, field_name, value = TAB_READINGS[name]
    o = orca()
    with start() as p:
        setup(p)
        said = o.hear(lambda: key(tab), until=lambda said: f"{value} selected." in said)
        # The value is read with the focus, once; the selection of the field left is no news.
        ok = f"{field_name} text." in said and f"{value} selected." in said and \
            sum(value in s for s in said) == 1 and not any("unselected" in s for s in said)
        return ok, f"heard: {shown(said)}"


def message_box_closed():
    """2 typed over the power factor: the message box; Return closes it and the field, set back
    to 0.85 with its digits after the point selected, is read once as the window comes back."""
    o = orca()
    with start() as p:
        grab(field(p, "Power factor"))
        said = o.hear(lambda: (key("ctrl+a"), type_text("2")),
                      until=lambda said: "OK push button." in said)
        if "OK push button." not in said:
            return False, f"no message box; heard: {shown(said)}"
        said = o.hear(lambda: key("Return"), until=lambda said: "0.85 selected." in said)
        ok = "Power factor text." in said and sum("85" in s for s in said) == 1
        return ok, f"heard: {shown(said)}"


# ---- 10: Tab and Shift+Tab enter the phase pair at the selected option

def select_single_phase(p):
    one = p.find(Role.RADIO_BUTTON, "1 - Phase")
    do_action(one, "Toggle")
    if not wait_for(lambda: has(one, State.CHECKED) and has(one, State.FOCUSED)):
        raise RuntimeError("Toggle did not select '1 - Phase'")
    settle()


# the option selected first (None: '3 - Phase' as at start), the field left, the key, what is
# heard of the stop reached, what must not be heard
PHASE_TABS = {
    "Shift+Tab from V, '1 - Phase' selected": (
        select_single_phase, "Voltage in volts", "shift+Tab", "1 - Phase.", "3 - Phase"),
    "Tab from the power factor, '1 - Phase' selected": (
        select_single_phase, "Power factor", "Tab", "Transformer Calc. push button.",
        "3 - Phase"),
    "Tab from the power factor, '3 - Phase' selected": (
        None, "Power factor", "Tab", "3 - Phase.", "1 - Phase"),
}


def phase_pair_tab(name):
    select, leave, tab, expected, never = PHASE_TABS[name]
    o = orca()
    with start() as p:
        if select:
            select(p)
        grab(field(p, leave))
        said = o.hear(lambda: key(tab), until=lambda said: expected in said)
        ok = expected in said and not any(never in s for s in said)
        return ok, f"heard: {shown(said)}"


# ---- 11: flat review reads each result with one unit; the short-circuit current tells the
# figure without the motors

def flat_review_results():
    """Transformer layout, flat review on (KP_Subtract): line after line (KP_Page_Up) down to
    the short-circuit current, the review cursor onto it (KP_Right), and the object under it
    read whole (Orca+KP_Begin)."""
    o = orca()
    with start() as p:
        to_transformer_layout(p)
        lines = [o.hear(lambda: key("KP_Subtract"), until=lambda said: "flat review" in
                        " ".join(said))]
        fault = "Short-circuit current: 540 A, without motor contribution: 500 A"
        for _ in range(20):
            lines.append(o.hear(lambda: key("KP_Page_Up")))
            if any(fault in s for s in lines[-1]):
                break
        else:
            o.hear(lambda: key("KP_Subtract"))
            return False, "flat review never reached the short-circuit current; lines: " + \
                "; ".join(shown(s) for s in lines)
        for _ in range(6):
            if any(fault in s for s in o.hear(lambda: key("KP_Right"))):
                break
        said = o.hear(lambda: key("Insert+KP_Begin"),
                      until=lambda said: any("without motor contribution" in s for s in said))
        o.hear(lambda: key("KP_Subtract"))
        heard = [s for line in lines for s in line]
        units_once = any("Overload current: 12.5 A" in s for s in heard) and \
            not any(s.endswith(" A A") or "SCA" in s for s in heard)
        ok = units_once and f"{fault} label." in said
        return ok, (f"lines: {' / '.join(s for s in heard if s)}; "
                    f"on the short-circuit current: {shown(said)}")


# ---- idle: a window left alone sends nothing to the accessibility bus

def idle_is_silent():
    with start() as p:
        pid = p.proc.pid
        events = []

        def on_event(e):
            try:
                if e.source.get_process_id() == pid:
                    events.append(f"{e.type} ({e.source.get_role_name()} "
                                  f"{e.source.get_name()!r})")
            except Exception:  # noqa: BLE001 - a node may be gone
                pass
        def listen(seconds):
            end = time.monotonic() + seconds
            ctx = GLib.MainContext.default()
            while time.monotonic() < end:
                ctx.iteration(False)
                time.sleep(0.01)

        listener = Atspi.EventListener.new(on_event)
        kinds = ("object:", "window:", "focus:")
        for k in kinds:
            listener.register(k)
        seen = []
        for layout in ("compact", "transformer"):
            if layout == "transformer":
                do_action(p.find(Role.PUSH_BUTTON, "Transformer Calc."), "Press")
            # The first ticks settle the window; the switch's results are said a second later.
            listen(2.0 if layout == "transformer" else 1.0)
            events.clear()
            listen(2.0)
            seen.append(f"{layout} layout: {len(events)} events in 2 s (about 20 ticks)" +
                        "".join(f"; {e}" for e in sorted(set(events))))
            if events:
                break
        for k in kinds:
            listener.deregister(k)
        return not events, ", ".join(seen)


# ---- the panels window: opened, filled with keys, its results said once they settle

def panels_heard():
    """The published example entered with keys; what Orca says as the window opens, as each
    input lands and once it settles. The last input (the raceway) must bring the one sentence
    of the first point's three figures."""
    o = orca()
    with start() as p:
        panels_cases.single_phase_300_kva(p)
        settle()
        heard = []
        said = o.hear(lambda: panels_cases.open_by_shortcut(p),
                      until=lambda said: panels_cases.PANELS_TITLE in " ".join(said))
        heard.append(("opened", said))
        o.hear(lambda: panels_cases.tab_onto(p, "Point 1 length in feet"))
        said = o.hear(lambda: type_text("150"), until=lambda said: bool(notifications(said)),
                      timeout=4.0, quiet=RESULT_QUIET)
        heard.append(("150 typed", said))
        o.hear(lambda: panels_cases.tab_onto(p, "Point 1 conductor size, AWG or kcmil"))
        said = o.hear(lambda: key("Down", "Down"),
                      until=lambda said: any(n.startswith("notification Point 1")
                                             for n in notifications(said)),
                      timeout=4.0, quiet=RESULT_QUIET)
        heard.append(("size Down Down", said))
        # A closed combo box's new item is said by the window, the results once they settle.
        size_said = "notification 3/0 AWG." in notifications(said)
        o.hear(lambda: panels_cases.tab_onto(p, "Point 1 raceway"))
        said = o.hear(lambda: key("Down"), until=lambda said: PANELS_RESULT in said,
                      timeout=4.0, quiet=RESULT_QUIET)
        heard.append(("raceway Down", said))
        ok = notifications(said) == ["notification PVC.", PANELS_RESULT] and size_said and \
            f"{panels_cases.PANELS_TITLE} frame." in heard[0][1] and \
            sum(n.startswith("notification Point 1") for _, s in heard[1:]
                for n in notifications(s)) == 3
        return ok, "; ".join(f"{what}: {shown(s)}" for what, s in heard)


# What Orca says of the figures the fault current is for: a rating chosen by Down on its
# closed combo box, a load current typed, and the record copied by Space.
RATING_RESULT = ("notification Point 1: 8,978 A, line to neutral 5,156 A, with motors 13,978 A, "
                 "5 kA FAILS.")
DROP_RESULT = ("notification Point 1: 8,978 A, line to neutral 5,156 A, with motors 13,978 A, "
               "5 kA FAILS, drop 0.71 %.")


def panels_duty_drop_heard():
    """The published example entered, then a rating of 5 kA chosen by Down, 65 A typed into
    the load and Copy record pressed by Space: each is heard, the verdict and the drop in the
    settled sentence, the copy said with its points."""
    o = orca()
    with start() as p:
        panels_cases.single_phase_300_kva(p)
        settle()
        heard = []
        o.hear(lambda: panels_cases.open_by_shortcut(p),
               until=lambda said: panels_cases.PANELS_TITLE in " ".join(said))
        panels_cases.enter_first_point(p, ("Down",), opened=True)
        o.hear(lambda: panels_cases.tab_onto(p, "Point 1 interrupting rating"))
        said = o.hear(lambda: key("Down"), until=lambda said: RATING_RESULT in said,
                      timeout=4.0, quiet=RESULT_QUIET)
        heard.append(("rating Down", said))
        o.hear(lambda: panels_cases.tab_onto(p, "Point 1 load current in amperes"))
        said = o.hear(lambda: type_text("65"), until=lambda said: DROP_RESULT in said,
                      timeout=4.0, quiet=RESULT_QUIET)
        heard.append(("65 typed", said))
        # Back from the first row: the buttons end the tab order.
        o.hear(lambda: panels_cases.tab_onto(p, "Copy record", back=True))
        said = o.hear(lambda: key("space"),
                      until=lambda said: "notification Record copied, 1 point." in said,
                      timeout=4.0, quiet=1.0)
        heard.append(("Copy record by Space", said))
        ok = notifications(heard[0][1]) == ["notification 5 kA.", RATING_RESULT] and \
            notifications(heard[1][1]) == [DROP_RESULT] and \
            "notification Record copied, 1 point." in heard[2][1]
        return ok, "; ".join(f"{what}: {shown(s)}" for what, s in heard)


# ---- the panels window: a field reached by Tab is read with its name, empty or not

# the stop left, the field Tab goes to, its text ("" for an empty field); a point's length
# comes after its kind, which follows its feeder
PANELS_TABS = {
    "Tab from 'Point 1 kind' into the empty first length": (
        "Point 1 kind", "Point 1 length in feet", ""),
    "Tab from 'Point 3 kind' into the empty third length": (
        "Point 3 kind", "Point 3 length in feet", ""),
    "Tab from the impedance used into the motor load, 100": (
        "Transformer impedance used",
        "Motor load in percent of the transformer's full-load current", "100"),
}


def panels_tab_named(name):
    """The panels window opened fresh, Tab to the stop before the field: the first Tab into
    the field is read with the field's name (and its text, once, when it has one),
    and nothing of a selection before it."""
    leave, field_name, value = PANELS_TABS[name]
    o = orca()
    with start() as p:
        o.hear(lambda: panels_cases.open_by_shortcut(p),
               until=lambda said: panels_cases.PANELS_TITLE in " ".join(said))
        # Reached by Tab, as a keyboard user reaches it; the focus moves read before are not
        # what the case hears.
        panels_cases.tab_onto(p, leave)
        o.wait_quiet()
        said = o.hear(lambda: key("Tab"),
                      until=lambda said: any(field_name in s for s in said))
        ok = f"{field_name} text." in said and not any("unselected" in s for s in said) and \
            (not value or (f"{value} selected." in said and
                           sum(value in s for s in said) == 1))
        return ok, f"heard: {shown(said)}"


# ---- the panels window's verdicts heard whatever changes them; the keyboard kept after a
# dialog; a study named on the command line heard at start

STUDY_FILES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "study-files")
PANELS = panels_cases.PANELS_TITLE
# What Orca says once an opened warehouse.tarvik has settled: its name, its points worked out
# and the one that fails (and is over 3 %).
WAREHOUSE_OPENED = ("notification Opened warehouse.tarvik, 3 points. Panel B: 1,530 A, line to "
                    "neutral 782 A, with motors 6,530 A, 5 kA FAILS, drop 3.79 %, over 3 %.")
BUILDING_OPENED = "notification Opened building.tarvik, 5 points. No point fails or is over 3 %."


def study_copy(name):
    """A copy of the study file `name` in the session's folder, which a case may change."""
    folder = os.path.join(RUN, "heard")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    with open(os.path.join(STUDY_FILES, name), "rb") as src, open(path, "wb") as dst:
        dst.write(src.read())
    return path


def started_with(path):
    """A fresh program started as `tarvik PATH`, with what Orca said until it settled."""
    o = orca()
    before = len(o.said())
    p = Program(BINARY, PROGRAM_PID, args=(path,))
    wait_for(lambda: any(s.startswith("notification Opened") for s in o.said()[before:]),
             timeout=10, every=0.1)
    o.wait_quiet(RESULT_QUIET)
    return p, o.said()[before:]


def chosen_in_dialog(p, title, path):
    """The file dialog titled `title`, which the keys just pressed opened: `path` typed into
    its box; once Orca has caught up with the keys (it drops events when far behind, as a
    person typing never puts it), Return."""
    dialog = p.window(title, timeout=5)
    if dialog is None:
        raise RuntimeError(f"no {title!r} dialog opened")
    if not wait_for(lambda: has(dialog, State.ACTIVE), timeout=1):
        p.focus_window(title)
    p._focusable = None
    edit = wait_for(lambda: p.focused(title), timeout=2)
    if edit is None or edit.get_role() != Role.TEXT:
        raise RuntimeError("the dialog opened without the focus in its box")
    key("ctrl+a")
    type_text(path)
    if not wait_for(lambda: text_of(edit) == path, timeout=3):
        raise RuntimeError(f"the dialog's box holds {text_of(edit)!r}")
    orca().wait_quiet(timeout=15.0)
    key("Return")
    if not wait_for(lambda: not p.windows(title), timeout=3):
        raise RuntimeError("Return left the dialog open")


def heard_at_start():
    """`tarvik warehouse.tarvik`: once the windows are shown and settled, Orca says the study
    opened, with its points and the one that fails, once."""
    p, said = started_with(study_copy("warehouse.tarvik"))
    with p:
        ok = said.count(WAREHOUSE_OPENED) == 1 and \
            sum(s.startswith("notification Opened") for s in said) == 1
        return ok, f"heard: {shown(said)}"


def opened_by_dialog_then_tab():
    """The panels window by Ctrl+Shift+F, another study opened with Ctrl+O through Qt's file
    dialog: the sentence names the study with its failing point; the window has the keyboard
    again with no help from outside (no window manager here), a control of it focused, Orca's
    "where am I" finds it and Tab reads the next stop."""
    o = orca()
    path = study_copy("warehouse.tarvik")
    with start() as p:
        o.hear(lambda: panels_cases.open_by_shortcut(p),
               until=lambda said: PANELS in " ".join(said))
        key("ctrl+o")
        said = o.hear(lambda: chosen_in_dialog(p, "Open Study", path),
                      until=lambda said: WAREHOUSE_OPENED in said, timeout=8.0,
                      quiet=RESULT_QUIET)
        w = p.window(f"warehouse.tarvik - {PANELS}")
        active = bool(w is not None and wait_for(lambda: has(w, State.ACTIVE), timeout=2))
        p._focusable = None
        held = p.focused(f"warehouse.tarvik - {PANELS}")
        where = o.hear(lambda: key("KP_Enter"))
        tab = o.hear(lambda: key("Tab"))
        ok = said.count(WAREHOUSE_OPENED) == 1 and active and held is not None and \
            bool(where) and not any("Could not find" in s for s in where) and \
            any(s.endswith(("text.", "combo box.", "push button.")) for s in tab)
        return ok, (f"opened: {shown(said)}; active {active}, focus on "
                    f"{held.get_name() if held else 'nothing'!r}; where am I: {shown(where)}; "
                    f"Tab: {shown(tab)}")


# How a size is chosen without the window's own sentence, the item Orca reads of it and how
# often: typed, once; in the list, as Down reaches it and again as Return gives the closed box
# back the focus ("Point 1 conductor size, AWG or kcmil combo box. 2/0 AWG.").
SIZE_CHOICES = {
    "250 typed into the closed box": (lambda: type_text("250"), "250 kcmil", 1),
    "the list opened by Alt+Down, Down, Return": (lambda: in_turn("alt+Down", "Down", "Return"),
                                                  "2/0 AWG", 2),
}


def in_turn(*keys):
    """Each key once Orca has read what the one before brought."""
    for k in keys:
        key(k)
        orca().wait_quiet(0.5)


def size_heard_once(name):
    """A size chosen on the point's size box by keys Orca reads the item of itself: the window
    sends no sentence of its own for it, so the item is heard only as Orca reads it."""
    act, item, times = SIZE_CHOICES[name]
    o = orca()
    with start() as p:
        o.hear(lambda: panels_cases.open_by_shortcut(p),
               until=lambda said: PANELS in " ".join(said))
        size = panels_cases.tab_onto(p, "Point 1 conductor size, AWG or kcmil")
        o.wait_quiet()
        said = o.hear(act, until=lambda said: panels_cases.combo_value(size) == item and
                      any(item in s for s in said), quiet=RESULT_QUIET)
        ok = panels_cases.combo_value(size) == item and \
            not any("kcmil" in n or "AWG" in n for n in notifications(said)) and \
            sum(s.startswith(item) for s in said) == times
        return ok, f"size {panels_cases.combo_value(size)!r}; heard: {shown(said)}"


def result_waits_for_message_box():
    """The published example's transformer; 150 typed into the first length and at once
    Ctrl+O, a file that is not a study chosen in the dialog: the message box is read, and the
    first point's figures, pending all along, are not said over the dialog or the box; Return
    closes the box and they are said."""
    o = orca()
    path = study_copy("not-json.tarvik")
    with start() as p:
        panels_cases.single_phase_300_kva(p)
        settle()
        o.hear(lambda: panels_cases.open_by_shortcut(p),
               until=lambda said: PANELS in " ".join(said))
        panels_cases.tab_onto(p, "Point 1 length in feet")
        o.wait_quiet()

        def type_then_open():
            type_text("150")
            key("ctrl+o")
            chosen_in_dialog(p, "Open Study", path)
        said = o.hear(type_then_open, until=lambda said: "OK push button." in said)
        # The box stays open well past the second the results take to settle.
        said += o.hear(lambda: time.sleep(2.5), quiet=RESULT_QUIET)
        over = [n for n in notifications(said) if n.startswith("notification Point 1")]
        after = o.hear(lambda: key("Return"),
                       until=lambda said: any(n.startswith("notification Point 1")
                                              for n in notifications(said)),
                       quiet=RESULT_QUIET)
        ok = "OK push button." in said and any("Cannot open" in s for s in said) and \
            not over and sum(n.startswith("notification Point 1")
                             for n in notifications(after)) == 1
        return ok, f"with the box open: {shown(said)}; after Return: {shown(after)}"


def upstream_change_heard():
    """building.tarvik from the command line; 1 typed over the transformer's 5.75 % impedance:
    once it settles Orca says the new source line, then the points that now fail first, then
    the others, in one sentence."""
    p, at_start = started_with(study_copy("building.tarvik"))
    o = orca()
    with p:
        opened = BUILDING_OPENED in at_start
        box = panels_cases.tab_onto(p, "Transformer impedance in percent")
        o.wait_quiet()

        def retype():
            key("ctrl+a")
            type_text("1")
        said = o.hear(retype, until=lambda said: any("FAILS" in n for n in notifications(said)),
                      timeout=6.0, quiet=RESULT_QUIET)
        results = [n for n in notifications(said) if "FAILS" in n]
        sentence = results[0] if results else ""
        first_fail = sentence.find("FAILS")
        holds_at = sentence.find("holds")
        ok = opened and text_of(box) == "1" and len(results) == 1 and \
            sentence.startswith("notification 500 kVA three-phase") and \
            "MSB: 54,366 A, with motors 54,366 A, 14 kA FAILS" in sentence and \
            0 < first_fail < holds_at
        return ok, f"at start: {shown(at_start)}; after 1 typed: {shown(said)}"
