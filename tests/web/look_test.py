#!/usr/bin/env python3
"""The page as a player first sees it. Chromium finds it installable (the manifest, its icons and
the service worker: no installability errors). The canvas's start panel is the desktop view's
picture of it (the headless runner's shot, drawn by the Qt view) pixel for pixel wherever no text
or bevel is drawn: the panel, the title picture, the sparkles. Where text and bevels are, the two
differ (each toolkit smooths the edges of its glyphs its own way, and the page draws the classic
bevel and a plain frame where Qt draws its own style's); the share of those pixels is printed. And
the opening's story, which the game writes onto its scrolling picture, is written on the page too,
its first line where and as large as on the desktop.
  tests/web/look_test.py SITE_DIR NATIVE_PROGRAM GAME_DIR
Exits 77 (skipped) when there is no page or no Chromium (unless SORA_WEB_REQUIRED is set)."""
import base64
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import page_test  # noqa: E402

failures = []

COMPARE = """(async (png) => {
  // Where the toolkits draw text and bevels: the labels, the buttons and the panels' captions
  // (design pixels; the test's window shows the canvas at scale 1).
  const v = window.soramina.view, r = document.getElementById("game").getBoundingClientRect();
  const texts = [];
  let picture = null;
  for (const c of v.controls) {
    if (!c) continue;
    const w = window.soramina.where(c.name);
    if (!w || !w.visible) continue;
    const [cw, ch] = v.sizeOf(c);
    const at = [Math.round(w.left - r.left), Math.round(w.top - r.top)];
    if (c.kind === Kind.Label || c.kind === Kind.Button || c.kind === Kind.BitButton) texts.push([...at, cw, ch]);
    if (c.kind === Kind.Panel) {
      // Its caption, and its frame: an etched line of Qt's style, a plain one on the page.
      if (c.caption) texts.push([at[0], at[1], cw, c.font[1] + 2]);
      texts.push([at[0], at[1], 2, ch], [at[0] + cw - 2, at[1], 2, ch], [at[0], at[1] + ch - 2, cw, 2]);
    }
    if (c.name === "start_cg") picture = [...at, cw, ch];
  }
  const inside = (b, x, y) => x >= b[0] && y >= b[1] && x < b[0] + b[2] && y < b[1] + b[3];
  const image = new Image();
  image.src = "data:image/png;base64," + png;
  await image.decode();
  const c = document.createElement("canvas");
  c.width = image.width;
  c.height = image.height;
  const x = c.getContext("2d");
  x.drawImage(image, 0, 0);
  const desktop = x.getImageData(0, 0, c.width, c.height).data;
  const g = document.getElementById("game");
  if (g.width !== c.width || g.height !== c.height) return { size: [g.width, g.height, c.width, c.height] };
  const page = g.getContext("2d").getImageData(0, 0, g.width, g.height).data;
  let differ = 0, elsewhere = 0, inPicture = 0, pictureDiffer = 0;
  for (let y = 0; y < c.height; y++) for (let x = 0; x < c.width; x++) {
    const i = (y * c.width + x) * 4;
    const same = desktop[i] === page[i] && desktop[i + 1] === page[i + 1] && desktop[i + 2] === page[i + 2];
    if (same) continue;
    differ++;
    if (texts.some((b) => inside(b, x, y))) continue;
    elsewhere++;
    if (picture && inside(picture, x, y)) pictureDiffer++;
  }
  return { differ: differ / (c.width * c.height), elsewhere, pictureDiffer, texts: texts.length };
})"""


def fail(what):
    failures.append(what)
    print("FAIL " + what, flush=True)


