// The player's choice to soften flashes and shakes (for players sensitive to them), off unless
// chosen: the box beside the canvas, or ?soft-effects=on|off in the address; either is remembered
// in the page's storage for the next visits, as the desktop remembers --soft-effects.
"use strict";

class SoftEffectsChoice {
  constructor(box, search) {
    this.box = box;
    const asked = new URLSearchParams(search).get("soft-effects");
    if (asked === "on" || asked === "off") this.keep(asked === "on");
    box.checked = this.on();
  }

  on() {
    try {
      return localStorage.getItem(SoftEffectsChoice.KEY) === "on";
    } catch (e) {
      return false;  // no storage (a private window may refuse it): the game as designed
    }
  }

  keep(on) {
    try {
      localStorage.setItem(SoftEffectsChoice.KEY, on ? "on" : "off");
    } catch (e) {
      // Not remembered; the choice still holds for this visit.
    }
  }

  // The game's start: the option as the desktop takes it.
  args() { return ["--soft-effects", this.box.checked ? "on" : "off"]; }

  // changed(on): the player ticked or cleared the box while the game runs.
  listen(changed) {
    this.box.addEventListener("change", () => {
      this.keep(this.box.checked);
      changed(this.box.checked);
    });
  }
}
SoftEffectsChoice.KEY = "soramina4.softEffects";

window.SoftEffectsChoice = SoftEffectsChoice;
