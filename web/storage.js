// The save in the browser's storage: the game's save folder is the module's file system at
// /save, kept in IndexedDB (IDBFS). Each keeping writes every changed file of the folder in one
// IndexedDB transaction, so a tab closed in the middle keeps the previous save whole. One game a
// save: a second tab is told, as a second desktop game is, through the browser's locks.
"use strict";

const SAVE_DIR = "/save", SAVE_FILE = "/save/my.dat";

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
    return new Promise((resolve, reject) => FS.syncfs(true, (err) => (err ? reject(err) : resolve())));
  }

  // Writes what changed to IndexedDB; a keeping asked while one runs follows it.
  keep() {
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
