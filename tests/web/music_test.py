#!/usr/bin/env python3
"""The page's music. Each recording scripts/web made loops where the desktop's player loops the
piece (its period the score's length, give or take FluidSynth's 64-sample step) and without a seam
(the jump back no larger than the recording's own steps). In headless Chromium, with real clicks:
nothing sounds before the first click, from which the piece the game asks for plays, looping at its
loop points and reaching the speakers; the mute button silences it and brings it back; the help
panel's OFF stops it; and where the browser gives no audio at all the game plays on silently.
  tests/web/music_test.py SITE_DIR
Exits 77 (skipped) when there is no page or no Chromium."""
import array
import json
import os
import struct
import subprocess
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import page_test  # noqa: E402

failures = []


def fail(what):
    failures.append(what)
    print("FAIL " + what, flush=True)


def score_seconds(path):
    """The length of a standard MIDI file to its last end of track, through its tempo changes."""
    b = open(path, "rb").read()
    _, tracks, division = struct.unpack(">HHH", b[8:14])
    at, tempos, end_tick = 14, [], 0
    for _ in range(tracks):
        size = struct.unpack(">I", b[at + 4:at + 8])[0]
        j, end, tick, status = at + 8, at + 8 + size, 0, 0
        while j < end:
            delta = 0
            while True:
                c = b[j]
                j += 1
                delta = delta << 7 | (c & 0x7F)
                if c < 0x80:
                    break
            tick += delta
            if b[j] == 0xFF:
                kind, n, j = b[j + 1], b[j + 2], j + 3
                if kind == 0x51:
                    tempos.append((tick, int.from_bytes(b[j:j + 3], "big")))
                if kind == 0x2F:
                    end_tick = max(end_tick, tick)
                j += n
            elif b[j] in (0xF0, 0xF7):
                n, j = b[j + 1], j + 2
                j += n
            else:
                if b[j] & 0x80:
                    status, j = b[j], j + 1
                j += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
        at = end
    seconds, last_tick, tempo = 0.0, 0, 500000
    for tick, value in sorted(tempos, key=lambda t: t[0]):
        seconds += (min(tick, end_tick) - last_tick) * tempo / division / 1e6
        last_tick, tempo = min(tick, end_tick), value
    return seconds + (end_tick - last_tick) * tempo / division / 1e6


def check_recordings(site, game):
    pieces = sorted(f[:-4] for f in os.listdir(os.path.join(game, "dat")) if f.endswith(".mid"))
    work = tempfile.mkdtemp(prefix="soramina-music-")
    for piece in pieces:
        base = os.path.join(site, "music", piece)
        if not os.path.exists(base + ".ogg"):
            fail(f"{piece}: no recording on the page")
            continue
        loop = json.load(open(base + ".json"))
        period = loop["loopEnd"] - loop["loopStart"]
        score = score_seconds(os.path.join(game, "dat", piece + ".mid"))
        if abs(period - score) > 0.004:
            fail(f"{piece}: loops every {period:.4f} s, the score lasts {score:.4f} s")
        decoded = os.path.join(work, piece + ".wav")
        subprocess.run(["sox", base + ".ogg", decoded], check=True)
        with wave.open(decoded) as w:
            channels, rate = w.getnchannels(), w.getframerate()
            s = array.array("h")
            s.frombytes(w.readframes(w.getnframes()))
        start, end = round(loop["loopStart"] * rate), round(loop["loopEnd"] * rate)
        if end > len(s) // channels or start <= 0:
            fail(f"{piece}: the loop lies outside the recording")
            continue
        for c in range(channels):
            steps = sorted(abs(s[(i + 1) * channels + c] - s[i * channels + c]) for i in range(start, end - 1))
            seam = abs(s[start * channels + c] - s[(end - 1) * channels + c])
            if seam > steps[-1]:
                fail(f"{piece}: the jump back is a step of {seam}, the recording's largest {steps[-1]}")
    print(f"recordings: {len(pieces)} pieces checked", flush=True)


def audio(page):
    return page.eval("window.soramina.audio()")


def wait_audio(page, test, what, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        state = audio(page)
        if test(state):
            return state
        time.sleep(0.05)
    fail(f"{what}: {state}")
    return state


def click_tool(page, tool):
    box = page.eval(f"(() => {{ const r = document.getElementById({tool!r}).getBoundingClientRect();"
                    " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    page.click(*box)


def check_page(chromium, base, site):
    browser = cdp.Browser(chromium)
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        page_test.open_game(page, base + "?seed=1")
        before = audio(page)
        if before["context"] != "none" or before["asked"] != "claping.mid":
            fail(f"before any click the page is not silent with the start's piece waiting: {before}")
        # The first click: コンティニュー, which goes to the map and its piece.
        page_test.click_control(page, "Button39")
        asked = [line for line in page.eval("window.soramina.transcript") if line.startswith("music ")][-1][6:]
        piece = asked[:-4]
        loop = json.load(open(os.path.join(site, "music", piece + ".json")))
        state = wait_audio(page, lambda s: s["playing"] == asked and s["peak"] > 0.001,
                           f"the first click does not start {asked}")
        if state["loop"] and any(abs(a - b) > 1e-3 for a, b in zip(state["loop"], [loop["loopStart"], loop["loopEnd"]])):
            fail(f"the piece loops at {state['loop']}, its recording at {loop}")
        click_tool(page, "mute")
        wait_audio(page, lambda s: s["muted"] and s["context"] == "none", "the mute button does not silence")
        click_tool(page, "mute")
        wait_audio(page, lambda s: s["playing"] == asked and s["peak"] > 0.001,
                   "the mute button does not bring the piece back")
        page_test.click_control(page, "BitBtn3")  # ＡVＯＵＴ: the help panel
        page_test.click_control(page, "BitBtn9")  # OFF
        wait_audio(page, lambda s: s["playing"] is None and s["peak"] < 1e-4, "the help panel's OFF does not stop it")
        page_test.click_control(page, "BitBtn8")  # ON: nothing until the next piece, as on the desktop
        time.sleep(0.3)
        if audio(page)["playing"] is not None:
            fail("the help panel's ON started a piece by itself")
        print("the page's music: started, muted, switched off", flush=True)
    finally:
        browser.close()
    # No audio at all in this browser: the game plays on silently.
    browser = cdp.Browser(chromium)
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        page.call("Page.addScriptToEvaluateOnNewDocument",
                  source="window.AudioContext = function () { throw new Error('no audio here'); };")
        page_test.open_game(page, base + "?seed=1")
        page_test.click_control(page, "Button39")  # コンティニュー
        why = page.eval("window.soramina.command('expect visible.map_box 1')")
        if why:
            fail("without audio the game does not go on: " + why)
        if audio(page)["context"] != "none":
            fail(f"without audio the page claims a context: {audio(page)}")
        print("without audio: the game goes on silently", flush=True)
    finally:
        browser.close()


def main():
    site, game = sys.argv[1:3]
    skipped = page_test.on_served_page(
        site, [lambda chromium, base: check_recordings(site, game), lambda chromium, base: check_page(chromium, base, site)])
    if skipped is not None:
        return skipped
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
