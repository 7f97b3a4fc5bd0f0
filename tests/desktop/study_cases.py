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
# The program's folder in a state folder, where each run keeps its recovery copy
# (recovery-XXXXXX.tarvik) beside the lock it holds while it lives.
RECOVERY = "tarvik"
# The project of another site's study that a save must not replace unasked.
OTHER_SITE = "OTHER SITE, MONTHS OF WORK"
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


def run(case, state, *args, cwd=None, pid_file=PROGRAM_PID):
    """A fresh program with its own state folder and home, started with args in the folder
    cwd (the driver's when None). A second program running beside the first keeps its
    process id in a pid file of its own."""
    shot = os.path.join(SHOTS, f"{case}.png") if SHOTS else None
    return Program(BINARY, pid_file, shot, args=args, env=environment(state), cwd=cwd)


def copies(state):
    """The recovery copies kept in the state folder `state`: {file name: text}."""
    folder = os.path.join(state, RECOVERY)
    try:
        names = sorted(n for n in os.listdir(folder)
                       if n.startswith("recovery") and n.endswith(".tarvik"))
    except FileNotFoundError:
        return {}
    return {n: read(os.path.join(folder, n)) for n in names}


def one_copy(state):
    """The text of the only recovery copy in `state`, else None."""
    kept = copies(state)
    return next(iter(kept.values())) if len(kept) == 1 else None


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

def file_dialog(p, title):
    """The file dialog titled title, which the keys just pressed opened, once it has the
    keyboard; and its name box, which has the focus."""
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
    return dialog, edit


def through_dialog(p, title, path_typed):
    """The file dialog titled title, which the keys just pressed opened: the path typed into
    its box and Return. Returns what was seen of the dialog."""
    dialog, edit = file_dialog(p, title)
    seen = f"dialog {dialog.get_role_name()} {title!r}, focus in {edit.get_name()!r}, " \
        f"starting with {text_of(edit)!r}"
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
    with run(case, CRASH_STATE, saved_file()) as p:
        w = opened_panels(p)
        if not wait_for(lambda: w.get_name() == SAVED_TITLE, timeout=3):
            raise RuntimeError(f"the study opened under the title {w.get_name()!r}")
        type_into(w, "Point 2 length in feet", SECOND_LENGTH)
        # The change settles over the program's ticks; the copy follows.
        kept = wait_for(lambda: one_copy(CRASH_STATE), timeout=6)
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
    if not copies(CRASH_STATE):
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
    state = os.path.join(HOME, ".local", "state")
    shutil.rmtree(os.path.join(state, RECOVERY), ignore_errors=True)
    copy = os.path.join(state, RECOVERY)
    before = read(saved_file())
    with run(case, None, saved_file()) as p:
        w = opened_panels(p)
        type_into(w, "Point 2 length in feet", SECOND_LENGTH)
        if not wait_for(lambda: copies(state), timeout=6):
            return False, f"no recovery copy in {copy} after the change"
        asked, pressed = closed_with_discard(p)
        if not pressed:
            return False, asked
        ended = p.exited(5)
        gone = wait_for(lambda: not copies(state), timeout=2)
        same = read(saved_file()) == before
        return ended and bool(gone) and same, \
            (f"{asked}; Discard by Tab and Space: program "
             f"{'ended, status ' + str(p.proc.returncode) if ended else 'still running'}, "
             f"copy {'gone' if gone else 'left'}, file {'unchanged' if same else 'changed'}")


def press_by_tab(box, caption):
    """Tabs from the button the box focused first to the one named caption and presses it with
    Space; False when Tab never reaches it."""
    button = next((b for b in buttons_of(box) if b.get_name().replace("&", "") == caption),
                  None)
    if button is None:
        return False
    for _ in range(len(buttons_of(box)) + 1):
        if has(button, State.FOCUSED):
            break
        key("Tab")
        wait_for(lambda: has(button, State.FOCUSED), timeout=0.3)
    if not has(button, State.FOCUSED):
        return False
    key("space")
    return True


def closed_with_discard(p):
    """The main window closed by the window manager, its question about unsaved changes
    answered Discard by Tab and Space. Returns (what was asked, whether Discard was pressed)."""
    wm_delete(p.x_window())
    box, itself = question(p, "Save them before closing?")
    asked = f"{box.get_role_name()} {box.get_name()!r} with {captions(box)}" + \
        ("" if itself else ", given the keyboard")
    if not press_by_tab(box, "Discard"):
        return f"{asked}: Discard not reached by Tab", False
    return asked, True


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


