// The save in the browser's storage: the game's save folder is the module's file system at
// /save, kept in IndexedDB (IDBFS). Each keeping writes every changed file of the folder in one
// IndexedDB transaction, so a tab closed in the middle keeps the previous save whole. IndexedDB
// writes finish after the page may be gone, so each save is also put, at once and whole, in the
// page's local storage, numbered: a start takes the newer of the two. One game a save: a second
// tab is told, as a second desktop game is, through the browser's locks.
"use strict";

const SAVE_DIR = "/save", SAVE_FILE = "/save/my.dat", SERIAL_FILE = "/save/serial";
const LOCAL_SAVE = "soramina4.save", LOCAL_SERIAL = "soramina4.serial";

function toBase64(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}
function fromBase64(text) { return Uint8Array.from(atob(text), (c) => c.charCodeAt(0)); }

class SaveStorage {
  constructor(module) {
    this.module = module;
    this.keeping = null;
    this.again = false;
  }

  // Mounts the folder and reads it from IndexedDB.
  open() {
    const FS = this.module.FS;
    FS.mkdir(SAVE_DIR);
    FS.mount(this.module.IDBFS, {}, SAVE_DIR);
    FS.chmod(SAVE_DIR, 0o700);  // the player's own folder: the game refuses one others may write
    return new Promise((resolve, reject) => FS.syncfs(true, (err) => (err ? reject(err) : resolve()))).then(() => {
      // The local copy is newer when the page went before IndexedDB had the last save.
      const local = Number(localStorage.getItem(LOCAL_SERIAL) || 0), kept = this.serial();
      const bytes = localStorage.getItem(LOCAL_SAVE);
      if (bytes && local > kept) {
        FS.writeFile(SAVE_FILE, fromBase64(bytes));
        FS.writeFile(SERIAL_FILE, String(local));
      }
    });
  }

  serial() {
    try {
      return Number(this.module.FS.readFile(SERIAL_FILE, { encoding: "utf8" })) || 0;
    } catch (e) {
      return 0;
    }
  }

  // The save as it is now, in local storage at once (one write: whole or not at all).
  journal() {
    const bytes = this.bytes();
    if (!bytes) return;
    const serial = Math.max(this.serial(), Number(localStorage.getItem(LOCAL_SERIAL) || 0)) + 1;
    try {
      localStorage.setItem(LOCAL_SAVE, toBase64(bytes));
      localStorage.setItem(LOCAL_SERIAL, String(serial));
    } catch (e) {
      return;  // no room: IndexedDB alone keeps it
    }
    this.module.FS.writeFile(SERIAL_FILE, String(serial));
  }

  // Writes what changed to IndexedDB; a keeping asked while one runs follows it.
  keep() {
    this.journal();
    if (this.keeping) {
      this.again = true;
      return this.keeping;
    }
    this.keeping = new Promise((resolve) => {
      this.module.FS.syncfs(false, () => {
        this.keeping = null;
        resolve();
        if (this.again) {
          this.again = false;
          this.keep();
        }
      });
    });
    return this.keeping;
  }

  // The save's exact bytes (CP932, as the desktop writes them), or null before the first start.
  bytes() {
    try {
      return this.module.FS.readFile(SAVE_FILE);
    } catch (e) {
      return null;
    }
  }

  // A save from elsewhere (the desktop's, an export) takes the hero's place at the next start:
  // the hero of now is kept as the backup, so a file the game cannot read loses nothing (the game
  // sets it aside and tells why, as the desktop does, and plays the backup).
  async replace(bytes) {
    const FS = this.module.FS;
    const now = this.bytes();
    if (now) FS.writeFile(SAVE_FILE + ".bak", now);
    FS.writeFile(SAVE_FILE, bytes);
    await this.keep();
  }
}

// Holds the save's lock for as long as the page lives; false when another tab holds it.
function takeSaveLock() {
  if (!navigator.locks) return Promise.resolve(true);  // no locks: one tab is assumed
  return new Promise((resolve) => {
    navigator.locks.request("soramina4-save", { ifAvailable: true }, (lock) => {
      resolve(!!lock);
      return lock ? new Promise(() => {}) : undefined;  // held until the page goes
    });
  });
}

window.SaveStorage = SaveStorage;
window.takeSaveLock = takeSaveLock;
