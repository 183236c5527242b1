#!/usr/bin/env python3
"""The page in headless Chromium, driven through the DevTools protocol with real mouse and touch
events: the desktop's real-input scenarios, by mouse, by keyboard alone and by a gamepad alone (a
scripted Gamepad API pad), give the headless runner's transcript and recorded input; a tapped
technique is the one used; the save a reload finds, and the export, are the desktop's save after
the same inputs, byte for byte; an imported desktop save continues that hero; and the page loads
with the network cut after the first visit.
  tests/web/page_test.py SITE_DIR NATIVE_PROGRAM GAME_DIR PLAN_KEYS_PROGRAM
Exits 77 (skipped) when there is no page or no Chromium, unless SORA_WEB_REQUIRED is set (as
scripts/test sets it, which builds the page first): then that is a failure."""
import functools
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e")
failures = []


def fail(what):
    failures.append(what)
    print("FAIL " + what, flush=True)


def skip_status():
    """Skipped, or failed where the page must be tested."""
    return 1 if os.environ.get("SORA_WEB_REQUIRED") else 77


# ---- the scenarios, as the desktop's real-input tests make them ----------------------------

def read_script(name):
    return open(os.path.join(SCRIPTS, name), encoding="utf-8").read()


def quick(script):  # messages follow each other without the reading pause
    return script.replace("click Button1\n", "click Button1\nset my.wait 0\n")


def up_to(script, line):
    return script[: script.index(line + "\n")]


def with_moves(script):  # a hand moves to what it clicks (the keys' plans have no clicks)
    out, previous = [], ""
    for line in script.splitlines():
        words = line.split()
        if len(words) >= 2 and words[0] in ("click", "list") and previous != "move " + words[1]:
            out.append("move " + words[1])
        out.append(line)
        if line and not line.startswith("#"):
            previous = line
    return "\n".join(out) + "\n"


def scenarios():
    battle = quick(read_script("first_battle.txt"))
    hover = battle.replace(
        "click w1_b\nmove w1\nclick w1\nclick e1\n",
        "click w1_b\nmove w1\nexpect cur_waza 1\nmove w_box\nexpect cur_waza 0\nmove w1\nclick w1\n"
        "move e1\nexpect transparent.e_state 0\nexpect left.mark 199\nexpect top.mark 4\nmove e_who_box\n"
        "expect left.mark -100\nexpect transparent.e_state 1\nmove e1\nclick e1\n").replace(
        "expect enemy[1].hp 6\n", "expect enemy[1].hp 6\nexpect cur_waza 1\n")
    town = quick(up_to(read_script("walkthrough.txt"), "click sira_b"))
    # The keyboard and the pointer together: Return on the focused technique while the pointer
    # rests on another uses the focused one; Escape in the target panel cancels.
    mixed = (up_to(battle, "click Button27") + "click Button27\n"
             "set my.waza[2].lv 1\nkey Tab\nkey Return\nexpect focused.w1 1\nkey Down\n"
             "expect focused.w2 1\nmove w1\nexpect cur_waza 1\nexpect focused.w2 1\nkey Return\n"
             "expect cur_waza 2\nexpect visible.e_who_box 1\nexpect focused.e1 1\nkey Escape\n"
             "expect visible.e_who_box 0\nexpect visible.battle_box 1\nexpect focused.w1_b 1\n")
    return [("TheFirstBattleWithAStillHand", 1, battle, "still"),
            ("TheFirstBattleWithAMovingHand", 1, battle, "moving"),
            ("ATargetChosenByHover", 1, hover, "moving"),
            ("ShoppingAnItemAndASearch", 4, town, "still"),
            ("ATappedTechniqueIsTheOneUsed", 1, battle, "touch"),
            ("TheFirstBattleByKeysAlone", 1, battle, "keyboard"),
            ("ShoppingAnItemAndASearchByKeysAlone", 4, town, "keyboard"),
            ("AFocusedTechniqueAndEscapeWithThePointerAside", 1, mixed, "still"),
            ("TheFirstBattleByAGamepadAlone", 1, battle, "pad")]


