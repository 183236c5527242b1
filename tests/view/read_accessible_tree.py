#!/usr/bin/python3
# Prints what a screen reader is told of the running game through AT-SPI: one line a control,
# "ROLE|NAME|shown" or "ROLE|NAME|hidden" (a line break in a name written as \n). Waits up to 20 s
# for the game to appear on the accessibility bus.
import sys
import time

import pyatspi

deadline = time.time() + 20
game = None
while game is None and time.time() < deadline:
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "soramina4":
            game = app
    if game is None:
        time.sleep(0.2)
if game is None:
    print("the game never appeared on the accessibility bus", file=sys.stderr)
    sys.exit(1)


def walk(node):
    state = node.getState()
    shown = state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_VISIBLE)
    name = node.name.replace("\n", "\\n")
    print(node.getRoleName() + "|" + name + "|" + ("shown" if shown else "hidden"))
    for child in node:
        walk(child)


walk(game)
