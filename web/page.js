// The page: starts the game's module once the save folder is read from the browser's storage,
// feeds it the player's pointer and touch, shows its questions and notices, keeps its saves, and
// offers full screen, muting, and the save's export and import.
"use strict";

const Input = { Click: 0, MouseMove: 1, MouseDown: 2, MouseUp: 3, SliderChange: 4, Key: 5 };
const LONG_PRESS_MS = 500, HINT_MS = 500;

const canvas = document.getElementById("game");
const view = new GameView(canvas);
const statusLine = document.getElementById("status");
const hintBox = document.getElementById("hint");
const dialog = document.getElementById("dialog");
// The screen reader's copy of the window (mirror.js), made once the game's module is there.
let mirror = null;

// What the game said, sounded and asked, as the headless runner writes it: the page's tests read it.
const transcript = [];
let module = null, storage = null, audio = null;
let answer = -1;  // the open dialog's answer: -1 while it is open or none is
let importing = false;
const softEffects = new SoftEffectsChoice(document.getElementById("soft-effects"), location.search);

function readGameFile(name) {
  try {
    return module.FS.readFile("/game/" + name);
  } catch (e) {
    return null;
  }
}

// The game's loop asleep until input comes or its next timer is due: waking it.
let wakeGame = null;
function wake() {
  if (wakeGame) wakeGame();
}

// Module.page: what the game's module calls.
const page = {
  waitForInput(ms) {
    return new Promise((resolve) => {
      const timer = setTimeout(() => wakeGame && wakeGame(), ms);
      wakeGame = () => {
        clearTimeout(timer);
        wakeGame = null;
        resolve();
      };
    });
  },
  frame(json) {
    view.apply(JSON.parse(json), module);
    // When the start panel was first on the screen (bench/web measures it).
    if (!performance.getEntriesByName("soramina-start-panel").length && !window.startPanelMarked) {
      window.startPanelMarked = true;
      requestAnimationFrame(() => performance.mark("soramina-start-panel"));
    }
    if (mirror) mirror.changed();
  },
  measure(face, px, bold, italic, text) { return view.measure(face, px, bold, italic)(text); },
  textPixels(face, px, bold, italic, text) { return view.textPixels(face, px, bold, italic, text); },
  refreshMs() { return refreshMs; },
  ask(question, text) { openDialog(question, text); },
  answer() { return answer; },
  sound(name) { audio.sound(name); },
  music(name) { audio.playMusic(name); },
  stopMusic() { audio.stopMusic(); },
  line(text) { transcript.push(text); },
  said(text) { if (mirror) mirror.said(text.replace(/\r/g, "\n")); },
  saved() { storage.keep(); },
  started() {
    statusLine.textContent = "";
    // Only now: what the worker keeps for offline play (the music among it) loads after the
    // start panel, never in its way.
    if ("serviceWorker" in navigator && location.protocol !== "file:")
      navigator.serviceWorker.register("sw.js").catch(() => {});
  },
  ended(status) {
    statusLine.textContent = status === 0 ? "ゲームを終了しました。" : "ゲームを始められませんでした。";
    storage.keep();
  },
};

// The display's refresh, measured: an animation frame stays on the screen this long.
let refreshMs = 1000 / 60;
(function measureRefresh() {
  const times = [];
  const tick = (t) => {
    times.push(t);
    if (times.length < 12) return requestAnimationFrame(tick);
    const gaps = times.slice(1).map((v, i) => v - times[i]).sort((a, b) => a - b);
    refreshMs = Math.min(50, Math.max(4, gaps[gaps.length >> 1]));
  };
  requestAnimationFrame(tick);
})();

// The Yes/No question (いいえ chosen at first, as on the desktop) or a notice with its OK.
function openDialog(question, text) {
  answer = -1;
  hideHint();
  document.getElementById("dialog-text").textContent = text;
  const buttons = document.getElementById("dialog-buttons");
  buttons.replaceChildren();
  const choices = question ? [["はい", 1], ["いいえ", 0]] : [["OK", 0]];
  let chosen = null;
  for (const [label, value] of choices) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = label;
    b.addEventListener("click", () => closeDialog(value));
    buttons.append(b);
    chosen = b;  // the last: いいえ, or the notice's OK
  }
  dialog.hidden = false;
  chosen.focus();
}

function closeDialog(value) {
  dialog.hidden = true;
  answer = value;
  canvas.focus?.();
}

