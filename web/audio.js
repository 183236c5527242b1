// The page's sounds: each effect queued behind the effects still playing, as on the desktop; the
// music plays through the synthesiser the page loads after the first tap (music.js), silent where
// the browser gives no audio. Nothing starts before the player's first tap or click, as browsers
// require; what the game asked for before then is what plays from then.
"use strict";

class GameAudio {
  constructor(readFile) {
    this.readFile = readFile;  // name -> bytes from the game folder
    this.context = null;
    this.muted = localStorage.getItem("soramina4.muted") === "1";
    this.buffers = new Map();
    this.queueEnd = 0;  // when the last queued effect ends (context time)
    this.music = null;  // the piece asked for, by name
    this.player = null; // the music player, once the synthesiser is there
  }

  // The first tap or click: the browser lets the page make sound from here.
  unlock() {
    if (this.context || this.muted) return;
    try {
      this.context = new AudioContext();
    } catch (e) {
      this.context = null;  // no audio: the game plays on silently
      return;
    }
    if (window.MusicPlayer) {
      this.player = new MusicPlayer(this.context, this.readFile);
      if (this.music) this.player.play(this.music);
    }
  }

  setMuted(muted) {
    this.muted = muted;
    localStorage.setItem("soramina4.muted", muted ? "1" : "0");
    if (muted && this.context) {
      this.context.close();
      this.context = null;
      this.player = null;
    }
  }

  async decoded(name) {
    if (!this.buffers.has(name)) {
      const bytes = this.readFile("dat/" + name);
      this.buffers.set(name, bytes ? this.context.decodeAudioData(bytes.slice().buffer) : Promise.reject(name));
    }
    return this.buffers.get(name);
  }

  sound(name) {
    if (!this.context || this.muted) return;
    const context = this.context;
    // Queued at once, in the order asked, behind whatever is still playing.
    const start = Math.max(context.currentTime, this.queueEnd);
    const slot = { start };
    this.queueEnd = start + 0.05;  // held until the length is known
    this.decoded(name).then((buffer) => {
      const node = context.createBufferSource();
      node.buffer = buffer;
      node.connect(context.destination);
      const at = Math.max(context.currentTime, slot.start);
      node.start(at);
      this.queueEnd = Math.max(this.queueEnd, at + buffer.duration);
    }, () => {});
  }

  playMusic(name) {
    this.music = name;
    if (this.player && !this.muted) this.player.play(name);
  }

  stopMusic() {
    this.music = null;
    if (this.player) this.player.stop();
  }
}

window.GameAudio = GameAudio;