# ---- two programs at once with one state folder

SECOND_PID = os.path.join(RUN, "program-2.pid")
EAST, WEST = "east.tarvik", "west.tarvik"


def two_runs_folder(name):
    """A folder of studies for a case of two runs, made anew: east.tarvik in its own folder
    (opened by its name, the program started there), west.tarvik beside it, and a folder
    holding neither to start a later run in. Returns (east's folder, west's path, the other
    folder)."""
    base = os.path.join(WORK, name)
    shutil.rmtree(base, ignore_errors=True)
    east, other = os.path.join(base, "east"), os.path.join(base, "elsewhere")
    os.makedirs(east)
    os.makedirs(other)
    files = os.path.join(os.path.dirname(__file__), "..", "study-files")
    shutil.copy(os.path.join(files, "warehouse.tarvik"), os.path.join(east, EAST))
    shutil.copy(os.path.join(files, "building.tarvik"), os.path.join(base, WEST))
    return east, os.path.join(base, WEST), other


def changed(p, file_name, length):
    """The panels window of a run that opened file_name, once titled so; the first point's
    length typed. Returns the window."""
    w = opened_panels(p)
    if not wait_for(lambda: w.get_name() == f"{file_name} - {PANELS_TITLE}", timeout=3):
        raise RuntimeError(f"{file_name} opened under the title {w.get_name()!r}")
    type_into(w, "Point 1 length in feet", length)
    return w


def box_text(box, words):
    """The text of the box's node (its name or its text) that holds words; "" when none."""
    for n in walk(box):
        for text in (n.get_name() or "", _text(n) if n.get_role() == Role.LABEL else ""):
            if words in text:
                return text
    return ""


def no_box(p):
    """No message box or dialog of the program shows."""
    for i in range(p.app.get_child_count()):
        w = p.app.get_child_at_index(i)
        if w is not None and has(w, State.SHOWING) and \
                w.get_role() in (Role.ALERT, Role.DIALOG):
            return False
    return True


def asks_nothing(p, period=1.5):
    """No message box of the program shows for the period, once one just answered has
    closed."""
    wait_for(lambda: no_box(p), timeout=2)
    return holds(lambda: no_box(p), period=period)


def panels_active_again(p, w):
    """refocus_panels once the box just answered has gone, tried again while its closing
    still moves the focus."""
    wait_for(lambda: no_box(p), timeout=3)
    for _ in range(4):
        try:
            refocus_panels(p, w)
            if holds(lambda: has(w, State.ACTIVE), period=0.3):
                return
        except RuntimeError:
            continue
    refocus_panels(p, w)


def new_copy(state, before, timeout=6):
    """The name of the copy that appears in `state` beside those named in before."""
    return wait_for(lambda: next((n for n in copies(state) if n not in before), None),
                    timeout=timeout)


