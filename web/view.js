// The game's window drawn on one canvas at the design's exact metrics: every control of the
// frame the game published, in the order the desktop stacks them. One canvas rather than DOM
// controls because every pixel then comes one way on every browser (the game's pictures are
// pixels already, and its labels are laid out by the game's own line breaking); the page's
// dialogs, hint and tools are DOM and read by screen readers.
"use strict";

const Kind = { Form: 0, Panel: 1, Button: 2, BitButton: 3, Label: 4, Image: 5, Shape: 6, Gauge: 7, TrackBar: 8,
               ListBox: 9, Media: 10 };
const FACES = ["SoraPGothic", "SoraGothic", "SoraMincho"];
const CLIENT_WIDTH = 707;

function css(c) { return "#" + (c & 0xFFFFFF).toString(16).padStart(6, "0"); }
function fontOf(f) { return (f[3] ? "italic " : "") + (f[2] ? "bold " : "") + Math.max(1, f[1]) + "px " + FACES[f[0]]; }
// Graphic controls lie under the windowed ones of the same parent, as on the desktop.
function isGraphic(kind) { return kind === Kind.Label || kind === Kind.Image || kind === Kind.Shape || kind === Kind.Gauge; }

class GameView {
  constructor(canvas) {
    this.canvas = canvas;
    this.ctx = canvas.getContext("2d");
    this.controls = [];      // by id, as the last frame left them
    this.children = null;    // by parent id, in stacking order
    this.height = 378;
    this.shake = [0, 0];
    this.focus = -1;
    this.pictures = new Map();  // control id -> {key, canvas}
    this.glyphs = new Map();    // res file -> image
    this.measureCtx = document.createElement("canvas").getContext("2d");
    this.baselines = new Map();
    this.pressed = -1;          // a button held down
    this.scale = 1;
    this.formColor = 0xd4d0c8;  // until the first frame gives the window's
  }

  // Width of a UTF-8 character in a font, as the game lays out labels.
  measure(face, px, bold, italic) {
    return (text) => {
      this.measureCtx.font = fontOf([face, px, bold, italic]);
      return Math.round(this.measureCtx.measureText(text).width);
    };
  }

  // A text in a face as a mask: its box (the line's height, from the top of the face's ascent)
  // and how much of each pixel the text covers (0..255), for the game's pictures.
  textPixels(face, px, bold, italic, text) {
    const font = fontOf([face, px, bold, italic]);
    this.measureCtx.font = font;
    const m = this.measureCtx.measureText(text);
    const ascent = Math.ceil(m.fontBoundingBoxAscent || px * 0.88), descent = Math.ceil(m.fontBoundingBoxDescent || px * 0.12);
    const width = Math.max(1, Math.ceil(m.width)), height = Math.max(1, ascent + descent);
    const c = this.textCanvas || (this.textCanvas = document.createElement("canvas"));
    c.width = width;
    c.height = height;
    const ctx = c.getContext("2d", { willReadFrequently: true });
    ctx.font = font;
    ctx.fillStyle = "#fff";
    ctx.textBaseline = "alphabetic";
    ctx.fillText(text, 0, ascent);
    const rgba = ctx.getImageData(0, 0, width, height).data, alpha = new Uint8Array(width * height);
    for (let i = 0; i < alpha.length; i++) alpha[i] = rgba[i * 4 + 3];
    return { width, height, alpha };
  }

  // The frame from the game: controls that changed, pictures copied out of the module's memory.
  apply(frame, heap) {
    this.height = frame.height;
    this.shake = [frame.shakeX, frame.shakeY];
    if (frame.formColor !== undefined) this.formColor = frame.formColor;
    this.focus = frame.focus;
    let structure = false;
    for (const c of frame.controls) {
      const before = this.controls[c.id];
      if (!before || before.parent !== c.parent) structure = true;
      this.controls[c.id] = c;
      if (c.kind === Kind.Image && c.key !== undefined) this.takePicture(c, heap);
      if (c.glyph && !this.glyphs.has(c.glyph)) this.loadGlyph(c.glyph);
    }
    if (structure || !this.children) this.restack();
    this.fit();
    this.draw();
  }

