// The keyboard and the gamepads on the page, as the game's keys (ui/focus.h): the same keys as
// the desktop window's, and the pads read through the Gamepad API and turned into keys by the
// game's own pad rules (sora_pad), so a held direction repeats as on the desktop. The keys go to
// the game, or to the page's question while one is open. Nothing is polled while no pad is there.
"use strict";

const GameKey = { Tab: 0, BackTab: 1, Left: 2, Right: 3, Up: 4, Down: 5, Home: 6, End: 7, PageUp: 8, PageDown: 9,
                  Space: 10, Return: 11, Escape: 12, Help: 13, Focus: 14 };

// A key of the keyboard as the game's, or undefined. Pressing keys do not repeat when held;
// moving ones do. Alt, Control and Meta belong to the browser.
function gameKeyOf(e) {
  if (e.altKey || e.ctrlKey || e.metaKey) return undefined;
  const moving = { ArrowLeft: GameKey.Left, ArrowRight: GameKey.Right, ArrowUp: GameKey.Up, ArrowDown: GameKey.Down,
                   Home: GameKey.Home, End: GameKey.End, PageUp: GameKey.PageUp, PageDown: GameKey.PageDown };
  const pressing = { " ": GameKey.Space, Enter: GameKey.Return, Escape: GameKey.Escape, F1: GameKey.Help };
  if (e.key === "Tab") return e.shiftKey ? GameKey.BackTab : GameKey.Tab;
  if (e.key in moving) return moving[e.key];
  if (e.key in pressing) return e.repeat ? undefined : pressing[e.key];
  return undefined;
}

class PageKeys {
  // game(key): the game takes a key; question(key): the open question takes it (true: taken);
  // ringed(): the control the game rings now, -1 for none.
  constructor(module, game, question, ringed) {
    this.module = module;
    this.game = game;
    this.question = question;
    this.ringed = ringed;
    this.polling = false;
    document.addEventListener("keydown", (e) => this.keydown(e));
    window.addEventListener("gamepadconnected", () => this.poll());
    this.poll();  // a pad already there when the page opened
  }

  keydown(e) {
    // The page's own buttons (full screen, mute, export, import) keep their keys.
    const at = document.activeElement;
    if (at && at !== document.body && at.closest("#tools")) return;
    const key = gameKeyOf(e);
    if (key === undefined) return;
    e.preventDefault();
    if (!this.question(key)) this.game(key);
  }

  pads() {
    return navigator.getGamepads ? [...navigator.getGamepads()].filter((p) => p && p.connected) : [];
  }

  // Each display frame while a pad is there: its state, through the game's pad rules.
  poll() {
    if (this.polling || this.pads().length === 0) return;
    this.polling = true;
    const look = () => {
      const pads = this.pads();
      let buttons = 0, x = 0, y = 0;
      const held = (p, i) => p.buttons[i] && p.buttons[i].pressed;
      for (const p of pads) {
        // The standard mapping: 12-15 the D-pad, 0 south (A), 1 east (B), 9 Start.
        const bits = [12, 13, 14, 15, 0, 1, 9];
        bits.forEach((b, i) => { if (held(p, b)) buttons |= 1 << i; });
        if (Math.abs(p.axes[0] || 0) > Math.abs(x)) x = p.axes[0];
        if (Math.abs(p.axes[1] || 0) > Math.abs(y)) y = p.axes[1];
      }
      let packed = this.module._sora_pad(buttons, Math.round(x * 1000), Math.round(y * 1000));
      for (; packed; packed >>>= 4) {
        let key = (packed & 15) - 1;
        if (this.question(key)) continue;
        // A pad's first press only shows the ring, as on the desktop (but B and Start act at once).
        if (key !== GameKey.Escape && key !== GameKey.Help && this.ringed() < 0) key = GameKey.Focus;
        this.game(key);
      }
      if (pads.length > 0) requestAnimationFrame(look);
      else this.polling = false;  // the last pad went: nothing more is polled
    };
    requestAnimationFrame(look);
  }
}

window.GameKey = GameKey;
window.PageKeys = PageKeys;
