"""Drives the real tarvik window as a user and a screen reader do: real X input through
xdotool (XTEST) and reading through AT-SPI (gi Atspi). Runs under Debian's /usr/bin/python3
inside a session from session-start (DISPLAY and DBUS_SESSION_BUS_ADDRESS set).

There is no window manager in that session: nothing gets the X input focus until it is given
with Program.focus_window(), and keys sent before that are lost."""

import ctypes
import os
import subprocess
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The get_*_iface() calls are deprecated aliases under PyGObject 3.42; they work.
warnings.filterwarnings("ignore", category=DeprecationWarning)

Role = Atspi.Role
State = Atspi.StateType

MAIN_TITLE = "Tarvik"
ABOUT_TITLE = "About Tarvik"

# A call into a hung program fails after this long instead of the library's 25 s.
Atspi.set_timeout(3000, 3000)


def wait_for(predicate, timeout=1.5, every=0.01):
    """Polls predicate until it returns something true; returns that, or None at the timeout.
    An exception from predicate counts as not yet (a node may be going away)."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = predicate()
        except Exception:  # noqa: BLE001 - AT-SPI raises GLib errors for vanished nodes
            value = None
        if value:
            return value
        if time.monotonic() >= end:
            return None
        time.sleep(every)


def holds(predicate, period=0.5, every=0.02):
    """True when predicate stays true for the whole period: for what must not change, or must
    not happen a second time, after an action."""
    end = time.monotonic() + period
    while time.monotonic() < end:
        if not predicate():
            return False
        time.sleep(every)
    return bool(predicate())


def xdo(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True)


def key(*keys):
    """Real key presses (XTEST) to whatever holds the X input focus."""
    xdo("key", "--delay", "30", *keys)


def type_text(text):
    # On stdin: an argument such as "-1.5" would be taken for an xdotool option.
    subprocess.run(["xdotool", "type", "--delay", "20", "--file", "-"], input=text.encode(),
                   check=True, capture_output=True)


def pointer():
    out = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True,
                         text=True, check=True).stdout
    fields = dict(line.split("=", 1) for line in out.split())
    return int(fields["X"]), int(fields["Y"])


def click_at(x, y):
    # "mousemove --sync" waits for the pointer to move, and hangs when it is already there.
    if pointer() != (x, y):
        xdo("mousemove", "--sync", x, y)
    xdo("click", "1")


def wm_delete(window_id):
    """Asks an X window to close, as a window manager's close box does (WM_DELETE_WINDOW)."""
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(Event)]
    display = x.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the X display")
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window_id
    event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.l[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.l[1] = 0  # CurrentTime
    x.XSendEvent(display, window_id, 0, 0, ctypes.byref(event))
    x.XFlush(display)
    x.XCloseDisplay(display)


def clipboard_text():
    """What the clipboard holds now, or None when nobody owns it."""
    r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                       text=True, timeout=3)
    return r.stdout if r.returncode == 0 else None


