"""Cases for where the keyboard may rest and for the wheel, undo and the display: real keys
and the wheel through xdotool, reading and actions through AT-SPI. Each case takes `start`,
which gives a fresh program whose main window has the X input focus, and returns
(passed, what it saw)."""

import os
import subprocess
import tempfile

from drive import (ClipboardOwner, Role, State, centre, do_action, extents, has, holds, key,
                   selection_of, text_of, type_text, wait_for, walk, xdo)

FIELDS = {
    "V": "Voltage in volts",
    "A": "Current in amperes",
    "W": "Power in VA",
    "Factor": "Power factor",
}
OUTSIDE_COMPACT = ("Secondary voltage in volts", "Transformer impedance in percent",
                   "125% of Secondary Current")


def field(p, name):
    if name == "W":
        # Its name ends in the unit shown beside it, which follows the power factor.
        return next(n for n in walk(p.window())
                    if n.get_role() == Role.TEXT and n.get_name().startswith("Power in "))
    return p.find(Role.TEXT, FIELDS[name])


def spin_of(p, name):
    frame = field(p, name).get_parent()
    for i in range(frame.get_child_count()):
        n = frame.get_child_at_index(i)
        if n is not None and n.get_role() == Role.SPIN_BUTTON:
            return n
    raise LookupError(f"no spin button beside {name}")


def focused(p):
    n = p.focused()
    return f"{n.get_role_name()} {n.get_name()!r}" if n is not None else "nothing"


def grab(node):
    node.get_component_iface().grab_focus()
    if not wait_for(lambda: has(node, State.FOCUSED)):
        raise RuntimeError(f"{node.get_name()!r} did not take the focus")


def transformer_shown(p):
    return field(p, "V").get_parent().get_name().strip() == "Primary Voltage"


def factor_settled(p):
    """The first tick of the transformer layout has set the power factor to 1 and disabled it."""
    f = field(p, "Factor")
    return transformer_shown(p) and text_of(f) == "1" and not has(f, State.ENABLED)


# ---- focus: the keyboard goes back where the user was

def focus_back_on_button(start):
    """Down in Factor gives 0.99; Tab to Transformer Calc. and Space. The first tick moves the
    focus to Factor and disables it: the keyboard must come back to the button, and the next
    Tab must go on from there (to the secondary voltage's spin button), not to Exit."""
    with start() as p:
        grab(field(p, "Factor"))
        key("Down")
        if not wait_for(lambda: text_of(field(p, "Factor")) == "0.99"):
            return False, f"Down in Factor gave {text_of(field(p, 'Factor'))!r}"
        button = p.find(Role.PUSH_BUTTON, "Transformer Calc.")
        if not p.tab_to(button):
            return False, f"Tab never reached Transformer Calc. (focus on {focused(p)})"
        key("space")
        if not wait_for(lambda: factor_settled(p), timeout=3):
            return False, "the transformer layout's first tick never disabled Factor"
        back = bool(wait_for(lambda: has(button, State.FOCUSED)))
        seen = f"after the tick: focus on {focused(p)}"
        key("Tab")
        v2_spin = next(n for n in walk(p.window()) if n.get_role() == Role.SPIN_BUTTON and
                       "secondary" in n.get_name().lower())
        onward = bool(wait_for(lambda: has(v2_spin, State.FOCUSED)))
        return back and onward, f"{seen}; after Tab: focus on {focused(p)}"


def focus_back_in_field(start):
    """In W (current mode) with the caret at the end, an assistive Press on Transformer Calc.
    switches the layout; its first tick moves the focus to Factor and disables it. The keyboard
    must come back to W with the caret where it was, a typed digit lands there, and the tick
    keeps the current mode (the power tick would write W over)."""
    with start() as p:
        grab(field(p, "Factor"))
        key("Down")
        if not wait_for(lambda: text_of(field(p, "Factor")) == "0.99"):
            return False, f"Down in Factor gave {text_of(field(p, 'Factor'))!r}"
        w = field(p, "W")
        wait_for(lambda: text_of(w) != "")
        grab(w)
        key("End")
        before = text_of(w)
        do_action(p.find(Role.PUSH_BUTTON, "Transformer Calc."), "Press")
        if not wait_for(lambda: factor_settled(p), timeout=3):
            return False, "the transformer layout's first tick never disabled Factor"
        back = bool(wait_for(lambda: has(w, State.FOCUSED)))
        caret = w.get_text_iface().get_caret_offset()
        selection = selection_of(w)
        type_text("5")
        typed = bool(wait_for(lambda: text_of(w) == before + "5"))
        kept = typed and holds(lambda: text_of(w) == before + "5", period=0.6)
        return back and caret == len(before) and selection is None and kept, (
            f"W {before!r}; after the tick focus on {focused(p)}, caret {caret}, selection "
            f"{selection}; after typing 5: W {text_of(w)!r}")