def clean_exit_keeps_the_killed_runs_copy(case):
    """9: two programs share one state folder. A opens east.tarvik by its name from its
    folder and changes it; B, started meanwhile with west.tarvik, is asked nothing, changes
    it, and is closed with Discard: A's copy stays. A is killed with -9: its copy stays. A
    third program started in another folder asks about A's copy alone, naming east.tarvik by
    its whole path; Return restores it, Ctrl+S writes it back to east.tarvik in its folder,
    and nothing in the folder the third was started in."""
    east, west, other = two_runs_folder("two-runs-exit")
    state = fresh_state()
    east_path = os.path.join(east, EAST)
    seen = []
    with run(case, state, EAST, cwd=east) as a:
        changed(a, EAST, "210")
        a_copy = new_copy(state, ())
        if a_copy is None:
            return False, "A kept no copy after its change"
        with run(case, state, west, pid_file=SECOND_PID) as b:
            w = opened_panels(b)
            quiet = asks_nothing(b)
            changed(b, WEST, "220")
            b_copy = new_copy(state, (a_copy,))
            if b_copy is None:
                return False, "B kept no copy after its change"
            seen.append(f"B asked {'nothing' if quiet else 'something'} at its start, kept "
                        f"{len(copies(state))} copies with A's")
            asked, pressed = closed_with_discard(b)
            if not pressed:
                return False, asked
            ended = b.exited(5)
            gone = wait_for(lambda: b_copy not in copies(state), timeout=2)
        kept = copies(state)
        a_kept = a_copy in kept and ("210" in (kept[a_copy] or ""))
        seen.append(f"B closed with Discard: {'ended' if ended else 'still running'}, its copy "
                    f"{'gone' if gone else 'left'}, A's {'kept' if a_kept else 'lost'}")
        a.proc.kill()
        a.exited(5)
    after_kill = a_copy in copies(state)
    seen.append(f"A killed: its copy {'kept' if after_kill else 'lost'}")
    with run(case, state, cwd=other) as c:
        box, _ = question(c, "Restore the copy kept at")
        text = box_text(box, "Restore the copy")
        names_east = f'"{east_path}"' in text
        key("Return")
        w = opened_panels(c)
        titled = wait_for(lambda: w.get_name() == f"*{EAST} - {PANELS_TITLE}", timeout=3)
        restored = w.get_name()
        only_once = asks_nothing(c, period=1.0)
        key("ctrl+s")
        saved = wait_for(lambda: points(read(east_path))[:1] and
                         points(read(east_path))[0][1] == "210", timeout=3)
        clean = wait_for(lambda: w.get_name() == f"{EAST} - {PANELS_TITLE}", timeout=3)
        stray = os.listdir(other)
        seen.append(f"C asked {text!r}; restored as {restored!r}; Ctrl+S wrote "
                    f"{'east.tarvik in its folder' if saved else 'nothing to east.tarvik'}, "
                    f"left {stray} where C started")
        wm_delete(c.x_window())
        c_ended = c.exited(5)
    left = copies(state)
    seen.append(f"C closed: {'ended' if c_ended else 'still running'}, copies left {list(left)}")
    ok = bool(quiet and ended and gone and a_kept and after_kill and names_east and titled
              and only_once and saved and clean and not stray and c_ended and not left)
    return ok, "; ".join(seen)


def discard_at_start_keeps_a_running_copy(case):
    """10: two programs share one state folder. A opens west.tarvik and changes it; K opens
    east.tarvik, changes it and is killed with -9. A third program, started while A runs, asks
    about K's copy alone (east.tarvik), not A's; Discard drops K's copy and A's stays, whole.
    A is then closed with Discard, and no copy is left."""
    east, west, _ = two_runs_folder("two-runs-discard")
    state = fresh_state()
    seen = []
    with run(case, state, west) as a:
        changed(a, WEST, "230")
        a_copy = new_copy(state, ())
        if a_copy is None:
            return False, "A kept no copy after its change"
        with run(case, state, os.path.join(east, EAST), pid_file=SECOND_PID) as k:
            changed(k, EAST, "240")
            k_copy = new_copy(state, (a_copy,))
            if k_copy is None:
                return False, "K kept no copy after its change"
            k.proc.kill()
            k.exited(5)
        with run(case, state, pid_file=SECOND_PID) as c:
            box, _ = question(c, "Restore the copy kept at")
            text = box_text(box, "Restore the copy")
            about_k = EAST in text and WEST not in text
            pressed = press_by_tab(box, "Discard")
            once = asks_nothing(c, period=1.0)
            kept = copies(state)
            k_gone = wait_for(lambda: k_copy not in copies(state), timeout=2)
            a_kept = a_copy in kept and "230" in (kept[a_copy] or "")
            seen.append(f"C asked {text!r}; Discard {'pressed' if pressed else 'not reached'}: "
                        f"K's copy {'gone' if k_gone else 'left'}, A's "
                        f"{'kept' if a_kept else 'lost'}, asked "
                        f"{'once' if once else 'again'}")
            wm_delete(c.x_window())
            c_ended = c.exited(5)
        asked, closed = closed_with_discard(a)
        a_ended = closed and a.exited(5)
    left = copies(state)
    seen.append(f"A closed with Discard: {'ended' if a_ended else 'still running'}; copies left "
                f"{list(left)}")
    ok = bool(about_k and pressed and once and k_gone and a_kept and c_ended and a_ended
              and not left)
    return ok, "; ".join(seen)


