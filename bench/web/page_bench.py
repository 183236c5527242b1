#!/usr/bin/env python3
"""The page's performance figures beside a bare page of the same size that draws one Japanese line
in each of the game's three faces (web fonts), both served by the same local server, which
compresses what it sends as a static host does (gzip):
  - navigation to the first painted start panel, against navigation to the bare page's painted line
    (target: at most 1.5 times);
  - the bytes transferred before the start panel shows, compressed (target: at most 2 MiB);
  - the renderer's busy time on the map, idle, against the bare page's (target: at most 1.2 times),
    and against the bare page with the game's timers ticking (as the desktop's bare window has);
  - the walkthrough under node against the native runner (target: at most 3 times).
  bench/web/page_bench.py SITE_DIR NATIVE_PROGRAM GAME_DIR [RUNS]
Medians of RUNS (5) runs, each in a fresh browser."""
import functools
import gzip
import http.server
import io
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import cdp  # noqa: E402
import page_test  # noqa: E402

BARE = """<!doctype html>
<html lang="ja"><head><meta charset="utf-8"><title>bare</title>
<style>
@font-face { font-family: "SoraPGothic"; src: url("fonts/soramina-pgothic.ttf"); }
@font-face { font-family: "SoraGothic"; src: url("fonts/soramina-gothic.ttf"); }
@font-face { font-family: "SoraMincho"; src: url("fonts/soramina-mincho.ttf"); }
body { margin: 0; background: #000; }
</style></head><body><canvas id="c" width="707" height="378"></canvas>
<script>
(async () => {
  const faces = ["SoraPGothic", "SoraGothic", "SoraMincho"];
  await Promise.all(faces.map((f) => document.fonts.load("12px " + f)));
  const x = document.getElementById("c").getContext("2d");
  x.fillStyle = "#008080";
  x.fillRect(0, 0, 707, 378);
  x.fillStyle = "#fff";
  faces.forEach((f, i) => { x.font = "12px " + f; x.fillText("ソラミナ★スター４をはじめます", 20, 40 + 20 * i); });
  requestAnimationFrame(() => performance.mark("soramina-start-panel"));
  // ?timers: the game's timers ticking and doing nothing (10, 75, 50 and 50 ms), as the
  // desktop's bare window has them.
  if (location.search.includes("timers")) for (const ms of [10, 75, 50, 50]) setInterval(() => {}, ms);
})();
</script></body></html>
"""


class Compressing(http.server.SimpleHTTPRequestHandler):
    """Sends each file gzip-compressed to a browser that takes it, as most static hosts do."""

    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        body = gzip.compress(open(path, "rb").read(), 6)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        return io.BytesIO(body)


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # a browser closed while a file was on its way


def serve(folder):
    httpd = Server(("127.0.0.1", 0), functools.partial(Compressing, directory=folder))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd


def start_figures(chromium, url):
    """Milliseconds from navigation to the painted start panel (or line), and the bytes fetched by then."""
    browser = cdp.Browser(chromium)
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        page.call("Page.navigate", url=url)
        page.wait_for("performance.getEntriesByName('soramina-start-panel').length > 0", 60, "the first paint")
        ms = page.eval("performance.getEntriesByName('soramina-start-panel')[0].startTime")
        fetched = page.eval("(() => { const at = performance.getEntriesByName('soramina-start-panel')[0].startTime;"
                            " const nav = performance.getEntriesByType('navigation')[0];"
                            " return nav.transferSize + performance.getEntriesByType('resource')"
                            ".filter((r) => r.responseEnd <= at).reduce((n, r) => n + r.transferSize, 0); })()")
        return ms, fetched
    finally:
        browser.close()


def busy_share(chromium, url, to_map, seconds=10):
    """The renderer's main-thread busy time over a stretch of idle play, as a share of the time."""
    browser = cdp.Browser(chromium)
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        page.call("Performance.enable")
        page.call("Page.navigate", url=url)
        page.wait_for("performance.getEntriesByName('soramina-start-panel').length > 0", 60, "the first paint")
        if to_map:
            page_test.settle(page)
            where = page.eval("window.soramina.where('Button39')")  # コンティニュー
            page.click(where["x"], where["y"])
            page_test.settle(page)
        time.sleep(2)

        def task():
            return next(m["value"] for m in page.call("Performance.getMetrics")["metrics"] if m["name"] == "TaskDuration")
        t0, w0 = task(), time.monotonic()
        time.sleep(seconds)
        return (task() - t0) / (time.monotonic() - w0)
    finally:
        browser.close()


def walkthrough_seconds(command, game, work):
    script = os.path.join(HERE, "..", "..", "tests", "e2e", "walkthrough.txt")
    save = os.path.join(work, "my.dat")
    if os.path.exists(save):
        os.remove(save)
    t = time.monotonic()
    subprocess.run(command + ["--headless", "--game-dir", game, "--save", save, "--script", script], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    return time.monotonic() - t


def main():
    site, native, game = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    chromium = cdp.find_chromium()
    bare = tempfile.mkdtemp(prefix="soramina-bare-page-")
    shutil.copytree(os.path.join(site, "fonts"), os.path.join(bare, "fonts"))
    open(os.path.join(bare, "index.html"), "w", encoding="utf-8").write(BARE)
    game_server, bare_server = serve(site), serve(bare)
    game_url = f"http://127.0.0.1:{game_server.server_address[1]}/"
    bare_url = f"http://127.0.0.1:{bare_server.server_address[1]}/"
    try:
        game_start = [start_figures(chromium, game_url) for _ in range(runs)]
        bare_start = [start_figures(chromium, bare_url) for _ in range(runs)]
        g_ms, b_ms = statistics.median(m for m, _ in game_start), statistics.median(m for m, _ in bare_start)
        g_bytes = statistics.median(b for _, b in game_start)
        print(f"start panel painted: {g_ms:.0f} ms, the bare page's line {b_ms:.0f} ms: {g_ms / b_ms:.2f} x (target 1.5 x)")
        print(f"bytes before the start panel: {g_bytes / 1048576:.2f} MiB compressed (target 2 MiB)")
        g_busy = statistics.median(busy_share(chromium, game_url, True) for _ in range(max(1, runs // 2)))
        b_busy = statistics.median(busy_share(chromium, bare_url, False) for _ in range(max(1, runs // 2)))
        t_busy = statistics.median(busy_share(chromium, bare_url + "?timers", False) for _ in range(max(1, runs // 2)))
        print(f"idle on the map: renderer busy {g_busy * 100:.2f} % of the time, the bare page {b_busy * 100:.2f} %: "
              f"{g_busy / max(b_busy, 1e-9):.2f} x (target 1.2 x); the bare page with the game's timers "
              f"{t_busy * 100:.2f} %: {g_busy / max(t_busy, 1e-9):.2f} x")
    finally:
        game_server.shutdown()
        bare_server.shutdown()
    work = tempfile.mkdtemp(prefix="soramina-walk-")
    node = ["node"] + (["--no-experimental-fetch"] if subprocess.run(["node", "--no-experimental-fetch", "-e", "0"],
                                                                      capture_output=True).returncode == 0 else [])
    n = min(walkthrough_seconds([native], game, work) for _ in range(runs))
    w = min(walkthrough_seconds(node + [os.path.join(site, "soramina4-node.js")], game, work) for _ in range(runs))
    print(f"walkthrough: node {w:.2f} s, native {n:.2f} s: {w / n:.2f} x (target 3 x)")


if __name__ == "__main__":
    main()
