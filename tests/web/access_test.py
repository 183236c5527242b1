#!/usr/bin/env python3
"""The page for a screen reader, read through the DevTools protocol's Accessibility domain as a
reader reads it: the copy beside the canvas names every control the player can point at (the
start panel's buttons, not the map's under it; the map's after コンティニュー; a battle's
techniques, each picture by its words), as buttons; the reader's focus follows the game's
ring; a reader's own press clicks the control; a message the game has finished typing comes
in the polite live region whole; the words on the screen (the status panel, the enemy's name and
Hp, the money) read as text, only those shown. And the choice to soften flashes and shakes, off
at first, is remembered across a reload and reaches the game: no shaken frame in a battle.
  tests/web/access_test.py SITE_DIR
Exits 77 (skipped) when there is no page or no Chromium (unless SORA_WEB_REQUIRED is set)."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import page_test  # noqa: E402

failures = []


def fail(what):
    failures.append(what)
    print("FAIL " + what, flush=True)


def mirror(page):
    """The reader's view of the game's controls: (role, name, focused) under the group the page
    offers for the canvas."""
    nodes = page.call("Accessibility.getFullAXTree")["nodes"]
    by_id = {n["nodeId"]: n for n in nodes}

    def value(n, key):
        return (n.get(key) or {}).get("value")

    group = next((n for n in nodes if value(n, "role") == "group" and value(n, "name") == "ゲームの操作"), None)
    if not group:
        return []
    out = []

    def walk(n):
        for child in n.get("childIds", []):
            c = by_id.get(child)
            if not c or c.get("ignored"):
                continue
            focused = any(p["name"] == "focused" and p["value"]["value"] for p in c.get("properties", []))
            out.append((value(c, "role"), value(c, "name"), focused))
    walk(group)
    return out


def words(page):
    """The lines the reader reads as text under the page's group for the screen's words."""
    nodes = page.call("Accessibility.getFullAXTree")["nodes"]
    by_id = {n["nodeId"]: n for n in nodes}

    def value(n, key):
        return (n.get(key) or {}).get("value")

    group = next((n for n in nodes if value(n, "role") == "group" and value(n, "name") == "画面の文字"), None)
    out = []

    def walk(n):
        for child in n.get("childIds", []):
            c = by_id.get(child)
            if not c:
                continue
            if value(c, "role") == "StaticText" and not c.get("ignored"):
                out.append(value(c, "name"))
            walk(c)
    if group:
        walk(group)
    return out


def wait_words(page, test, what, timeout=10):
    end = time.time() + timeout
    seen = []
    while time.time() < end:
        seen = words(page)
        if test(seen):
            return seen
        time.sleep(0.1)
    fail(f"{what}: the reader reads {seen}")
    return seen


def expected(script, field):
    """The last value the scenario expects of a field: what the screen shows at its end."""
    found = [line.split(" ", 2)[2] for line in script.splitlines() if line.startswith(f"expect {field} ")]
    return found[-1]


def wait_mirror(page, test, what, timeout=10):
    end = time.time() + timeout
    seen = []
    while time.time() < end:
        seen = mirror(page)
        if test(seen):
            return seen
        time.sleep(0.1)
    fail(f"{what}: the reader is offered {[(r, n) for r, n, _ in seen]}")
    return seen


def names(seen):
    return [n for _, n, _ in seen]


def check(chromium, base):
    browser = cdp.Browser(chromium)
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        page.call("Accessibility.enable")
        page_test.open_game(page, base + "?seed=1")
        start = wait_mirror(page, lambda s: "コンティニュー" in names(s), "the start panel is not told")
        for told in ("コンティニュー", "初期化して最初からプレイ", "オープニング"):
            if told not in names(start):
                fail(f"the start panel's {told} is not told")
        for hidden in ("ペット", "アイテム", "ショップ"):  # the map's, under the start panel
            if hidden in names(start):
                fail(f"the map's {hidden} is told on the start panel")
        if any(role != "button" for role, _, _ in start):
            fail(f"the start panel's controls are not all buttons: {start}")
        # The map's status panel lies under the start panel: not read.
        told_words = words(page)
        if any(w.startswith("寿命：") or w.endswith("円") for w in told_words):
            fail(f"the status panel under the start panel is read: {told_words}")
        if page.eval("document.getElementById('soft-effects').checked"):
            fail("flashes and shakes are softened before the player chose it")
        # The reader follows the ring.
        page_test.press_key(page, "Tab")
        page_test.settle(page)
        ringed = page.eval("(() => { const v = window.soramina.view; return v.focus >= 0 ? v.controls[v.focus].caption : null; })()")
        seen = wait_mirror(page, lambda s: any(f for _, _, f in s), "the reader's focus does not follow the ring")
        focused = [n for _, n, f in seen if f]
        if ringed is None or focused != [ringed]:
            fail(f"the game rings {ringed!r}, the reader is on {focused}")
        # コンティニュー by a click: the map's controls are told, the start panel's are gone.
        page_test.click_control(page, "Button39")
        on_map = wait_mirror(page, lambda s: "ショップ" in names(s), "the map is not told")
        if "コンティニュー" in names(on_map):
            fail("the start panel's コンティニュー is still told on the map")
        # A reader's press: the copy of わがや pressed as a reader presses it opens the home.
        page.eval("[...document.querySelectorAll('#mirror button')].find((b) => b.getAttribute('aria-label') === 'わがや').click()")
        page_test.settle(page)
        why = page.eval("window.soramina.command('expect visible.my_box 1')")
        if why:
            fail("a reader's press does not click the control: " + why)
        print("the reader: the start panel, the ring, the map, a press", flush=True)
    finally:
        browser.close()
    # A battle: its techniques and the enemy's picture, and the arrival told whole.
    browser = cdp.Browser(chromium)
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        page.call("Accessibility.enable")
        page_test.open_game(page, base + "?seed=1")
        page.eval("(() => { const region = document.getElementById('said'); window.told = [];"
                  " new MutationObserver(() => { if (region.textContent) told.push(region.textContent); })"
                  ".observe(region, { childList: true, subtree: true, characterData: true }); })()")
        script = page_test.quick(page_test.up_to(page_test.read_script("first_battle.txt"), "click w1"))
        page_test.play(page, script, "still")
        battle = wait_mirror(page, lambda s: "でこぴん" in names(s), "a battle's techniques are not told")
        # The enemy's panel and the status panel read as text, as the scenario has them now.
        played = page_test.up_to(page_test.read_script("first_battle.txt"), "click w1")
        enemy = expected(played, "caption.e_state").split("\\r")
        shown = [f"{expected(played, 'my.money')}円", f"寿命：{expected(played, 'my.life')}"] + enemy
        seen_words = wait_words(page, lambda w: all(line in w for line in shown), "the screen's words are not read")
        typing = [w for w in seen_words if "現れた" in w]
        if typing:
            fail(f"the message window is read as text besides the live region: {typing}")
        if "絵" in names(battle) and "場面の絵" not in names(battle):
            fail(f"a picture is told without its words: {battle}")
        told = page.eval("window.told")
        # Each told whole, as the game said it: the transcript's messages, one by one.
        said = [line[4:].replace("\\r", "\n") for line in page.eval("window.soramina.transcript")
                if line.startswith("say ")]
        if not any("ピッコが現れた" in t for t in told):
            fail(f"the enemy's arrival is not told in the live region: {told}")
        if told != said:
            fail(f"the live region told {told}, the game said {said}")
        live = page.eval("document.getElementById('said').getAttribute('aria-live')")
        if live != "polite":
            fail(f"the message region is not polite: {live!r}")
        print("the reader: a battle and its arrival", flush=True)
    finally:
        browser.close()


SHAKEN = """(() => { const v = window.soramina.view, apply = v.apply.bind(v); window.shaken = 0;
  v.apply = (frame, module) => { if (frame.shakeX || frame.shakeY) window.shaken++; return apply(frame, module); }; })()"""


def click_box(page):
    page.eval("document.getElementById('soft-effects').scrollIntoView()")
    box = page.eval("(() => { const r = document.getElementById('soft-effects').getBoundingClientRect();"
                    " return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()")
    page.click(box["x"], box["y"])


def shaken_in_battle(page, url, clicked=False):
    """The first battle's first exchange (the enemy's flick shakes the window), with the box
    clicked first when asked: how many frames the game published shaken, and whether the box
    shows the choice softened."""
    page_test.open_game(page, url)
    if clicked:
        click_box(page)
    page.eval(SHAKEN)
    battle = page_test.up_to(page_test.read_script("first_battle.txt"), "expect enemy[1].hp 6")
    page_test.play(page, page_test.quick(battle), "still")
    return page.eval("window.shaken"), page.eval("document.getElementById('soft-effects').checked")


def soft_effects(chromium, base):
    browser = cdp.Browser(chromium)
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        # Chosen in the address, then a visit without it: still softened, and the game shakes nothing.
        page_test.open_game(page, base + "?seed=1&soft-effects=on")
        shaken, ticked = shaken_in_battle(page, base + "?seed=1")
        if not ticked or shaken:
            fail(f"softened by the address, after a reload: the box ticked {ticked}, {shaken} shaken frames")
        # The player clears the box by a click while the game runs: it shakes at once, and the
        # next visit remembers the box cleared.
        shaken, ticked = shaken_in_battle(page, base + "?seed=1", clicked=True)
        if ticked or not shaken:
            fail(f"cleared by a click while playing: the box ticked {ticked}, {shaken} shaken frames")
        shaken, ticked = shaken_in_battle(page, base + "?seed=1")
        if ticked or not shaken:
            fail(f"cleared by a click, after a reload: the box ticked {ticked}, {shaken} shaken frames")
        print("the soft effects: chosen, remembered, reaching the game", flush=True)
    finally:
        browser.close()


def main():
    skipped = page_test.on_served_page(sys.argv[1], [check, soft_effects])
    if skipped is not None:
        return skipped
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