def open_elsewhere_asks(case):
    """11: a study open in one program, opened by a second from the command line: the second
    asks whether to open it anyway, Cancel the default; Return keeps its window without the
    study, and Ctrl+O of the same file then "Open anyway" by Tab and Space opens it."""
    _, west, _ = two_runs_folder("two-runs-open")
    state = fresh_state()
    with run(case, state, west) as a:
        opened_panels(a)
        with run(case, state, west, pid_file=SECOND_PID) as b:
            box, _ = question(b, "is already open in another run of Tarvik")
            buttons = captions(box)
            key("Return")
            # The box bears the panels window's title: it is looked for once the box is gone.
            wait_for(lambda: no_box(b), timeout=3)
            w = panels_window(b, timeout=5)
            if w is None:
                raise RuntimeError("the second program's panels window did not open")
            panels_active_again(b, w)
            kept_out = holds(lambda: w.get_name() == PANELS_TITLE, period=0.5)
            key("ctrl+o")
            through_dialog(b, "Open Study", west)
            box, _ = question(b, "is already open in another run of Tarvik")
            pressed = press_by_tab(box, "Open anyway")
            panels_active_again(b, w)
            opened = wait_for(lambda: w.get_name() == f"{WEST} - {PANELS_TITLE}", timeout=3)
            title = w.get_name()
    ok = bool(sorted(buttons) == ["*Cancel", "Open anyway"] and kept_out and pressed and opened)
    return ok, (f"asked with {buttons}; Return left the window {'empty' if kept_out else 'open'}"
                f"; Open anyway {'pressed' if pressed else 'not reached'}: title "
                f"{title!r}")


def recovery_off_told_once(case):
    """12: a state folder that cannot be made (XDG_STATE_HOME names a file): the first change
    of a study opened from its file is followed by one message, "Crash recovery is off", and
    Return closes it; a second change says nothing more; closing asks about the changes as
    ever."""
    _, west, _ = two_runs_folder("recovery-off")
    blocker = os.path.join(WORK, "recovery-off", "not-a-folder")
    with open(blocker, "w") as f:
        f.write("a file where the state folder would be\n")
    with run(case, blocker, west) as p:
        w = changed(p, WEST, "250")
        box, _ = question(p, "Crash recovery is off", timeout=6)
        told = box_text(box, "Crash recovery is off")
        key("Return")
        panels_active_again(p, w)
        type_into(w, "Point 1 length in feet", "260")
        quiet = asks_nothing(p, period=2.5)
        asked, pressed = closed_with_discard(p)
        ended = pressed and p.exited(5)
    ok = bool(told and quiet and ended)
    return ok, (f"told {told!r}; after a second change "
                f"{'nothing more' if quiet else 'told again'}; {asked}; "
                f"{'ended' if ended else 'still running'}")
def showing(node):
    try:
        return has(node, State.SHOWING)
    except Exception:  # noqa: BLE001 - a box gone is no longer on the bus
        return False


def answered(p, w, box, button=None):
    """Presses the box's button of that caption (Return, its default, when None); waits until
    the box has gone and gives the panels window the keyboard again. Returns the caption."""
    if button is None:
        key("Return")
    else:
        found = next((b for b in buttons_of(box) if b.get_name().replace("&", "") == button),
                     None)
        if found is None:
            raise RuntimeError(f"the box has no {button!r}: {captions(box)}")
        do_action(found, "Press")
    if not wait_for(lambda: not showing(box), timeout=3):
        raise RuntimeError("the box stayed open")
    refocus_panels(p, w)
    return button or "Return"


