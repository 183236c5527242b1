#include "core/file_system.h"

#include <atomic>

namespace sora {

namespace {
// Read by the save writer's thread as well as the game's.
std::atomic<FileSystem*> gInUse{nullptr};
}  // namespace

FileSystem& Files() {
  FileSystem* in = gInUse.load(std::memory_order_acquire);
  return in ? *in : PlatformFiles();
}

UsingFiles::UsingFiles(FileSystem& files) : previous_(gInUse.exchange(&files, std::memory_order_acq_rel)) {}

UsingFiles::~UsingFiles() { gInUse.store(previous_, std::memory_order_release); }

}  // namespace sora
