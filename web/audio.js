// The page's sounds: each effect queued behind the effects still playing, as on the desktop; the
// music through the recordings of music.js, silent where the browser gives no audio. Nothing starts before the player's first tap or click, as browsers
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
    this.player = null; // the music player, once there is a context
    this.meter = null;  // what reaches the speakers, measured (the page's tests read it)
  }

  // The first tap or click: the browser lets the page make sound from here.
  unlock() {
    if (this.muted) return;
    if (this.context) {
      if (this.context.state === "suspended") this.context.resume().catch(() => {});
      return;
    }
    try {
      this.context = new AudioContext();
    } catch (e) {
      this.context = null;  // no audio: the game plays on silently
      return;
    }
    this.context.resume().catch(() => {});
    this.meter = this.context.createAnalyser();
    this.meter.connect(this.context.destination);
    this.player = new MusicPlayer(this.context, this.meter);
    if (this.music) this.player.play(this.music);
  }

  // What the page sounds now: the context's state, the piece playing and its loop, and the
  // loudest sample reaching the speakers in the last few milliseconds.
  state() {
    const p = this.player && this.player.playing;
    let peak = 0;
    if (this.meter) {
      const samples = new Float32Array(this.meter.fftSize);
      this.meter.getFloatTimeDomainData(samples);
      for (const v of samples) peak = Math.max(peak, Math.abs(v));
    }
    return { context: this.context ? this.context.state : "none", muted: this.muted, asked: this.music,
             playing: p ? p.name : null, loop: p ? [p.loopStart, p.loopEnd] : null, peak };
  }

  setMuted(muted) {
    this.muted = muted;
    localStorage.setItem("soramina4.muted", muted ? "1" : "0");
    if (muted && this.context) {
      this.context.close();
      this.context = null;
      this.player = null;
      this.meter = null;
      this.buffers.clear();  // decoded for the context that is gone
      this.queueEnd = 0;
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
      node.connect(this.meter || context.destination);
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
