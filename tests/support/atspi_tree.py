#!/usr/bin/python3
"""Reads a running program's windows through AT-SPI, as a screen reader does.

    atspi_tree.py PID [SECONDS]

Waits at most SECONDS (default 20) for the program with that process id to
be on the accessibility bus with at least one window showing, then prints
one line per accessible of its showing windows:

    path <TAB> role <TAB> name <TAB> states <TAB> text

path is the accessible's place in the tree ("1.0.4": window 1, its child 0,
that one's child 4); states are the state names, comma-separated; text is
what a field holds, or the chosen entry of a list (empty for the others).
Exits 1 with the reason on standard error when the program never showed up.
Run with Debian's own interpreter: pyatspi is a system package.
"""

import sys
import time

import pyatspi

# The states worth hearing; the others (enabled, sensitive, ...) only make
# the lines long.
STATES = ("focusable", "focused", "checked", "selected", "editable", "showing")


def state_names(accessible):
    held = accessible.getState()
    names = []
    for name in STATES:
        if held.contains(getattr(pyatspi, "STATE_" + name.upper())):
            names.append(name)
    return ",".join(names)


def chosen_rows(accessible):
    """The names of a list's chosen entries: Qt's lists say them through
    their Table interface (selected rows)."""
    try:
        table = accessible.queryTable()
    except NotImplementedError:
        return []
    names = []
    for row in table.getSelectedRows():
        cell = table.getAccessibleAt(row, 0)
        if cell is not None:
            names.append(cell.name)
    return names


def text_of(accessible, role):
    if role in ("text", "entry", "password text"):
        try:
            text = accessible.queryText()
            return text.getText(0, text.characterCount)
        except NotImplementedError:
            return ""
    if role == "list":
        return " | ".join(chosen_rows(accessible))
    if role == "combo box":
        # A drop-down list says its chosen entry as its text (ours do), or
        # through its Selection interface where Qt gives it one (6.5 on),
        # else as the chosen row of its popup list, which Qt 6.4 leaves
        # unchosen while the list is shut.
        try:
            text = accessible.queryText()
            return text.getText(0, text.characterCount)
        except NotImplementedError:
            pass
        try:
            selection = accessible.querySelection()
            return " | ".join(selection.getSelectedChild(i).name for i in range(selection.nSelectedChildren))
        except NotImplementedError:
            pass
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child is not None and child.getRoleName() == "list":
                return " | ".join(chosen_rows(child))
    return ""


def flat(text):
    return text.replace("\t", " ").replace("\n", "\\n")


def walk(accessible, path, out):
    role = accessible.getRoleName()
    out.append("\t".join((path, role, flat(accessible.name or ""), state_names(accessible),
                          flat(text_of(accessible, role)))))
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            walk(child, path + "." + str(index), out)


def find_program(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that left while being asked
            continue
    return None


def showing_windows(app):
    windows = []
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None and window.getState().contains(pyatspi.STATE_SHOWING):
            windows.append((index, window))
    return windows


def main():
    pid = int(sys.argv[1])
    limit = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
    deadline = time.monotonic() + limit
    while True:
        app = find_program(pid)
        windows = showing_windows(app) if app is not None else []
        if windows:
            break
        if time.monotonic() >= deadline:
            print("no showing window of process %d on the accessibility bus" % pid, file=sys.stderr)
            return 1
        time.sleep(0.2)
    out = []
    for index, window in windows:
        walk(window, str(index), out)
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
