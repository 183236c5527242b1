// The game for a screen reader. The page is one canvas, so beside it lies a visually hidden copy
// of what the player can point at now: a button, the slider or a list for each such control of
// the showing panels, in the focus's order, named as the desktop names them (the caption, or a
// few words for a picture; the hover help as the description), and the words shown on the
// screen as text, a line each. The copy follows the game's focus while the keyboard leads, and a
// reader's own press on one of its buttons clicks that control. A message the game has finished
// typing is told through a polite live region.
"use strict";

class ScreenReaderMirror {
  // look(): the game's mirror (sora_mirror) as an object; press(id): the player pressed a copy.
  constructor(list, words, live, look, press) {
    this.list = list;
    this.words = words;  // the labels the player reads (the status panel, an enemy's name and Hp…)
    this.wordsKey = "";
    this.live = live;
    this.look = look;
    this.press = press;
    this.shownKey = "";
    this.items = new Map();  // control id -> element
    this.pending = false;
  }

  // After a frame: looked at once a display frame, not for every frame of an animation.
  changed() {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.update(this.look());
    });
  }

  update(m) {
    const wordsKey = JSON.stringify(m.texts);
    if (wordsKey !== this.wordsKey) {
      this.wordsKey = wordsKey;
      const lines = m.texts.flatMap((t) => t.split(/\r\n?|\n/)).filter((line) => line.trim());
      this.words.replaceChildren(...lines.map((line) => {
        const p = document.createElement("p");
        p.textContent = line;
        return p;
      }));
    }
    const key = JSON.stringify(m.controls);
    if (key !== this.shownKey) {
      this.shownKey = key;
      this.items.clear();
      const made = m.controls.map((c) => {
        const e = document.createElement(c.role === "button" ? "button" : "div");
        if (c.role === "button") e.type = "button";
        else e.setAttribute("role", c.role);
        e.tabIndex = -1;
        e.setAttribute("aria-label", c.name || c.hint || "ボタン");
        if (c.hint && c.hint !== c.name) e.setAttribute("aria-description", c.hint);
        if (c.role === "slider") {
          e.setAttribute("aria-valuemin", "0");
          e.setAttribute("aria-valuemax", String(c.max));
          e.setAttribute("aria-valuenow", String(c.value));
        }
        // A reader's press (a key's press reaches the game as the key: the page takes the key
        // before the button sees it).
        e.addEventListener("click", () => this.press(c.id));
        this.items.set(c.id, e);
        return e;
      });
      this.list.replaceChildren(...made);
    }
    for (const [id, e] of this.items) {
      if (id === m.focus) e.setAttribute("aria-current", "true");
      else e.removeAttribute("aria-current");
    }
    // The reader follows the keyboard: the copy of the focused control takes the page's focus.
    const focused = this.items.get(m.focus);
    if (m.shown && focused && document.activeElement !== focused && this.followable()) focused.focus({ preventScroll: true });
  }

  // The page's own buttons and questions keep the focus they have.
  followable() {
    const at = document.activeElement;
    return !at || at === document.body || at.id === "game" || this.list.contains(at);
  }

  // A message the game finished typing.
  said(text) {
    this.live.textContent = "";
    // A new node each time, so the same words twice are told twice.
    const p = document.createElement("p");
    p.textContent = text;
    this.live.append(p);
  }
}

window.ScreenReaderMirror = ScreenReaderMirror;