def plan_keys(program, seed, script, work, pad):
    """The same choices by keys alone (a gamepad's keys with pad), worked out on the headless game."""
    path = os.path.join(work, "mouse.txt")
    open(path, "w", encoding="utf-8").write(with_moves(script))
    run = subprocess.run([program, str(seed), path] + (["--pad"] if pad else []), capture_output=True, text=True,
                         env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    if run.returncode != 0:
        raise RuntimeError("no keys make the scenario's choices: " + run.stderr[-400:])
    return run.stdout


# ---- the headless runner ------------------------------------------------------------------

def headless(native, game, seed, script, work):
    path = os.path.join(work, "script.txt")
    open(path, "w", encoding="utf-8").write(with_moves(script) + "close\n")
    save, record = os.path.join(work, "headless.dat"), os.path.join(work, "headless.rec")
    for old in (save, record):
        if os.path.exists(old):
            os.remove(old)
    run = subprocess.run([native, "--headless", "--seed", str(seed), "--game-dir", game, "--save", save,
                          "--record", record, "--script", path], capture_output=True, text=True,
                         env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    recorded = input_lines(open(record, encoding="utf-8").read().splitlines()) if os.path.exists(record) else None
    # The page's player does not close the game: the tab stays (what a closed tab keeps is
    # checked on its own).
    if recorded and recorded[-1] == "close":
        recorded.pop()
    saved = open(save, "rb").read() if os.path.exists(save) else None
    return run.returncode, run.stdout.splitlines(), saved, run.stderr, recorded


def input_lines(recording):
    """The input of a recording: without the idle times, the seed and comments."""
    return [line for line in recording if line and not line.startswith(("#", "wait ", "seed "))]


# ---- the page -------------------------------------------------------------------------------

class Server:
    def __init__(self, site):
        handler = functools.partial(QuietHandler, directory=site)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def settle(page, timeout=60):
    page.wait_for("window.soramina && window.soramina.idle()", timeout, "the game to wait for input")


def open_game(page, url):
    page.call("Page.navigate", url=url)
    page.wait_for("window.soramina && window.soramina.view.controls.length > 0", 60, "the first frame")
    settle(page)


class Hand:
    def __init__(self, page, kind):
        self.page, self.kind, self.at = page, kind, None

    def go(self, x, y):
        self.page.move(x, y)
        self.at = (x, y)

    def click(self, x, y, technique=False):
        if self.kind == "touch" and technique:
            self.page.tap(x, y)
        else:
            self.go(x, y)
            self.page.mouse("mousePressed", x, y, "left", 1)
            if self.kind == "moving":
                # A pixel aside and back, still on the control, as a hand does that is not held still.
                for dx in (1, -1, 0):
                    time.sleep(0.005)
                    self.page.mouse("mouseMoved", x + dx, y, "left")
            self.page.mouse("mouseReleased", x, y, "left", 1)


# The game's keys as the keyboard's: (key, code, key code, text, modifiers).
KEYS = {"Tab": ("Tab", "Tab", 9, "", 0), "BackTab": ("Tab", "Tab", 9, "", 8),
        "Left": ("ArrowLeft", "ArrowLeft", 37, "", 0), "Right": ("ArrowRight", "ArrowRight", 39, "", 0),
        "Up": ("ArrowUp", "ArrowUp", 38, "", 0), "Down": ("ArrowDown", "ArrowDown", 40, "", 0),
        "Home": ("Home", "Home", 36, "", 0), "End": ("End", "End", 35, "", 0),
        "PageUp": ("PageUp", "PageUp", 33, "", 0), "PageDown": ("PageDown", "PageDown", 34, "", 0),
        "Space": (" ", "Space", 32, " ", 0), "Return": ("Enter", "Enter", 13, "\r", 0),
        "Escape": ("Escape", "Escape", 27, "", 0), "Help": ("F1", "F1", 112, "", 0)}
# The game's keys as a standard gamepad's buttons; its first press (Focus) is a direction.
PAD = {"Up": 12, "Down": 13, "Left": 14, "Right": 15, "Space": 0, "Escape": 1, "Help": 9, "Focus": 13}
SCRIPTED_PAD = """(() => {
  const pad = { id: "scripted pad", index: 0, connected: true, mapping: "standard", timestamp: 0,
                axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  window.scriptedPad = pad;
  navigator.getGamepads = () => [pad, null, null, null];
})();"""


def press_key(page, name):
    key, code, number, text, modifiers = KEYS[name]
    page.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", key=key, code=code,
              windowsVirtualKeyCode=number, text=text, modifiers=modifiers)
    page.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, windowsVirtualKeyCode=number,
              modifiers=modifiers)


