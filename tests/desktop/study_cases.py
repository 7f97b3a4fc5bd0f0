"""The panels window's work kept as a study file, met as a user meets it: saved with Ctrl+S
through Qt's own file dialog, the recovery copy left by a run that was killed and offered back
at the next start, the question on closing with unsaved changes, a study named on the command
line. Keys and window-manager closes through X, reading through AT-SPI and the files on disk.

Each run of the program gets its own state folder (XDG_STATE_HOME) and home folder under RUN,
so that no recovery copy of another case, or of the user, is found at its start. A case that
needs the file of an earlier case (the saved study, the recovery copy) makes it itself when
that case did not run. Each case returns (passed, what it saw)."""

import json
import os
import shutil
import subprocess
import tempfile

from drive import (Program, Role, State, do_action, extents, has, holds, key, text_of, type_text,
                   wait_for, walk, wm_delete, xdo)
import speech_cases
from panels_cases import PANELS_TITLE

RUN = os.environ["RUN"]
BINARY = os.environ["TARVIK_BIN"]
PROGRAM_PID = os.path.join(RUN, "program.pid")
SHOTS = os.environ.get("DESKTOP_SHOTS")

# What the cases type: the first point's name and length, then the second point's length.
NAME, LENGTH, SECOND_LENGTH = "North wing MDP", "120", "45"
# The study's file, typed without its ending into the dialog: Save adds ".tarvik".
STEM = "north-wing"
FILE_NAME = STEM + ".tarvik"
SAVED_TITLE = f"{FILE_NAME} - {PANELS_TITLE}"
RECOVERY = os.path.join("tarvik", "recovery.tarvik")
# Studies and state folders live here, removed with the session.
WORK = os.path.join(RUN, "study")
HOME = os.path.join(WORK, "home")
# The recovery copy's home between the killed run and the next start.
CRASH_STATE = os.path.join(WORK, "crash-state")


def _folder(name):
    path = os.path.join(WORK, name)
    os.makedirs(path, exist_ok=True)
    return path


def saved_file():
    return os.path.join(_folder("files"), FILE_NAME)


def fresh_state():
    """A state folder no run has used."""
    return tempfile.mkdtemp(prefix="state.", dir=_folder("."))


def environment(state):
    """The session's environment with a private home; `state` the XDG_STATE_HOME, or None to
    leave it unset (the recovery copy then goes under the home)."""
    os.makedirs(HOME, exist_ok=True)
    env = dict(os.environ, HOME=HOME)
    env.pop("XDG_STATE_HOME", None)
    if state is not None:
        env["XDG_STATE_HOME"] = state
    return env


def run(case, state, *args):
    """A fresh program with its own state folder and home, started with args."""
    shot = os.path.join(SHOTS, f"{case}.png") if SHOTS else None
    return Program(BINARY, PROGRAM_PID, shot, args=args, env=environment(state))


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return None


def points(text):
    """The points of a study file's text, as (name, length) in row order; [] when the text
    is no study."""
    try:
        study = json.loads(text)
    except (TypeError, ValueError):
        return []
    stack = [study]
    while stack:
        item = stack.pop()
        if isinstance(item, list) and item and all(isinstance(i, dict) and "length_ft" in i
                                                   for i in item):
            return [(i.get("name"), str(i.get("length_ft"))) for i in item]
        if isinstance(item, dict):
            stack.extend(item.values())
        elif isinstance(item, list):
            stack.extend(item)
    return []


# ---- the windows, whatever their titles say

def panels_window(p, timeout=3.0):
    """The panels window, whatever its title says of the file and of changes."""
    return p.window(PANELS_TITLE, timeout=timeout)


def node(window, role, name):
    """The node of that role and name that shows: a row the points' list has hidden keeps the
    names of the point it showed last."""
    found = next((n for n in walk(window) if n.get_role() == role and n.get_name() == name
                  and has(n, State.SHOWING)), None)
    if found is None:
        raise LookupError(f"no {role.value_nick} {name!r} in {window.get_name()!r}")
    return found


def type_into(window, name, text):
    """Gives the box named name the focus and types text over what it holds, with keys."""
    box = node(window, Role.TEXT, name)
    box.get_component_iface().grab_focus()
    if not wait_for(lambda: has(box, State.FOCUSED)):
        raise RuntimeError(f"{name!r} did not take the focus")
    key("ctrl+a")
    type_text(text)
    if not wait_for(lambda: text_of(box) == text, timeout=2):
        raise RuntimeError(f"typing {text!r} into {name!r} left {text_of(box)!r}")
    return box


