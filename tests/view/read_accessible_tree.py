#!/usr/bin/python3
# Plays the running game the way a screen reader's user does, through AT-SPI alone, and prints
# what the reader is told. The steps come one a line on stdin:
#
#   tree LABEL          prints "== LABEL", then the tree: one line a node, "ROLE|NAME|shown" or
#                       "ROLE|NAME|hidden" (a line break in a name written as \n)
#   until ROLE|NAME     waits until that node is shown
#   heard LINE          waits until the reader has been told LINE (as printed below)
#   press NAME          does the press action of the shown button of that name
#   press NAME until ROLE|NAME
#                       presses again (each press once the last has had half a second), at
#                       most 40 times, until the node is shown or the button is gone
#
# Every name a label or the window's parts take while the steps run is printed as it comes, as
# "named|ROLE|NAME", and each notification or alert that appears as "appeared|ROLE|NAME": what a
# reader speaks of what it is not focused on. The game
# must appear on the accessibility bus within 20 s, and every wait ends after 20 s with an error.
import sys
import time

import pyatspi
from gi.repository import GLib

context = GLib.MainContext.default()


def pump(seconds):
    end = time.time() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.time() >= end:
            return
        time.sleep(0.02)


def fail(text):
    print(text, file=sys.stderr)
    sys.exit(1)


def flat(text):
    return text.replace("\n", "\\n")


heard = set()


def tell(line):
    heard.add(line)
    print(line, flush=True)


def on_name(event):
    try:
        tell("named|" + event.source.getRoleName() + "|" + flat(event.source.name))
    except Exception:  # a node gone before its event was read
        pass


def on_showing(event):
    try:
        role = event.source.getRoleName()
        if event.detail1 == 1 and role in ("notification", "alert"):
            tell("appeared|" + role + "|" + flat(event.source.name))
    except Exception:
        pass


LISTENERS = ((on_name, "object:property-change:accessible-name"), (on_showing, "object:state-changed:showing"))
for listener, kind in LISTENERS:
    pyatspi.Registry.registerEventListener(listener, kind)

game = None
deadline = time.time() + 20
while game is None and time.time() < deadline:
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "soramina4":
            game = app
    if game is None:
        pump(0.2)
if game is None:
    fail("the game never appeared on the accessibility bus")
# Asked for again now that the game is on the bus: a toolkit hears which events are listened for
# as it joins, and one asked for while it was joining can be missed.
for listener, kind in LISTENERS:
    pyatspi.Registry.deregisterEventListener(listener, kind)
    pyatspi.Registry.registerEventListener(listener, kind)


def shown(node):
    state = node.getState()
    return state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_VISIBLE)


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def line(node):
    return node.getRoleName() + "|" + flat(node.name) + "|" + ("shown" if shown(node) else "hidden")


def find(wanted):
    for node in nodes(game):
        try:
            if node.getRoleName() + "|" + flat(node.name) == wanted and shown(node):
                return node
        except Exception:  # a node gone while the tree was read
            pass
    return None


def wait_for(wanted, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        node = find(wanted)
        if node is not None:
            return node
        pump(0.1)
    return None


def press(name):
    button = find("push button|" + name)
    if button is not None:
        button.queryAction().doAction(0)
    return button is not None


for step in sys.stdin.read().splitlines():
    word, _, rest = step.partition(" ")
    if word == "tree":
        pump(0.1)
        print("== " + rest, flush=True)
        for node in nodes(game):
            print(line(node), flush=True)
    elif word == "until":
        if wait_for(rest) is None:
            fail("never shown: " + rest)
    elif word == "heard":
        end = time.time() + 20
        while rest not in heard and time.time() < end:
            pump(0.05)
        if rest not in heard:
            fail("never heard: " + rest)
    elif word == "press":
        name, _, until = rest.partition(" until ")
        if not until:
            if not press(name):
                fail("no shown button " + name)
            continue
        for _ in range(40):
            # The button may be gone already, under what its last press opened.
            if not press(name) or wait_for(until, 0.5) is not None:
                break
        if wait_for(until) is None:
            fail("never shown after the presses of " + name + ": " + until)
    else:
        fail("unknown step: " + step)
pump(0.3)