// The question's keys, as the desktop's: Escape answers いいえ, Tab and the arrows go between
// the buttons, Space and Enter press the one with the focus.
function dialogKey(key) {
  if (dialog.hidden) return false;
  const buttons = [...document.querySelectorAll("#dialog-buttons button")];
  const at = Math.max(0, buttons.indexOf(document.activeElement));
  if (key === GameKey.Escape) closeDialog(0);
  else if (key === GameKey.Space || key === GameKey.Return) buttons[at].click();
  else if ([GameKey.Tab, GameKey.Right, GameKey.Down].includes(key)) buttons[(at + 1) % buttons.length].focus();
  else if ([GameKey.BackTab, GameKey.Left, GameKey.Up].includes(key))
    buttons[(at + buttons.length - 1) % buttons.length].focus();
  return true;
}

// Pointer and touch. A tap is the pointer arriving over the control and clicking it, so a
// tapped technique is the one used; a long press shows the control's hint instead.
let down = null;       // {id, control, touch, timer, long}
let hoverTimer = 0, lastMove = null;

function post(type, id, value = 0) {
  if (module && dialog.hidden) {
    module._sora_post(type, id, value);
    wake();
  }
}

function at(e) {
  const [x, y] = view.toDesign(e.clientX, e.clientY);
  return view.hit(x, y);
}

function rowOf(h) {
  const c = h.control;
  return Math.floor((h.y - 1) / c.itemHeight) < c.items.length ? Math.floor((h.y - 1) / c.itemHeight) : -1;
}

function sliderValue(h) {
  const c = h.control, span = c.width - 22;
  return Math.max(0, Math.min(c.max, Math.round(((h.x - 11) * c.max) / Math.max(1, span))));
}

function moveTo(h, e) {
  post(Input.MouseMove, h.id);
  if (lastMove !== h.id) {
    lastMove = h.id;
    hideHint();
    clearTimeout(hoverTimer);
    if (h.control && h.control.hint) hoverTimer = setTimeout(() => showHint(h.control, e), HINT_MS);
  }
}

function showHint(c, e) {
  hintBox.textContent = c.hint;
  const r = canvas.getBoundingClientRect(), stage = canvas.parentElement.getBoundingClientRect();
  hintBox.style.left = e.clientX - stage.left + 8 + "px";
  hintBox.style.top = e.clientY - stage.top + 18 + "px";
  void r;
  hintBox.hidden = false;
}
function hideHint() { hintBox.hidden = true; }

canvas.addEventListener("pointermove", (e) => {
  if (!dialog.hidden) return;
  const h = at(e);
  if (down && down.touch) {
    if (down.timer && h.id !== down.id) clearTimeout(down.timer);
    return;  // a finger's drag is no hover
  }
  moveTo(h, e);
  if (down && down.control && down.control.kind === Kind.TrackBar && h.id === down.id)
    post(Input.SliderChange, h.id, sliderValue(h));
});

// The first tap, click or key anywhere on the page lets it make sound (browsers allow no sooner).
for (const type of ["pointerdown", "keydown", "touchend"])
  document.addEventListener(type, () => audio && audio.unlock(), { capture: true });

canvas.addEventListener("pointerdown", (e) => {
  if (!dialog.hidden || e.button !== 0) return;
  e.preventDefault();
  canvas.setPointerCapture(e.pointerId);
  const h = at(e);
  const touch = e.pointerType === "touch" || e.pointerType === "pen";
  if (touch) moveTo(h, e);  // the finger arrives where it taps
  down = { id: h.id, control: h.control, touch, timer: 0, long: false };
  if (touch && h.control && h.control.hint)
    down.timer = setTimeout(() => { down.long = true; showHint(h.control, e); }, LONG_PRESS_MS);
  const c = h.control;
  if (!c) return;
  if (c.kind === Kind.ListBox) post(Input.MouseDown, h.id, rowOf(h));
  else if (c.kind === Kind.TrackBar) post(Input.SliderChange, h.id, sliderValue(h));
  else if (c.kind === Kind.Button || c.kind === Kind.BitButton) {
    view.pressed = h.id;
    view.draw();
  }
});

canvas.addEventListener("pointerup", (e) => {
  if (!down) return;
  const was = down;
  down = null;
  clearTimeout(was.timer);
  if (view.pressed >= 0) {
    view.pressed = -1;
    view.draw();
  }
  if (was.long) {
    hideHint();
    return;  // a long press showed the hint: nothing is pressed
  }
  const h = at(e);
  const c = was.control;
  if (!c || h.id !== was.id) return;
  if (c.kind === Kind.ListBox) post(Input.MouseUp, h.id, rowOf(h));
  else if (c.kind !== Kind.TrackBar) post(Input.Click, h.id);
});

canvas.addEventListener("pointercancel", () => {
  if (down) clearTimeout(down.timer);
  down = null;
  view.pressed = -1;
});
canvas.addEventListener("pointerleave", () => { clearTimeout(hoverTimer); hideHint(); });
canvas.addEventListener("contextmenu", (e) => e.preventDefault());
// No double-tap zoom, pinch or page scroll while playing.
for (const type of ["touchstart", "touchmove", "gesturestart", "dblclick"])
  canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });

window.addEventListener("resize", () => { view.fit(); view.draw(); });
document.addEventListener("fullscreenchange", () => { view.fit(); view.draw(); });

document.getElementById("fullscreen").addEventListener("click", () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.body.requestFullscreen?.().catch(() => {});
});

const muteButton = document.getElementById("mute");
function showMuted() {
  muteButton.setAttribute("aria-pressed", audio.muted ? "true" : "false");
  muteButton.textContent = audio.muted ? "音を出す" : "音を消す";
}
muteButton.addEventListener("click", () => {
  audio.setMuted(!audio.muted);
  if (!audio.muted) audio.unlock();
  showMuted();
});

// The save's exact bytes, the same file the desktop writes (and reads).
document.getElementById("export").addEventListener("click", () => {
  const bytes = storage && storage.bytes();
  if (!bytes) return;
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  a.download = "my.dat";
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
});

document.getElementById("import").addEventListener("change", async (e) => {
  const file = e.target.files[0];
  e.target.value = "";
  if (!file || !storage) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  // The game checks it at the next start as the desktop checks a save, with the same messages.
  importing = true;
  await storage.replace(bytes);
  location.reload();
});

// Leaving the page saves the hero, as a close does, when no handler runs; the storage keeps it.
function leaving() {
  if (!module || importing) return;
  module._sora_page_hidden();
  wake();  // a save left for the loop, when a handler ran, is done as soon as it can be
  storage.keep();
}
window.addEventListener("pagehide", leaving);
document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") leaving(); });

async function start() {
  if (!(await takeSaveLock())) {
    // As the desktop tells a second game on the same save.
    openDialog(0, "このセーブデータ（my.dat）は、別に開いているソラミナ★スター４が使っています。\n" +
                  "そちらを閉じてから、もう一度開いてください。");
    statusLine.textContent = "";
    return;
  }
  const seed = new URLSearchParams(location.search).get("seed");
  module = await Soramina({ page, noInitialRun: true, locateFile: (f) => f });
  storage = new SaveStorage(module);
  audio = new GameAudio(readGameFile);
  mirror = new ScreenReaderMirror(document.getElementById("mirror"), document.getElementById("mirror-text"),
                                  document.getElementById("said"),
                                  () => JSON.parse(module.UTF8ToString(module._sora_mirror())),
                                  (id) => { post(Input.MouseMove, id); post(Input.Click, id); });
  softEffects.listen((on) => module._sora_soft_effects(on ? 1 : 0));
  new PageKeys(module, (key) => post(Input.Key, -1, key), dialogKey, () => view.focus);
  showMuted();
  await storage.open();
  await document.fonts.load("12px SoraPGothic").catch(() => {});
  const args = ["--game-dir", "/game", "--save", "/save/my.dat"];
  if (seed) args.push("--seed", seed);
  args.push(...softEffects.args());
  // ?record: the game records its input as the desktop's --record does (the page's tests read it).
  if (new URLSearchParams(location.search).has("record")) args.push("--record", "/tmp/page.rec");
  module.callMain(args);
}

// Calls an export with a text (ccall would wait on the game's sleep, which Asyncify holds).
function withText(text, call) {
  const p = module.allocateUTF8(text);
  try {
    return call(p);
  } finally {
    module._free(p);
  }
}

window.soramina = {
  transcript,
  idle: () => !!module && dialog.hidden && module._sora_idle() === 1,
  control: (name) => withText(name, (text) => module._sora_control(text)),
  command: (line) => module.UTF8ToString(withText(line, (text) => module._sora_command(text))),
  // Where a control is on the page (its centre, in CSS pixels), for the tests' real input.
  where(name) {
    const id = window.soramina.control(name);
    let c = view.controls[id];
    if (!c) return null;
    const [w, h] = view.sizeOf(c);
    let x = 0, y = 0, visible = true;
    for (let p = c; p; p = p.parent > 0 ? view.controls[p.parent] : null) {
      x += p.left;
      y += p.top;
      visible = visible && p.visible;
    }
    const r = canvas.getBoundingClientRect();
    return { x: r.left + (x + w / 2 + view.shake[0]) * view.scale, y: r.top + (y + h / 2 + view.shake[1]) * view.scale,
             left: r.left + x * view.scale, top: r.top + y * view.scale, scale: view.scale, visible };
  },
  dialogOpen: () => !dialog.hidden,
  recorded: () => module.UTF8ToString(module._sora_recorded()).split("\n").filter((l) => l),
  view,
  audio: () => audio && audio.state(),
  saveBytes: () => storage && storage.bytes(),
};
start();