def opened_panels(p):
    """The panels window once it is open and active (its own activation gives it the X input
    focus: there is no window manager)."""
    w = panels_window(p, timeout=10)
    if w is None:
        raise RuntimeError("the panels window did not open")
    if not wait_for(lambda: has(w, State.ACTIVE), timeout=3):
        raise RuntimeError("the panels window opened inactive")
    return w


def x_window_at(p, title, node_):
    """The X window of the program titled title whose place is the node's: the main window
    and a message box share the title "Tarvik"."""
    out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                          str(p.proc.pid), "--name", f"^{title}$"],
                         capture_output=True, text=True, timeout=5).stdout
    e = extents(node_)
    for wid in out.split():
        geo = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                             capture_output=True, text=True, timeout=5).stdout
        g = dict(line.split("=", 1) for line in geo.split())
        if (int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])) == \
                (e.x, e.y, e.width, e.height):
            return int(wid)
    return None


def question(p, words, timeout=5.0):
    """The message box whose text holds words, once it is showing and has the keyboard; and
    whether it took the keyboard itself."""
    def find():
        for i in range(p.app.get_child_count()):
            w = p.app.get_child_at_index(i)
            if w is None or not has(w, State.SHOWING) or \
                    w.get_role() not in (Role.ALERT, Role.DIALOG):
                continue
            if any(words in (n.get_name() or "") or
                   (n.get_role() == Role.LABEL and words in _text(n)) for n in walk(w)):
                return w
        return None
    box = wait_for(find, timeout=timeout)
    if box is None:
        raise RuntimeError(f"no message box saying {words!r} showed")
    # Qt activates a modal box itself; without a window manager that may not reach X.
    if wait_for(lambda: has(box, State.ACTIVE), timeout=1):
        return box, True
    wid = x_window_at(p, box.get_name(), box)
    if wid is None:
        raise RuntimeError("the message box has no X window of its place")
    xdo("windowfocus", "--sync", wid)
    if not wait_for(lambda: has(box, State.ACTIVE), timeout=2):
        raise RuntimeError("the message box did not become active")
    return box, False


def _text(n):
    t = n.get_text_iface()
    return t.get_text(0, -1) if t is not None else ""


def buttons_of(box):
    return [n for n in walk(box) if n.get_role() == Role.PUSH_BUTTON]


def captions(box):
    """The box's buttons, the focused one marked with "*"."""
    return [("*" if has(b, State.FOCUSED) else "") + b.get_name() for b in buttons_of(box)]


# ---- the steps the cases share

def through_dialog(p, title, path_typed):
    """The file dialog titled title, which the keys just pressed opened: the path typed into
    its box and Return. Returns what was seen of the dialog."""
    dialog = p.window(title, timeout=5)
    if dialog is None:
        raise RuntimeError(f"no {title!r} dialog opened")
    if not wait_for(lambda: has(dialog, State.ACTIVE), timeout=1):
        p.focus_window(title)
    p._focusable = None
    edit = wait_for(lambda: p.focused(title), timeout=2)
    if edit is None or edit.get_role() != Role.TEXT:
        raise RuntimeError(f"the dialog opened with the focus on "
                           f"{edit.get_role_name() if edit else 'nothing'}")
    seen = f"dialog {dialog.get_role_name()} {title!r}, focus in {edit.get_name()!r}"
    key("ctrl+a")
    type_text(path_typed)
    if not wait_for(lambda: text_of(edit) == path_typed, timeout=3):
        raise RuntimeError(f"the dialog's box holds {text_of(edit)!r}")
    key("Return")
    if not wait_for(lambda: not p.windows(title), timeout=3):
        raise RuntimeError("Return left the dialog open")
    return seen


def save_through_dialog(p, path_typed):
    """Ctrl+S in the panels window (it has the keyboard), the path typed into Qt's file dialog
    and Return. Returns what was seen of the dialog."""
    key("ctrl+s")
    return through_dialog(p, "Save Study", path_typed)


