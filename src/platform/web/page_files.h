#pragma once
// The page's files: the machine's file layer over the module's file system, but a flush does not
// wait on the browser's storage. Emscripten makes each fsync on the save folder a write of the
// whole folder to IndexedDB, which sleeps (Asyncify) in the middle of the save: a save could then
// not be written from inside a page event (the tab closing), and the browser's storage would hold
// the save's temporary file between the two halves. Here the save is written whole in memory
// without a pause, and the page keeps the folder in IndexedDB in one transaction after it
// (web/storage.js), so a tab closed in the middle keeps the previous save.
#include "core/file_system.h"

namespace sora {

// The platform's file system with flushes left to the page.
FileSystem& PageFiles();

}  // namespace sora
