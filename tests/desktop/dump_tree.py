#!/usr/bin/python3
"""Prints the accessibility tree of a fresh program: role, name, text, states, screen
extents, actions and relations of every node; with --about, of its About window too.
Run as `scripts/desktop-check --dump [--about]`."""

import os
import sys

from drive import ABOUT_TITLE, Program, State, actions_of, click, extents, walk

STATES = (State.ACTIVE, State.FOCUSABLE, State.FOCUSED, State.CHECKED, State.EDITABLE,
          State.SHOWING, State.VISIBLE, State.ENABLED)


def describe(node):
    out = f"{node.get_role_name()} {node.get_name()!r}"
    text = node.get_text_iface()
    if text is not None:
        out += f" text={text.get_text(0, -1)!r}"
    value = node.get_value_iface()
    if value is not None:
        out += f" value={value.get_current_value()}"
    states = node.get_state_set()
    out += " [" + " ".join(s.value_nick for s in STATES if states.contains(s)) + "]"
    if node.get_component_iface() is not None:
        e = extents(node)
        out += f" ({e.x},{e.y} {e.width}x{e.height})"
    if actions_of(node):
        out += f" actions={actions_of(node)}"
    for rel in node.get_relation_set():
        targets = [rel.get_target(i).get_name() for i in range(rel.get_n_targets())]
        out += f" {rel.get_relation_type().value_nick}->{targets}"
    return out


def dump(node, depth=0):
    print("  " * depth + describe(node))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            dump(child, depth + 1)


def main(args):
    with Program(os.environ["TARVIK_BIN"], os.path.join(os.environ["RUN"], "program.pid")) as p:
        p.focus_window()
        if "--about" in args:
            for n in walk(p.window()):
                if n.get_name() == "About" and "Press" in actions_of(n):
                    click(n)
            p.window(ABOUT_TITLE)
        dump(p.app)


if __name__ == "__main__":
    main(sys.argv[1:])