def first_point_saved(case):
    """A fresh run: the panels window by Ctrl+Shift+F, the first point's name and length typed,
    Ctrl+S, the path typed into the dialog without its ending. Returns what was seen; the
    file is at saved_file() when it worked."""
    path = saved_file()
    if os.path.exists(path):
        os.remove(path)
    with run(case, fresh_state()) as p:
        main = p.focus_window()
        # The first tick writes the main window's power: the window opened after it, the star
        # below can only be the typing's (case untouched_at_start opens it before).
        power = node(main, Role.TEXT, "Power in VA")
        if not wait_for(lambda: text_of(power) != "", timeout=5):
            raise RuntimeError("the first tick never wrote the power")
        key("ctrl+shift+f")
        w = opened_panels(p)
        plain = holds(lambda: w.get_name() == PANELS_TITLE, period=0.3)
        before = w.get_name()
        type_into(w, "Point 1 name", NAME)
        type_into(w, "Point 1 length in feet", LENGTH)
        starred = wait_for(lambda: w.get_name() == "*" + PANELS_TITLE)
        after = w.get_name()
        seen = save_through_dialog(p, path[: -len(".tarvik")])
        wait_for(lambda: os.path.exists(path), timeout=3)
        titled = wait_for(lambda: w.get_name() == SAVED_TITLE, timeout=3)
        return (f"title {before!r}, after typing {after!r}; {seen}; title then "
                f"{w.get_name()!r}", bool(plain and starred and titled))


def need_saved(case):
    """The study saved by case 1, made again when that case did not run or left none."""
    if not os.path.exists(saved_file()):
        first_point_saved(case)
    if not os.path.exists(saved_file()):
        raise RuntimeError("could not save the study to start from")


def changed_and_killed(case):
    """The saved study opened from the command line in a run whose state folder is
    CRASH_STATE, the second point's length typed; waits for the recovery copy, then kills
    the run. Returns (what was seen, title after the change, the copy's text)."""
    need_saved(case)
    shutil.rmtree(CRASH_STATE, ignore_errors=True)
    os.makedirs(CRASH_STATE)
    copy = os.path.join(CRASH_STATE, RECOVERY)
    with run(case, CRASH_STATE, saved_file()) as p:
        w = opened_panels(p)
        if not wait_for(lambda: w.get_name() == SAVED_TITLE, timeout=3):
            raise RuntimeError(f"the study opened under the title {w.get_name()!r}")
        type_into(w, "Point 2 length in feet", SECOND_LENGTH)
        # The change settles over the program's ticks; the copy follows.
        kept = wait_for(lambda: read(copy), timeout=6)
        title = w.get_name()
        p.proc.kill()
        p.exited(5)
    return f"copy {'kept' if kept else 'missing'} after the change", title, kept


# ---- the cases

def saved_by_ctrl_s(case):
    """1: typed, saved with Ctrl+S through the dialog: the file holds the name, the title names
    the file without a star."""
    seen, titled = first_point_saved(case)
    held = points(read(saved_file()))[:1]
    ok = titled and held == [(NAME, LENGTH)]
    return ok, f"{seen}; {FILE_NAME} " + \
        (f"holds first {held}" if os.path.exists(saved_file()) else "not written")


def recovery_kept(case):
    """2: a change after saving: the recovery copy appears with it, the title has its star;
    the run is killed."""
    seen, title, kept = changed_and_killed(case)
    want = "*" + SAVED_TITLE
    held = points(kept)[:2]
    ok = len(held) == 2 and held[0] == (NAME, LENGTH) and held[1][1] == SECOND_LENGTH and \
        title == want
    return ok, f"{seen}, its first points {held}; title {title!r}"


def restored_at_start(case):
    """3: the next start with the killed run's state folder asks about the copy; Return
    restores it into the panels window, changed, under the file's name."""
    if not os.path.exists(os.path.join(CRASH_STATE, RECOVERY)):
        changed_and_killed(case)
    with run(case, CRASH_STATE) as p:
        box, itself = question(p, "Restore the copy kept at")
        asked = f"{box.get_role_name()} {box.get_name()!r} with {captions(box)}" + \
            ("" if itself else ", given the keyboard")
        key("Return")
        w = opened_panels(p)
        name = wait_for(lambda: text_of(node(w, Role.TEXT, "Point 1 name")) == NAME, timeout=3)
        second = text_of(node(w, Role.TEXT, "Point 2 length in feet"))
        title = w.get_name()
        ok = bool(name) and second == SECOND_LENGTH and title == "*" + SAVED_TITLE
        return ok, (f"{asked}; after Return: point 1 name "
                    f"{text_of(node(w, Role.TEXT, 'Point 1 name'))!r}, point 2 length "
                    f"{second!r}, title {title!r}")