def frames(page, n=3):
    page.eval("new Promise((done) => { let k = %d; const f = () => (--k ? requestAnimationFrame(f) : done(1));"
              " requestAnimationFrame(f); })" % n)


def press_pad(page, name):
    """A button of the scripted pad held for a few display frames (the page looks each frame), then let go."""
    button = PAD[name]
    page.eval(f"window.scriptedPad.buttons[{button}].pressed = true, window.scriptedPad.buttons[{button}].value = 1")
    frames(page)
    page.eval(f"window.scriptedPad.buttons[{button}].pressed = false, window.scriptedPad.buttons[{button}].value = 0")
    frames(page)


def answer_dialog(page, hand, yes):
    page.wait_for("window.soramina.dialogOpen()", 20, "the question")
    # いいえ has the focus at first, as on the desktop.
    if hand.kind == "keyboard":
        for key in (["Tab", "Space"] if yes else ["Escape"]):
            press_key(page, key)
        return
    if hand.kind == "pad":
        for key in (["Left", "Space"] if yes else ["Escape"]):
            press_pad(page, key)
        return
    label = "はい" if yes else "いいえ"
    box = page.eval("(() => { const b = [...document.querySelectorAll('#dialog-buttons button')]"
                    f".find(b => b.textContent === '{label}'); const r = b.getBoundingClientRect();"
                    " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    hand.click(*box)


def answer_questions(page, hand, answers, number):
    """Each question the input asks is answered by the hand, until the game waits for input again."""
    end = time.time() + 60
    while time.time() < end:
        state = page.eval("window.soramina.dialogOpen() ? 'question' : window.soramina.idle() ? 'idle' : ''")
        if state == "idle":
            return
        if state == "question":
            if not answers:
                raise RuntimeError(f"line {number}: a question came with no answer queued")
            answer_dialog(page, hand, answers.pop(0))
            page.wait_for("!window.soramina.dialogOpen()", 10, "the question to close")
        time.sleep(0.02)


def play(page, script, hand_kind):
    hand = Hand(page, hand_kind)
    answers = []
    for number, line in enumerate(with_moves(script).splitlines(), 1):
        words = line.split()
        if not words or line.startswith("#"):
            continue
        verb = words[0]
        if verb == "answer":
            answers.append(words[1] == "yes")
        elif verb in ("random", "seed", "set", "expect"):
            settle(page)
            why = page.eval(f"window.soramina.command({line!r})")
            if why:
                fail(f"line {number}: {why}")
        elif verb == "wait":
            time.sleep(int(words[1]) / 1000)
            settle(page)
        elif verb == "key":
            settle(page)
            if hand_kind == "pad":
                press_pad(page, words[1])
            else:
                press_key(page, words[1])
            answer_questions(page, hand, answers, number)
        elif verb in ("click", "move", "list"):
            settle(page)
            where = page.eval(f"window.soramina.where({words[1]!r})")
            if not where or not where["visible"]:
                raise RuntimeError(f"line {number}: {words[1]} is not on the page")
            if verb == "move":
                hand.go(where["x"], where["y"])
            elif verb == "list":
                c = page.eval(f"window.soramina.view.controls[window.soramina.control({words[1]!r})].itemHeight")
                y = where["top"] + (1 + int(words[2]) * c + c / 2) * where["scale"]
                hand.click(where["x"], y)
            else:
                hand.click(where["x"], where["y"], technique=re.fullmatch(r"w\d+", words[1]) is not None)
            answer_questions(page, hand, answers, number)
        elif verb == "close":
            break  # the scenario ends with the player leaving: what the page keeps is checked after
        else:
            raise RuntimeError(f"line {number}: the page's test cannot play {verb}")
    settle(page)


def leave_and_come_back(page, url):
    """The player turns to another tab (the page, hidden, saves the hero), closes the game's tab and
    opens the page again."""
    before = page.eval("Array.from(window.soramina.saveBytes() || [])")
    other = page.call("Target.createTarget", url="about:blank")["targetId"]
    end = time.time() + 10
    while time.time() < end and page.eval("Array.from(window.soramina.saveBytes() || [])") == before:
        time.sleep(0.1)
    time.sleep(0.5)  # the storage's own writing
    page.call("Target.closeTarget", targetId=other)
    page.call("Page.navigate", url="about:blank")
    time.sleep(0.5)
    open_game(page, url)


def click_control(page, name):
    """Clicks the middle of the named control once the page has settled, and settles again."""
    settle(page)
    where = page.eval(f"window.soramina.where({name!r})")
    page.click(where["x"], where["y"])
    settle(page)


def on_served_page(site, checks):
    """Serves site and runs each check with Chromium and the page's address. Gives the skipped
    status where there is no page or no Chromium, and None once the checks have run."""
    if not os.path.exists(os.path.join(site, "index.html")):
        print(f"skipped: no page in {site} (scripts/web builds it)")
        return skip_status()
    chromium = cdp.find_chromium()
    if not chromium:
        print("skipped: no Chromium (apt package chromium)")
        return skip_status()
    server = Server(site)
    try:
        for check in checks:
            check(chromium, f"http://127.0.0.1:{server.port}/")
    finally:
        server.stop()
    return None


def main():
    site, native, game, planner = sys.argv[1:5]
    if not os.path.exists(os.path.join(site, "index.html")):
        print(f"skipped: no page in {site} (scripts/web builds it)")
        return skip_status()
    chromium = cdp.find_chromium()
    if not chromium:
        print("skipped: no Chromium (apt package chromium)")
        return skip_status()
    server = Server(site)
    base = f"http://127.0.0.1:{server.port}/"
    work = tempfile.mkdtemp(prefix="soramina-page-")
    try:
        for name, seed, script, hand in scenarios():
            status, expected, desktop_save, errors, expected_input = headless(native, game, seed, script, work)
            if status != 0:
                fail(f"{name}: the scenario does not hold headless: {errors[-400:]}")
                continue
            if hand in ("keyboard", "pad"):
                # The keys must play the mouse's game headless; their input is what the page must get.
                script = plan_keys(planner, seed, script, work, hand == "pad")
                status, by_keys, _, errors, expected_input = headless(native, game, seed, script, work)
                if status != 0 or by_keys != expected:
                    fail(f"{name}: the keys do not play the mouse's game headless: {errors[-400:]}")
                    continue
            browser = cdp.Browser(chromium)
            try:
                page = browser.page()
                page.call("Runtime.enable")
                page.call("Page.enable")
                if hand == "pad":
                    page.call("Page.addScriptToEvaluateOnNewDocument", source=SCRIPTED_PAD)
                url = f"{base}?seed={seed}&record"
                open_game(page, url)
                play(page, script, hand)
                got = page.eval("window.soramina.transcript")
                if got != expected:
                    fail(f"{name}: the page's transcript differs from the headless runner's")
                    for k in range(max(len(got), len(expected))):
                        a = expected[k] if k < len(expected) else "(none)"
                        b = got[k] if k < len(got) else "(none)"
                        if a != b:
                            print(f"  line {k + 1}: headless {a!r}\n  line {k + 1}: page     {b!r}")
                            break
                got_input = input_lines(page.eval("window.soramina.recorded()"))
                if got_input != expected_input:
                    fail(f"{name}: the page's game received other input than the headless runner's")
                    print("  headless: " + " | ".join(expected_input or [])[:1500])
                    print("  page:     " + " | ".join(got_input)[:1500])
                if name == "ShoppingAnItemAndASearch":
                    check_saves(page, url, desktop_save, work, native, game)
                print(f"{name}: {len(got)} transcript lines", flush=True)
            finally:
                browser.close()
        closed_at_once(chromium, base)
        offline(chromium, server, base)
    finally:
        server.stop()
    return 1 if failures else 0


def check_saves(page, url, desktop_save, work, native, game):
    # A reload finds the hero the page left, the desktop's save after the same inputs exactly.
    leave_and_come_back(page, url)
    kept = bytes(page.eval("Array.from(window.soramina.saveBytes() || [])"))
    if kept != desktop_save:
        fail("the save the reload found is not the desktop's save after the same inputs")
        a, b = desktop_save.split(b"\r\n"), kept.split(b"\r\n")
        for k in range(max(len(a), len(b))):
            if (a[k] if k < len(a) else None) != (b[k] if k < len(b) else None):
                print(f"  line {k + 1}: desktop {a[k] if k < len(a) else None!r}, page {b[k] if k < len(b) else None!r}"
                      f" ({len(a)} and {len(b)} lines)")
                break
    # The export button downloads those bytes: the file it hands the browser is read back.
    page.eval("(() => { const make = URL.createObjectURL; window.exported = null;"
              " URL.createObjectURL = (blob) => { window.exported = blob; return make(blob); }; })()")
    box = page.eval("(() => { const r = document.getElementById('export').getBoundingClientRect();"
                    " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    page.click(*box)
    page.wait_for("window.exported !== null", 10, "the export")
    exported = bytes(page.eval("window.exported.arrayBuffer().then(b => Array.from(new Uint8Array(b)))"))
    if exported != desktop_save:
        fail("the export is not the desktop's save byte for byte")
    # A desktop save imported: the walkthrough's cleared hero, continued on the page.
    cleared = os.path.join(work, "cleared.dat")
    run = subprocess.run([native, "--headless", "--game-dir", game, "--save", cleared, "--script",
                          os.path.join(SCRIPTS, "walkthrough.txt")], capture_output=True,
                         env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    if run.returncode != 0:
        fail("the walkthrough did not play headless")
        return
    document = page.call("DOM.getDocument")
    node = page.call("DOM.querySelector", nodeId=document["root"]["nodeId"], selector="#import")
    page.call("DOM.setFileInputFiles", nodeId=node["nodeId"], files=[cleared])
    time.sleep(1.0)
    page.wait_for("window.soramina && window.soramina.view.controls.length > 0", 60, "the page after the import")
    settle(page)
    # The game took it as the hero's save (a file it could not read would have been set aside).
    if bytes(page.eval("Array.from(window.soramina.saveBytes() || [])")) != open(cleared, "rb").read():
        fail("the imported save is not the one the game plays")
    where = page.eval("window.soramina.where('Button39')")  # コンティニュー
    page.click(where["x"], where["y"])
    settle(page)
    why = page.eval("window.soramina.command('expect visible.map_box 1')")
    if why:
        fail("the imported hero does not continue: " + why)


def closed_at_once(chromium, base):
    """The player switches the music off in the help panel (the save's music switch: no safe
    moment saves it) and closes the tab at once: the page opened again has the hero with it."""
    browser = cdp.Browser(chromium)
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        open_game(page, base)
        hand = Hand(page, "still")
        for name in ("Button39", "BitBtn3", "BitBtn9"):  # コンティニュー, ＡVＯＵＴ, OFF
            settle(page)
            where = page.eval(f"window.soramina.where({name!r})")
            hand.click(where["x"], where["y"])
        settle(page)
        why = page.eval("window.soramina.command('expect my.bgm 0')")
        if why:
            fail("the music switch did not take: " + why)
            return
        targets = [t for t in page.call("Target.getTargets")["targetInfos"] if t["type"] == "page"]
        page.call("Target.closeTarget", targetId=targets[0]["targetId"])
        time.sleep(0.5)
        fresh = browser.new_page()
        fresh.call("Runtime.enable")
        fresh.call("Page.enable")
        open_game(fresh, base)
        why = fresh.eval("window.soramina.command('expect my.bgm 0')")
        if why:
            fail("a tab closed right after an action lost it: " + why)
        else:
            print("closed at once: the hero kept the action", flush=True)
    except Exception as e:  # noqa: BLE001
        fail(f"closed at once: {e}")
    finally:
        browser.close()


def offline(chromium, server, base):
    browser = cdp.Browser(chromium)
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        open_game(page, base)
        page.wait_for("navigator.serviceWorker.controller !== null || "
                      "navigator.serviceWorker.ready.then(() => true)", 30, "the service worker")
        time.sleep(1.0)
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
        open_game(page, base)
        print("offline: the page started with the network cut", flush=True)
    except Exception as e:  # noqa: BLE001
        fail(f"offline: {e}")
    finally:
        browser.close()


if __name__ == "__main__":
    sys.exit(main())