def desktop_start_panel(native, game, work):
    script, picture = os.path.join(work, "shot.txt"), os.path.join(work, "start.png")
    open(script, "w").write(f"shot {picture}\nclose\n")
    subprocess.run([native, "--headless", "--game-dir", game, "--save", os.path.join(work, "my.dat"), "--script", script],
                   check=True, capture_output=True, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    return base64.b64encode(open(picture, "rb").read()).decode()


INK = """(async (png) => {
  // The box and the count of the text's white pixels on a picture of the window (the canvas
  // when png is null).
  let data, width, height;
  if (png) {
    const image = new Image();
    image.src = "data:image/png;base64," + png;
    await image.decode();
    const c = document.createElement("canvas");
    [c.width, c.height] = [image.width, image.height];
    c.getContext("2d").drawImage(image, 0, 0);
    [width, height] = [c.width, c.height];
    data = c.getContext("2d").getImageData(0, 0, width, height).data;
  } else {
    const g = document.getElementById("game");
    [width, height] = [g.width, g.height];
    data = g.getContext("2d").getImageData(0, 0, width, height).data;
  }
  let ink = 0, left = width, right = -1, top = height, bottom = -1;
  for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) {
    const i = (y * width + x) * 4;
    if (data[i] > 200 && data[i + 1] > 200 && data[i + 2] > 200) {
      ink++;
      left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
    }
  }
  return { ink, width: right - left + 1, height: bottom - top + 1, left };
})"""


def opening_text(chromium, base, native, game, work):
    """The opening's first line, written by the game onto its scrolling picture: on the page as on
    the desktop, at the same place, as wide and as tall give or take the two rasterisers, with as
    much ink give or take a fifth."""
    script, picture = os.path.join(work, "opening.txt"), os.path.join(work, "opening.png")
    open(script, "w").write(f"click BitBtn7\nwait 400\nshot {picture}\nclose\n")  # one line drawn by then
    subprocess.run([native, "--headless", "--game-dir", game, "--save", os.path.join(work, "o.dat"), "--script", script],
                   check=True, capture_output=True, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    png = base64.b64encode(open(picture, "rb").read()).decode()
    browser = cdp.Browser(chromium)
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        page_test.open_game(page, base)
        where = page.eval("window.soramina.where('BitBtn7')")  # オープニング
        page.click(where["x"], where["y"])
        page.wait_for(f"{INK}(null).then((s) => s.ink > 0)", 10, "the opening's first line")
        seen = page.eval(f"{INK}(null)")
    finally:
        browser.close()
    desktop = desktop_ink(chromium, base, png)
    print(f"the opening's first line: page {seen}, desktop {desktop}", flush=True)
    if seen["ink"] == 0:
        fail("the opening's text is not drawn on the page")
        return
    if abs(seen["left"] - desktop["left"]) > 2 or abs(seen["width"] - desktop["width"]) > 6 or \
            abs(seen["height"] - desktop["height"]) > 4 or abs(seen["ink"] - desktop["ink"]) > desktop["ink"] / 5:
        fail(f"the opening's first line differs from the desktop's: page {seen}, desktop {desktop}")


def desktop_ink(chromium, base, png):
    browser = cdp.Browser(chromium)
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.navigate", url=base + "manifest.webmanifest")
        return page.eval(f"{INK}({png!r})")
    finally:
        browser.close()


def check(chromium, base, native, game):
    work = tempfile.mkdtemp(prefix="soramina-look-")
    png = desktop_start_panel(native, game, work)
    browser = cdp.Browser(chromium)
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        page_test.open_game(page, base)
        page.wait_for("navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null || true)",
                      30, "the service worker")
        errors = page.call("Page.getInstallabilityErrors")["installabilityErrors"]
        if errors:
            fail(f"Chromium does not find the page installable: {errors}")
        manifest = page.call("Page.getAppManifest")
        if manifest.get("errors"):
            fail(f"the manifest has errors: {manifest['errors']}")
        page.wait_for("document.fonts.status === 'loaded'", 10, "the faces")
        seen = page.eval(f"{COMPARE}({png!r})")
        if "size" in seen:
            fail(f"the canvas and the desktop's picture differ in size: {seen['size']}")
            return
        print(f"start panel: {seen['differ'] * 100:.2f} % of the pixels differ from the desktop's, all within the "
              f"{seen['texts']} controls with text or a bevel but {seen['elsewhere']}", flush=True)
        if seen["elsewhere"]:
            fail(f"{seen['elsewhere']} pixels without text differ from the desktop's ({seen['pictureDiffer']} of the "
                 "title picture)")
    finally:
        browser.close()
    opening_text(chromium, base, native, game, work)


def main():
    site, native, game = sys.argv[1:4]
    skipped = page_test.on_served_page(site, [lambda chromium, base: check(chromium, base, native, game)])
    if skipped is not None:
        return skipped
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