def discard_on_close(case):
    """4: with no XDG_STATE_HOME the copy is kept under the home; the main window closed by
    the window manager asks Save/Discard/Cancel; Discard ends the program, the copy goes and
    the file stays as it was."""
    need_saved(case)
    copy = os.path.join(HOME, ".local", "state", RECOVERY)
    if os.path.exists(copy):
        os.remove(copy)
    before = read(saved_file())
    with run(case, None, saved_file()) as p:
        w = opened_panels(p)
        type_into(w, "Point 2 length in feet", SECOND_LENGTH)
        if not wait_for(lambda: os.path.exists(copy), timeout=6):
            return False, f"no recovery copy at {copy} after the change"
        wm_delete(p.x_window())
        box, itself = question(p, "Save them before closing?")
        asked = f"{box.get_role_name()} {box.get_name()!r} with {captions(box)}" + \
            ("" if itself else ", given the keyboard")
        discard = next((b for b in buttons_of(box) if b.get_name().replace("&", "") ==
                        "Discard"), None)
        if discard is None:
            return False, f"{asked}: no Discard"
        # Tab from the button the box focused first; Space presses the focused one.
        for _ in range(len(buttons_of(box)) + 1):
            if has(discard, State.FOCUSED):
                break
            key("Tab")
            wait_for(lambda: has(discard, State.FOCUSED), timeout=0.3)
        if not has(discard, State.FOCUSED):
            return False, f"{asked}: Tab never focused Discard"
        key("space")
        ended = p.exited(5)
        gone = wait_for(lambda: not os.path.exists(copy), timeout=2)
        same = read(saved_file()) == before
        return ended and bool(gone) and same, \
            (f"{asked}; Discard by Tab and Space: program "
             f"{'ended, status ' + str(p.proc.returncode) if ended else 'still running'}, "
             f"copy {'gone' if gone else 'left'}, file {'unchanged' if same else 'changed'}")


def opened_from_command_line(case):
    """5: `tarvik FILE` opens the panels window with the study, its title the file's without
    a star."""
    need_saved(case)
    with run(case, fresh_state(), saved_file()) as p:
        w = opened_panels(p)
        titled = wait_for(lambda: w.get_name() == SAVED_TITLE, timeout=3)
        name = text_of(node(w, Role.TEXT, "Point 1 name"))
        length = text_of(node(w, Role.TEXT, "Point 1 length in feet"))
        ok = bool(titled) and name == NAME and length == LENGTH
        return ok, f"title {w.get_name()!r}, point 1 {name!r} at {length!r} ft"


def untouched_at_start(case):
    """The panels window opened at once, before the first tick writes the main window's
    power: that tick is no change of the user's, so the title gets no star and closing the
    main window asks nothing."""
    with run(case, fresh_state()) as p:
        main = p.focus_window()
        power = node(main, Role.TEXT, "Power in VA")
        before = text_of(power)
        key("ctrl+shift+f")
        w = opened_panels(p)
        if not wait_for(lambda: text_of(power) != "", timeout=5):
            raise RuntimeError("the first tick never wrote the power")
        plain = holds(lambda: w.get_name() == PANELS_TITLE, period=0.5)
        title, after = w.get_name(), text_of(power)
        wm_delete(p.x_window())
        ended = p.exited(3)
        return plain and ended, (f"power {before!r} at Ctrl+Shift+F, then {after!r}; "
                                 f"title {title!r}; closed: "
                                 f"{'ended' if ended else 'still running'}")


def saved_heard(case):
    """6: with Orca running, a change to a study opened from its file and Ctrl+S: Orca says
    "Saved NAME.tarvik" once, and the title loses its star."""
    need_saved(case)
    path = os.path.join(_folder("spoken"), FILE_NAME)
    shutil.copyfile(saved_file(), path)
    o = speech_cases.orca()
    with run(case, fresh_state(), path) as p:
        w = opened_panels(p)
        if not wait_for(lambda: w.get_name() == SAVED_TITLE, timeout=3):
            raise RuntimeError(f"the study opened under the title {w.get_name()!r}")
        type_into(w, "Point 2 length in feet", SECOND_LENGTH)
        if not wait_for(lambda: w.get_name() == "*" + SAVED_TITLE, timeout=3):
            raise RuntimeError(f"the change left the title {w.get_name()!r}")
        o.wait_quiet(speech_cases.RESULT_QUIET)
        sentence = f"Saved {FILE_NAME}"
        said = o.hear(lambda: key("ctrl+s"),
                      until=lambda said: any(sentence in s for s in said))
        heard = sum(sentence in s for s in said)
        titled = wait_for(lambda: w.get_name() == SAVED_TITLE, timeout=2)
        kept = points(read(path))[1:2] == [("Point 2", SECOND_LENGTH)]
        return heard == 1 and bool(titled) and kept, \
            (f"heard: {speech_cases.shown(said)}; title {w.get_name()!r}; the file holds the "
             f"second point's {SECOND_LENGTH!r}: {kept}")