  takePicture(c, heap) {
    const held = this.pictures.get(c.id);
    if (held && held.key === c.key) return;
    const w = c.pw, h = c.ph;
    const image = new ImageData(w, h);
    const out = new Uint32Array(image.data.buffer);
    const u8 = heap.HEAPU8, u32 = heap.HEAPU32;
    // Pixels are 0xFFRRGGBB; the canvas wants bytes R, G, B, A (0xAABBGGRR little-endian).
    const swap = (p) => 0xFF000000 | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >>> 16) & 0xFF);
    if (c.indexed) {
      const palette = [];
      for (let i = 0; i < 256; i++) palette.push(swap(u32[(c.palette >> 2) + i] || 0));
      for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) out[y * w + x] = palette[u8[c.data + y * c.stride + x]];
    } else {
      const base = c.data >> 2;
      for (let i = 0; i < w * h; i++) out[i] = swap(u32[base + i]);
    }
    if (c.transparent) {
      // The colour of the bottom-left pixel is see-through.
      const key = out[(h - 1) * w];
      for (let i = 0; i < w * h; i++) if (out[i] === key) out[i] = 0;
    }
    const canvas = document.createElement("canvas");
    canvas.width = w;
    canvas.height = h;
    canvas.getContext("2d").putImageData(image, 0, 0);
    this.pictures.set(c.id, { key: c.key, canvas });
  }

  loadGlyph(file) {
    const image = new Image();
    this.glyphs.set(file, image);
    image.onload = () => this.draw();
    image.src = "game/res/" + file;
  }

  restack() {
    this.children = [];
    for (const c of this.controls) {
      if (!c) continue;
      const p = Math.max(0, c.parent);
      (this.children[p] ||= []).push(c.id);
    }
    for (const list of this.children) {
      if (!list) continue;
      list.sort((a, b) => {
        const ga = isGraphic(this.controls[a].kind), gb = isGraphic(this.controls[b].kind);
        return ga === gb ? a - b : (ga ? -1 : 1);
      });
    }
  }

  // The largest whole scale that fits the browser's window, at the display's own pixels.
  fit() {
    const room = document.fullscreenElement ? [innerWidth, innerHeight] : [innerWidth - 8, innerHeight - 40];
    const scale = Math.max(1, Math.floor(Math.min(room[0] / CLIENT_WIDTH, room[1] / this.height)));
    const dpr = window.devicePixelRatio || 1;
    const w = CLIENT_WIDTH * scale, h = this.height * scale;
    if (this.scale !== scale || this.canvas.style.width !== w + "px" || this.canvas.height !== Math.round(h * dpr)) {
      this.scale = scale;
      this.canvas.style.width = w + "px";
      this.canvas.style.height = h + "px";
      this.canvas.width = Math.round(w * dpr);
      this.canvas.height = Math.round(h * dpr);
    }
    this.pixel = scale * dpr;
  }

  draw() {
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = "#000";
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    ctx.setTransform(this.pixel, 0, 0, this.pixel, this.shake[0] * this.pixel, this.shake[1] * this.pixel);
    ctx.imageSmoothingEnabled = false;
    ctx.fillStyle = css(this.formColor);
    ctx.fillRect(0, 0, CLIENT_WIDTH, this.height);
    this.drawChildren(0);
  }

  drawChildren(parent) {
    for (const id of this.children[parent] || []) {
      const c = this.controls[id];
      if (!c.visible || c.kind === Kind.Media || c.kind === Kind.Form) continue;
      const ctx = this.ctx;
      ctx.save();
      ctx.translate(c.left, c.top);
      const [w, h] = this.sizeOf(c);
      ctx.beginPath();
      ctx.rect(0, 0, w, h);
      ctx.clip();
      this.drawControl(c, w, h);
      if (c.kind === Kind.Panel) this.drawChildren(id);
      if (id === this.focus) this.drawFocus(w, h);
      ctx.restore();
    }
  }

  // A label that neither wraps nor is aligned grows to fit its text, as on the desktop.
  sizeOf(c) {
    if (c.kind === Kind.Label && !c.wordWrap && c.align === 0)
      return [Math.max(c.width, c.textWidth + 1), Math.max(c.height, Math.max(1, c.font[1]) * c.lines.length)];
    return [c.width, c.height];
  }

  drawControl(c, w, h) {
    const ctx = this.ctx;
    switch (c.kind) {
      case Kind.Panel: {
        ctx.fillStyle = css(c.color);
        ctx.fillRect(0, 0, w, h);
        ctx.strokeStyle = "rgba(0,0,0,0.35)";
        if (!c.caption) {
          ctx.strokeRect(0.5, 0.5, w - 1, h - 1);
          break;
        }
        ctx.font = fontOf(c.font);
        const px = Math.max(1, c.font[1]), mid = Math.floor(px / 2);
        ctx.strokeRect(0.5, mid + 0.5, w - 1, h - mid - 1);
        const tw = ctx.measureText(c.caption).width + 4;
        ctx.fillStyle = css(c.color);
        ctx.fillRect(8, 0, tw, px + 2);
        ctx.fillStyle = css(c.font[4]);
        ctx.textBaseline = "top";
        ctx.fillText(c.caption, 10, 0);
        break;
      }
      case Kind.Button:
      case Kind.BitButton: this.drawButton(c, w, h); break;
      case Kind.Label: {
        if (!c.transparent && !c.parentColor) {
          ctx.fillStyle = css(c.color);
          ctx.fillRect(0, 0, w, h);
        }
        ctx.font = fontOf(c.font);
        ctx.fillStyle = css(c.font[4]);
        ctx.textBaseline = "alphabetic";
        const pitch = Math.max(1, c.font[1]), base = this.baseline(c.font, pitch);
        c.lines.forEach((line, k) => {
          let x = 0;
          if (c.align !== 0) {
            const spare = w - ctx.measureText(line).width;
            x = c.align === 2 ? spare : Math.floor(spare / 2);
          }
          ctx.fillText(line, x, k * pitch + base);
        });
        break;
      }
      case Kind.Image: {
        const held = this.pictures.get(c.id);
        if (!held) break;
        if (c.stretch) ctx.drawImage(held.canvas, 0, 0, w, h);
        else ctx.drawImage(held.canvas, 0, 0);
        break;
      }
      case Kind.Shape: {
        const inset = Math.floor(c.penWidth / 2);
        ctx.lineWidth = c.penWidth;
        ctx.strokeStyle = css(c.pen);
        ctx.fillStyle = css(c.brush);
        ctx.beginPath();
        const x = inset + 0.5 * (c.penWidth % 2), y = x, bw = w - 2 * inset - 1, bh = h - 2 * inset - 1;
        if (c.rounded) ctx.roundRect ? ctx.roundRect(x, y, bw, bh, 8) : ctx.rect(x, y, bw, bh);
        else ctx.rect(x, y, bw, bh);
        if (!c.hollow) ctx.fill();
        ctx.stroke();
        break;
      }
      case Kind.Gauge: {
        ctx.fillStyle = css(c.color);
        ctx.fillRect(0, 0, w, h);
        if (c.max > 0 && c.value > 0) {
          ctx.fillStyle = css(c.bar);
          ctx.fillRect(0, 0, Math.floor(w * Math.min(1, c.value / c.max)), h);
        }
        ctx.strokeStyle = "rgba(0,0,0,0.47)";
        ctx.strokeRect(0.5, 0.5, w - 1, h - 1);
        break;
      }
      case Kind.ListBox: {
        ctx.fillStyle = css(c.color);
        ctx.fillRect(0, 0, w, h);
        ctx.font = fontOf(c.font);
        ctx.textBaseline = "middle";
        c.items.forEach((item, i) => {
          const y = 1 + i * c.itemHeight;
          if (i === c.itemIndex) {
            ctx.fillStyle = "#0a246a";
            ctx.fillRect(1, y, w - 2, c.itemHeight);
            ctx.fillStyle = "#fff";
          } else {
            ctx.fillStyle = css(c.font[4]);
          }
          ctx.fillText(item, 3, y + c.itemHeight / 2);
        });
        ctx.strokeStyle = "#000";
        ctx.strokeRect(0.5, 0.5, w - 1, h - 1);
        break;
      }
      case Kind.TrackBar: {
        const mid = Math.floor(h / 2) - 3;
        ctx.fillStyle = "#fff";
        ctx.fillRect(6, mid, w - 12, 4);
        ctx.strokeStyle = "#808080";
        ctx.strokeRect(6.5, mid + 0.5, w - 13, 3);
        const span = w - 22, at = c.max > 0 ? 11 + Math.round((span * c.value) / c.max) : 11;
        ctx.strokeStyle = "#000";
        for (let v = 0; v <= c.max; v++) {
          const x = 11 + Math.round((span * v) / Math.max(1, c.max)) + 0.5;
          ctx.beginPath();
          ctx.moveTo(x, h - 5);
          ctx.lineTo(x, h - 2);
          ctx.stroke();
        }
        this.bevel(at - 5, mid - 6, 11, 16, false);
        break;
      }
      default: break;
    }
  }

  // The baseline divides the line's pixel height as the face's ascent and descent divide its em.
  baseline(font, pitch) {
    const key = fontOf(font);
    let ratio = this.baselines.get(key);
    if (ratio === undefined) {
      this.measureCtx.font = key;
      const m = this.measureCtx.measureText("あ");
      const asc = m.fontBoundingBoxAscent || pitch * 0.88, desc = m.fontBoundingBoxDescent || pitch * 0.12;
      ratio = asc / (asc + desc);
      this.baselines.set(key, ratio);
    }
    return Math.ceil(pitch * ratio);
  }

  bevel(x, y, w, h, down) {
    const ctx = this.ctx;
    ctx.fillStyle = "#d4d0c8";
    ctx.fillRect(x, y, w, h);
    const light = down ? "#808080" : "#ffffff", dark = down ? "#ffffff" : "#404040";
    ctx.fillStyle = light;
    ctx.fillRect(x, y, w - 1, 1);
    ctx.fillRect(x, y, 1, h - 1);
    ctx.fillStyle = dark;
    ctx.fillRect(x, y + h - 1, w, 1);
    ctx.fillRect(x + w - 1, y, 1, h);
    if (!down) {
      ctx.fillStyle = "#808080";
      ctx.fillRect(x + 1, y + h - 2, w - 2, 1);
      ctx.fillRect(x + w - 2, y + 1, 1, h - 2);
    }
  }

  drawButton(c, w, h) {
    const ctx = this.ctx;
    const down = this.pressed === c.id;
    this.bevel(0, 0, w, h, down);
    const glyph = c.glyph && this.glyphs.get(c.glyph);
    ctx.font = fontOf(c.font);
    ctx.textBaseline = "middle";
    ctx.fillStyle = css(c.font[4]);
    const tw = ctx.measureText(c.caption).width;
    let x = (w - tw) / 2;
    const shift = down ? 1 : 0;
    if (glyph && glyph.complete && glyph.naturalWidth) {
      const gx = Math.floor(x - glyph.naturalWidth / 2 - 2);
      ctx.drawImage(glyph, gx + shift, Math.floor((h - glyph.naturalHeight) / 2) + shift);
      x = gx + glyph.naturalWidth + 4;
    }
    ctx.fillText(c.caption, Math.round(x) + shift, Math.round(h / 2) + shift);
  }

  // As the desktop's ring: five pixels inside the control's edge, a black line, three yellow and
  // a black one, seen on every background of the design; nothing moves.
  drawFocus(w, h) {
    const ctx = this.ctx;
    const rings = ["#000000", "#ffe600", "#ffe600", "#ffe600", "#000000"];
    rings.forEach((colour, i) => {
      ctx.fillStyle = colour;
      ctx.fillRect(i, i, w - 2 * i, 1);
      ctx.fillRect(i, h - 1 - i, w - 2 * i, 1);
      ctx.fillRect(i, i, 1, h - 2 * i);
      ctx.fillRect(w - 1 - i, i, 1, h - 2 * i);
    });
  }

  // The control under a point of the window (design pixels), topmost first, and the point
  // within it; -1 for the window's background.
  hit(x, y, parent = 0, ox = 0, oy = 0) {
    const list = this.children && this.children[parent] || [];
    for (let i = list.length - 1; i >= 0; i--) {
      const c = this.controls[list[i]];
      if (!c.visible || c.kind === Kind.Media || c.kind === Kind.Form) continue;
      const [w, h] = this.sizeOf(c);
      const lx = x - ox - c.left, ly = y - oy - c.top;
      if (lx < 0 || ly < 0 || lx >= w || ly >= h) continue;
      if (c.kind === Kind.Panel) {
        const inner = this.hit(x, y, c.id, ox + c.left, oy + c.top);
        if (inner.id >= 0) return inner;
      }
      return { id: c.id, x: lx, y: ly, control: c };
    }
    return { id: -1, x, y, control: null };
  }

  // A point of the page in design pixels.
  toDesign(clientX, clientY) {
    const r = this.canvas.getBoundingClientRect();
    return [Math.floor((clientX - r.left) / this.scale) - this.shake[0],
            Math.floor((clientY - r.top) / this.scale) - this.shake[1]];
  }
}

window.GameView = GameView;