class RecordedProcess:
    """A child process whose id is kept in pid_file while it runs, so that the calling script
    can end it; closing kills it and forgets the id."""

    def __init__(self, argv, pid_file, **popen):
        self.pid_file = pid_file
        self.proc = subprocess.Popen(argv, **popen)
        with open(pid_file, "w") as f:
            f.write(f"{self.proc.pid}\n")

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        try:
            os.remove(self.pid_file)
        except FileNotFoundError:
            pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class ClipboardOwner(RecordedProcess):
    """Puts text on the clipboard and serves it (xclip in the foreground) until closed or until
    another client takes the clipboard. Its process id is kept in pid_file meanwhile."""

    def __init__(self, text, pid_file):
        super().__init__(["xclip", "-selection", "clipboard", "-quiet"], pid_file,
                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
        self.proc.stdin.write(text.encode())
        self.proc.stdin.close()
        if not wait_for(lambda: clipboard_text() == text, timeout=3):
            self.close()
            raise RuntimeError("could not put text on the clipboard")



class Screen(RecordedProcess):
    """A second X server (Xvfb, no window manager) of its own size, on the session's buses:
    while entered, DISPLAY names it, so that a program started then and xdotool use it. Its
    process id is kept in pid_file while it runs."""

    def __init__(self, width, height, pid_file):
        read, write = os.pipe()
        try:
            super().__init__(["Xvfb", "-displayfd", str(write), "-screen", "0",
                              f"{width}x{height}x24", "-nolisten", "tcp"], pid_file,
                             pass_fds=(write,), stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        finally:
            os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()  # written once it accepts clients
        if not number.isdigit():
            self.close()
            raise RuntimeError("the second Xvfb did not start")
        self.display = f":{number}"
        self._before = None

    def __enter__(self):
        self._before = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = self.display
        return self

    def __exit__(self, *exc):
        if self._before is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = self._before
        self.close()



# ---- reading nodes

def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def has(node, state):
    return node.get_state_set().contains(state)


def text_of(node):
    return node.get_text_iface().get_text(0, -1)


def selection_of(node):
    """(start, end) of the first selection in a text node, or None when nothing is selected."""
    text = node.get_text_iface()
    if text.get_n_selections() == 0:
        return None
    r = text.get_selection(0)
    return (r.start_offset, r.end_offset) if r.end_offset > r.start_offset else None


def extents(node):
    return node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)


def centre(node):
    e = extents(node)
    return e.x + e.width // 2, e.y + e.height // 2


def actions_of(node):
    action = node.get_action_iface()
    if action is None:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def do_action(node, name):
    action = node.get_action_iface()
    names = actions_of(node)
    if name not in names:
        raise LookupError(f"{node.get_role_name()} {node.get_name()!r} has no action {name!r}"
                          f" (has {names})")
    return action.do_action(names.index(name))


def click(node):
    """A real left click at the node's centre."""
    click_at(*centre(node))


def describe(node):
    return f"{node.get_role_name()} {node.get_name()!r}"


# ---- the program

def titled(name, title):
    """Whether a window's name is `title` as a document window shows it: "*" first while its
    study has unsaved changes, its file's name and " - " before it once it has a file."""
    bare = name[1:] if name.startswith("*") else name
    return bare == title or bare.endswith(" - " + title)


class Program(RecordedProcess):
    """One run of the program in the session, found on the accessibility bus by its process id.
    Its process id is kept in PID_FILE while it runs, so that the calling script can end it."""

    def __init__(self, binary, pid_file, shot=None, args=(), env=None, cwd=None):
        """args follow the program's name on its command line; it starts in the folder cwd
        (the driver's when None). env replaces the environment; without it the run gets a
        state folder of its own (XDG_STATE_HOME) under RUN, so that a recovery copy one run
        leaves is neither offered to the next nor left in the user's home."""
        if env is None:
            env = dict(os.environ, XDG_STATE_HOME=tempfile.mkdtemp(
                prefix="state.", dir=os.environ.get("RUN")))
        super().__init__([binary, *args], pid_file, env=env, cwd=cwd,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.shot = shot
        # A fresh session starts its accessibility registry with the first program.
        self.app = wait_for(self._find_app, timeout=30)
        if self.app is None:
            self.close()
            raise RuntimeError("the program did not appear on the accessibility bus")
        # Read every property from the program itself: nothing stale from a cache.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        self._focusable = None
        self._last_focused = 0

    def close(self):
        """Ends the program; while it still runs, the screen is saved to `shot` first."""
        if self.shot and self.proc.poll() is None:
            subprocess.run(["import", "-window", "root", self.shot], capture_output=True,
                           timeout=10)
        super().close()

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            a = desktop.get_child_at_index(i)
            if a is not None and a.get_process_id() == self.proc.pid:
                return a
        return None


    def exited(self, timeout):
        """True once the process has ended within timeout seconds."""
        try:
            self.proc.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    # -- windows

    def window(self, title=MAIN_TITLE, timeout=3.0):
        """The top-level node of the window with that title (see titled()), or None."""
        def find():
            for i in range(self.app.get_child_count()):
                w = self.app.get_child_at_index(i)
                if w is not None and titled(w.get_name(), title) and has(w, State.SHOWING):
                    return w
            return None
        return wait_for(find, timeout=timeout)

    def windows(self, title):
        found = []
        for i in range(self.app.get_child_count()):
            try:
                w = self.app.get_child_at_index(i)
                if w is not None and titled(w.get_name(), title) and has(w, State.SHOWING):
                    found.append(w)
            except Exception:  # noqa: BLE001 - a window closing meanwhile is no longer there
                continue
        return found

    def x_window(self, title=MAIN_TITLE):
        """The X window id of the program's visible window with that title."""
        out = subprocess.run(["xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid",
                              str(self.proc.pid), "--name", f"^{title}$"],
                             capture_output=True, text=True, timeout=5, check=True).stdout
        return int(out.split()[0])

    def focus_window(self, title=MAIN_TITLE):
        """Gives the window the X input focus (no window manager does it) and waits until it
        reports itself active."""
        xdo("windowfocus", "--sync", self.x_window(title))
        w = self.window(title)
        if not wait_for(lambda: has(w, State.ACTIVE), timeout=2):
            raise RuntimeError(f"window {title!r} did not become active")
        return w

    # -- nodes

    def find(self, role, name, title=MAIN_TITLE, timeout=2.0):
        """The first node in that window with the role (one role or a tuple of roles) and name;
        LookupError when there is none."""
        roles = role if isinstance(role, tuple) else (role,)

        def look():
            w = self.window(title, timeout=0)
            if w is None:
                return None
            for n in walk(w):
                if n.get_role() in roles and n.get_name() == name:
                    return n
            return None
        node = wait_for(look, timeout=timeout)
        if node is None:
            raise LookupError(f"no {'/'.join(r.value_nick for r in roles)} {name!r}"
                              f" in {title!r}")
        return node

    def focused(self, title=MAIN_TITLE):
        """The focusable node of that window that has the focus, or None. The nodes are asked
        outwards from the one found last, since Tab mostly moves to a neighbour; when none has
        the focus they are walked afresh once, for rows the window has made since."""
        for fresh in (False, True):
            if fresh or self._focusable is None or self._focusable[0] != title:
                w = self.window(title)
                self._focusable = (title, [n for n in walk(w) if has(n, State.FOCUSABLE)])
                self._last_focused = 0
            nodes = self._focusable[1]
            if not nodes:
                continue
            last = min(self._last_focused, len(nodes) - 1)
            for step in range(len(nodes)):
                i = (last + (step + 1) // 2 * (1 if step % 2 else -1)) % len(nodes)
                if has(nodes[i], State.FOCUSED):
                    self._last_focused = i
                    return nodes[i]
        return None

    def tab_to(self, node, title=MAIN_TITLE, limit=30, at_least=0):
        """Presses Tab (at least at_least times) until node has the focus; False when it
        never gets it."""
        for i in range(limit):
            if i >= at_least and has(node, State.FOCUSED):
                return True
            before = self.focused(title)
            key("Tab")
            wait_for(lambda: self.focused(title) != before, timeout=0.5)
        return has(node, State.FOCUSED)