def typed_without_ending(case):
    """9: a new study saved with Ctrl+S, `north` typed into Qt's file dialog (which starts with
    the new study's name) in a folder holding north.tarvik, another site's study: the program
    asks before replacing north.tarvik; Return (Cancel) leaves that file byte for byte and the
    study unsaved; saved again the same way, Replace writes the study over it."""
    folder = _folder("other-site")
    target = os.path.join(folder, "north.tarvik")
    files = os.path.join(os.path.dirname(__file__), "..", "study-files")
    with open(os.path.join(files, "warehouse.tarvik"), encoding="utf-8") as f:
        other = f.read().replace('"Warehouse 4"', json.dumps(OTHER_SITE))
    with open(target, "w", encoding="utf-8") as f:
        f.write(other)
    with open(target, "rb") as f:
        before = f.read()
    typed = target[: -len(".tarvik")]
    with run(case, fresh_state()) as p:
        main = p.focus_window()
        power = node(main, Role.TEXT, "Power in VA")
        if not wait_for(lambda: text_of(power) != "", timeout=5):
            raise RuntimeError("the first tick never wrote the power")
        key("ctrl+shift+f")
        w = opened_panels(p)
        type_into(w, "Point 1 name", NAME)
        seen = save_through_dialog(p, typed)
        box, _ = question(p, "Replace it?")
        asked = f"asked {_text_in(box)!r} with {captions(box)}"
        # Enter keeps the file: Cancel is the default.
        cancel_first = "*Cancel" in captions(box)
        answered(p, w, box)
        with open(target, "rb") as f:
            kept = f.read() == before
        unsaved = w.get_name() == "*" + PANELS_TITLE
        save_through_dialog(p, typed)
        box, _ = question(p, "Replace it?")
        answered(p, w, box, "Replace")
        replaced = wait_for(lambda: [n for n, _ in points(read(target))][:1] == [NAME],
                            timeout=3)
        titled = wait_for(lambda: w.get_name() == f"north.tarvik - {PANELS_TITLE}", timeout=3)
    ok = bool("starting with 'study.tarvik'" in seen and cancel_first and kept and unsaved and replaced and titled)
    return ok, (f"{seen}; {asked}; after Return the file {'whole' if kept else 'CHANGED'}, "
                f"title {'unsaved' if unsaved else 'not unsaved'}; after Replace the file "
                f"{'holds' if replaced else 'lacks'} {NAME!r}, title "
                f"{'names it' if titled else w.get_name()!r}")


def changed_on_disk(case):
    """10: a study opened from the command line and changed; its file then rewritten by
    another program: Ctrl+S asks (Overwrite, Save As, Cancel) and Escape cancels, the other
    program's file left whole and the study still unsaved; Ctrl+S again and Overwrite writes
    the study over it."""
    need_saved(case)
    path = os.path.join(_folder("changed"), FILE_NAME)
    shutil.copyfile(saved_file(), path)
    with run(case, fresh_state(), path) as p:
        w = opened_panels(p)
        if not wait_for(lambda: w.get_name() == SAVED_TITLE, timeout=3):
            raise RuntimeError(f"the study opened under the title {w.get_name()!r}")
        type_into(w, "Point 2 length in feet", SECOND_LENGTH)
        if not wait_for(lambda: w.get_name() == "*" + SAVED_TITLE, timeout=3):
            raise RuntimeError(f"the change left the title {w.get_name()!r}")
        # Another program writes the file in place, as an editor without a rename does.
        theirs = read(path).replace(NAME, "Changed elsewhere")
        with open(path, "w", encoding="utf-8") as f:
            f.write(theirs)
        key("ctrl+s")
        box, _ = question(p, "was changed by another program")
        asked = f"asked {_text_in(box)!r} with {captions(box)}"
        buttons = sorted(c.lstrip("*").replace("&", "") for c in captions(box))
        key("Escape")
        if not wait_for(lambda: not showing(box), timeout=3):
            raise RuntimeError("Escape left the box open")
        refocus_panels(p, w)
        kept = read(path) == theirs
        unsaved = w.get_name() == "*" + SAVED_TITLE
        key("ctrl+s")
        box, _ = question(p, "was changed by another program")
        answered(p, w, box, "Overwrite")
        written = wait_for(lambda: points(read(path))[:2] == [(NAME, LENGTH),
                                                             ("Point 2", SECOND_LENGTH)],
                           timeout=3)
        titled = wait_for(lambda: w.get_name() == SAVED_TITLE, timeout=3)
    ok = bool(buttons == ["Cancel", "Overwrite", "Save As..."] and kept and unsaved and written
              and titled)
    return ok, (f"{asked}; after Escape the file {'whole' if kept else 'CHANGED'}, title "
                f"{'unsaved' if unsaved else 'not unsaved'}; after Overwrite the file "
                f"{'holds' if written else 'lacks'} the change, title "
                f"{'names it' if titled else w.get_name()!r}")


def _text_in(box):
    """The text of the box's label that asks."""
    texts = [_text(n) or (n.get_name() or "") for n in walk(box) if n.get_role() == Role.LABEL]
    return next((t for t in texts if "?" in t), "")
