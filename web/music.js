// The game's music on the page: each piece a recording FluidSynth made ahead of time with the
// desktop's SoundFont (scripts/web), fetched when the game first asks for it and looped through
// Web Audio from the loop points made with it, so the loop is exact to the sample. A piece that
// gives way to another, or stops, fades out over a few milliseconds as on the desktop, never cut
// with a click.
"use strict";

const MUSIC_FADE_S = 0.04;

class MusicPlayer {
  constructor(context, output) {
    this.context = context;
    this.output = output;
    this.pieces = new Map();  // name -> Promise of {buffer, loopStart, loopEnd}
    this.wanted = null;       // the piece the game asked for last, by name
    this.playing = null;      // {name, source, gain} sounding now
  }

  load(name) {
    if (!this.pieces.has(name)) {
      const base = "music/" + name.replace(/\.mid$/i, "");
      const loop = fetch(base + ".json").then((r) => (r.ok ? r.json() : Promise.reject(new Error(base))));
      const sound = fetch(base + ".ogg").then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(base))))
        .then((bytes) => this.context.decodeAudioData(bytes));
      const piece = Promise.all([loop, sound]).then(([l, buffer]) => ({ buffer, ...l }));
      piece.catch(() => this.pieces.delete(name));  // tried again at the next asking
      this.pieces.set(name, piece);
    }
    return this.pieces.get(name);
  }

  play(name) {
    this.wanted = name;
    if (this.playing && this.playing.name === name) return;  // the same piece goes on
    this.fadeOut();
    this.load(name).then((piece) => {
      if (this.wanted !== name || this.playing || this.context.state === "closed") return;
      const gain = this.context.createGain();
      gain.connect(this.output);
      const source = this.context.createBufferSource();
      source.buffer = piece.buffer;
      source.loop = true;
      source.loopStart = piece.loopStart;
      source.loopEnd = Math.min(piece.loopEnd, piece.buffer.duration);
      source.connect(gain);
      source.start();
      this.playing = { name, source, gain, loopStart: source.loopStart, loopEnd: source.loopEnd };
    }, () => {});  // no recording: the game plays on without this piece
  }

  stop() {
    this.wanted = null;
    this.fadeOut();
  }

  fadeOut() {
    const p = this.playing;
    if (!p) return;
    this.playing = null;
    const now = this.context.currentTime;
    p.gain.gain.setValueAtTime(1, now);
    p.gain.gain.linearRampToValueAtTime(0, now + MUSIC_FADE_S);
    p.source.stop(now + MUSIC_FADE_S);
  }
}

window.MusicPlayer = MusicPlayer;