# ---- tab: Tab and Shift+Tab stay inside the window

def tab_stays_inside(start, tab):
    with start() as p:
        window = extents(p.window())
        seen, outside = [], []
        for _ in range(16):
            before = p.focused()
            key(tab)
            wait_for(lambda: p.focused() not in (None, before), timeout=0.5)
            n = p.focused()
            if n is None:
                outside.append("nothing")
                continue
            e = extents(n)
            inside = (window.x <= e.x and e.x + e.width <= window.x + window.width and
                      window.y <= e.y and e.y + e.height <= window.y + window.height)
            name = n.get_name()
            if not inside or name in OUTSIDE_COMPACT:
                outside.append(f"{n.get_role_name()} {name!r}")
            if name not in seen:
                seen.append(name)
        return not outside and len(seen) == 13, (
            f"{len(seen)} stops: {', '.join(seen)}; outside the window: "
            f"{', '.join(outside) or 'none'}")


# ---- wheel: one notch over a spin button is one step

def wheel_steps(start):
    with start() as p:
        v = field(p, "V")
        x, y = centre(spin_of(p, "V"))
        upper, lower = (x, y - 6), (x, y + 6)
        seen = [repr(text_of(v))]
        ok = True
        for at, button, want in ((upper, 4, "240"), (lower, 5, "208")):
            xdo("mousemove", "--sync", *at)
            xdo("click", button)
            ok = bool(wait_for(lambda: text_of(v) == want)) and \
                holds(lambda: text_of(v) == want, period=0.4) and ok
            seen.append(f"{'up' if button == 4 else 'down'} {text_of(v)!r}")
        return ok, " ".join(seen) + " (expected 240, then 208: one step a notch)"


# ---- undo: Ctrl+Z after a paste

def undo_paste(start, clipboard_pid):
    with start() as p, ClipboardOwner("25", clipboard_pid):
        a, w = field(p, "A"), field(p, "W")
        wait_for(lambda: text_of(w) != "")
        power = text_of(w)
        grab(a)
        key("ctrl+a", "ctrl+v")
        if not wait_for(lambda: text_of(a) == "25" and text_of(w) != power):
            return False, f"the paste gave A {text_of(a)!r}, W {text_of(w)!r}"
        pasted = text_of(w)
        key("ctrl+z")
        ok = wait_for(lambda: text_of(a) == "10.0" and text_of(w) == power)
        return bool(ok), (f"A 10.0, W {power!r}; pasted 25: W {pasted!r}; Ctrl+Z: "
                          f"A {text_of(a)!r}, W {text_of(w)!r}")


# ---- display: one that is not there

def free_display():
    n = 4000
    while os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
        n += 1
    return f":{n}"


def unreachable_display(binary, kind):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        if kind == "x":
            env["DISPLAY"] = free_display()
        else:
            env["XDG_RUNTIME_DIR"] = runtime
            env["WAYLAND_DISPLAY"] = "wayland-gone"
        r = subprocess.run([binary], env=env, capture_output=True, text=True, timeout=20,
                           stdin=subprocess.DEVNULL)
    lines = r.stderr.splitlines()
    ok = (r.returncode == 1 and len(lines) == 1 and "display" in lines[0].lower() and
          "xvfb-run" in lines[0])
    shown = r.stderr if len(r.stderr) <= 300 else r.stderr[:300] + "..."
    named = env.get("DISPLAY") or env.get("WAYLAND_DISPLAY")
    return ok, f"{named}: status {r.returncode}, {len(lines)} line(s) on stderr: {shown!r}"