def refocus_panels(p, w):
    """Gives the panels window the X input focus again once a dialog over it has closed (no
    window manager does it), whatever its title says of its file."""
    out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(p.proc.pid),
                          "--name", f"{PANELS_TITLE}$"], capture_output=True, text=True,
                         timeout=5, check=True).stdout
    xdo("windowfocus", "--sync", out.split()[0])
    if not wait_for(lambda: has(w, State.ACTIVE), timeout=2):
        raise RuntimeError("the panels window did not become active again")


def another_opened_first(case):
    """8: a study opened from the command line, then another opened over it with Ctrl+O through
    the file dialog; a length changed, saved under a new name with Ctrl+Shift+S, that file
    opened again with Ctrl+O, and the record exported with the Export PDF button: the titles
    follow each file, the file saved holds the change in the study's format, and the PDF reads
    back with the changed point's label (its figure with the motors, 12,077 A at 200 ft)."""
    os.makedirs(WORK, exist_ok=True)
    files = os.path.join(os.path.dirname(__file__), "..", "study-files")
    first = os.path.join(WORK, "building.tarvik")
    second = os.path.join(WORK, "warehouse.tarvik")
    shutil.copy(os.path.join(files, "building.tarvik"), first)
    shutil.copy(os.path.join(files, "warehouse.tarvik"), second)
    copy = os.path.join(WORK, "warehouse-changed.tarvik")
    pdf = os.path.join(WORK, "warehouse-changed.pdf")
    for path in (copy, pdf):
        if os.path.exists(path):
            os.remove(path)
    with run(case, fresh_state(), first) as p:
        w = opened_panels(p)
        if not wait_for(lambda: w.get_name() == f"building.tarvik - {PANELS_TITLE}", timeout=3):
            raise RuntimeError(f"the first study opened as {w.get_name()!r}")
        key("ctrl+o")
        through_dialog(p, "Open Study", second)
        refocus_panels(p, w)
        opened = wait_for(lambda: w.get_name() == f"warehouse.tarvik - {PANELS_TITLE}",
                          timeout=3)
        name = text_of(node(w, Role.TEXT, "Point 1 name"))
        type_into(w, "Point 1 length in feet", "200")
        starred = wait_for(lambda: w.get_name() == f"*warehouse.tarvik - {PANELS_TITLE}")
        key("ctrl+shift+s")
        through_dialog(p, "Save Study", copy[: -len(".tarvik")])
        refocus_panels(p, w)
        saved = wait_for(lambda: os.path.exists(copy), timeout=3)
        retitled = wait_for(
            lambda: w.get_name() == f"warehouse-changed.tarvik - {PANELS_TITLE}", timeout=3)
        key("ctrl+o")
        through_dialog(p, "Open Study", copy)
        refocus_panels(p, w)
        length = text_of(node(w, Role.TEXT, "Point 1 length in feet"))
        reopened = w.get_name() == f"warehouse-changed.tarvik - {PANELS_TITLE}"
        do_action(node(w, Role.PUSH_BUTTON, "Export PDF"), "Press")
        through_dialog(p, "Export PDF", pdf[: -len(".pdf")])
        refocus_panels(p, w)
        exported = wait_for(lambda: os.path.exists(pdf), timeout=3)
    study = json.loads(read(copy)) if saved else {}
    point = study.get("panels", {}).get("points", [{}])[0]
    words = (subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
             if exported else "").replace("\u00a0", " ")
    # The posted label: its figure and the nominal system voltage under the point's name.
    labelled = ("Maximum available fault current: 12,077 A" in words
                and "Nominal system voltage: 120/240 V, 1-phase" in words)
    ok = bool(opened and starred and saved and retitled and reopened and exported and labelled
              and name == "Service" and length == "200" and point.get("length_ft") == "200"
              and study.get("format_version") == 2)
    return ok, (f"over building.tarvik opened {'warehouse' if opened else 'nothing'} "
                f"(point 1 {name!r}); changed {'with' if starred else 'without'} a star; saved "
                f"as {os.path.basename(copy) if saved else 'nothing'} (format "
                f"{study.get('format_version')}, point 1 at {point.get('length_ft')!r} ft); "
                f"opened again at {length!r} ft; PDF {'with' if labelled else 'without'} the "
                f"changed label")
