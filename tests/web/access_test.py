#!/usr/bin/env python3
"""The page for a screen reader, read through the DevTools protocol's Accessibility domain as a
reader reads it: the copy beside the canvas names every control the player can point at (the
start panel's buttons, not the map's under it; the map's after コンティニュー; a battle's
techniques, each picture by its words), as buttons; the reader's focus follows the game's
ring; a reader's own press clicks the control; and a message the game has finished typing comes
in the polite live region whole.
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


def click_control(page, name):
    page_test.settle(page)
    where = page.eval(f"window.soramina.where({name!r})")
    page.click(where["x"], where["y"])
    page_test.settle(page)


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
        # The reader follows the ring.
        page_test.press_key(page, "Tab")
        page_test.settle(page)
        ringed = page.eval("(() => { const v = window.soramina.view; return v.focus >= 0 ? v.controls[v.focus].caption : null; })()")
        seen = wait_mirror(page, lambda s: any(f for _, _, f in s), "the reader's focus does not follow the ring")
        focused = [n for _, n, f in seen if f]
        if ringed is None or focused != [ringed]:
            fail(f"the game rings {ringed!r}, the reader is on {focused}")
        # コンティニュー by a click: the map's controls are told, the start panel's are gone.
        click_control(page, "Button39")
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


def main():
    site = sys.argv[1]
    if not os.path.exists(os.path.join(site, "index.html")):
        print(f"skipped: no page in {site} (scripts/web builds it)")
        return page_test.skip_status()
    chromium = cdp.find_chromium()
    if not chromium:
        print("skipped: no Chromium (apt package chromium)")
        return page_test.skip_status()
    server = page_test.Server(site)
    try:
        check(chromium, f"http://127.0.0.1:{server.port}/")
    finally:
        server.stop()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
