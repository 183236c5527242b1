#pragma once
// Helpers of the hostile-surroundings tests: the tally of cases that scripts/reliability prints,
// files of someone else's that must stay as they are, and child processes with a time limit (a
// hang) and, for permissions, as the user nobody.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "reliability/reliability.h"

namespace sora::test {

// ---- the tally ------------------------------------------------------------------------------------

struct Tally {
  int cases = 0, hangs = 0, overwritten = 0, lost = 0;
};
inline Tally& TheTally() {
  static Tally t;
  return t;
}

class PrintTally : public ::testing::Environment {
 public:
  void TearDown() override {
    const Tally& t = TheTally();
    if (t.cases)
      std::printf(
          "hostile surroundings: %d cases tried, %d hangs, %d files overwritten that were not ours, %d heroes lost\n",
          t.cases, t.hangs, t.overwritten, t.lost);
  }
};
inline ::testing::Environment* const kPrintTally = ::testing::AddGlobalTestEnvironment(new PrintTally);

// A file of someone else's, which nothing of the game may change.
struct Bystander {
  std::filesystem::path file;
  std::string bytes;
  Bystander(const std::filesystem::path& f, std::string b) : file(f), bytes(std::move(b)) {
    std::ofstream(f, std::ios::binary) << bytes;
  }
  bool Intact() const {
    const bool same = FileBytes(file) == bytes;
    if (!same) ++TheTally().overwritten;
    return same;
  }
};

// The hero that must come through: false (and counted) when the save holds something else.
inline bool HeroKept(const std::filesystem::path& save, const tmy& hero) {
  const bool kept = SavedRecord(save) == FormatSave(hero);
  if (!kept) ++TheTally().lost;
  return kept;
}

// ---- child processes ------------------------------------------------------------------------------

constexpr int kHung = -1;

// Runs fn in a child process and returns its exit status, or kHung (counted) when it did not end
// within the limit; the child is then killed. asNobody: the child first becomes the user nobody.
inline int InChild(const std::function<int()>& fn, bool asNobody = false,
                   std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  ++TheTally().cases;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -2;
  if (child == 0) {
    alarm(30);  // a backstop should the parent be gone
    if (asNobody) {
      const passwd* nobody = getpwnam("nobody");
      if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
        _exit(99);
    }
    _exit(fn());
  }
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ++TheTally().hangs;
      return kHung;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// ---- files that are not regular ones ---------------------------------------------------------------

// Things that stand where the game expects a file, made in the test's own folder: a test never
// plants a link to the machine's own /dev/zero, which a game that went wrong as the superuser
// would replace. Device nodes like /dev/zero and /dev/null can be made only by the superuser;
// without them those rows are left out, and NoDevices() says why.
class SpecialFiles {
 public:
  struct Kind {
    std::string what;
    std::function<void(const std::filesystem::path& at)> plant;
    std::filesystem::file_type stays;  // what must still stand behind the name once the game is done
  };

  explicit SpecialFiles(const std::filesystem::path& folder) : folder_(folder) {
    std::filesystem::create_directories(folder);
    mkfifo(Fifo().c_str(), 0600);
    if (getuid() != 0) {
      noDevices_ = "only the superuser may make device nodes";
    } else if (mknod(Zero().c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0 ||
               mknod(Null().c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
      noDevices_ = std::string("device nodes cannot be made here: ") + std::strerror(errno);
    }
  }

  // Every kind, each able to plant itself at a name (nothing may stand there yet).
  std::vector<Kind> Kinds() const {
    namespace fs = std::filesystem;
    std::vector<Kind> kinds = {
        {"a FIFO", [](const fs::path& at) { mkfifo(at.c_str(), 0600); }, fs::file_type::fifo},
        {"a link to a FIFO", [this](const fs::path& at) { fs::create_symlink(Fifo(), at); }, fs::file_type::fifo},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, fs::file_type::directory},
        // One line of a gigabyte that takes no room on the disk.
        {"a gigabyte of nothing",
         [](const fs::path& at) { std::ofstream{at}.close(), fs::resize_file(at, 1ull << 30); },
         fs::file_type::regular},
    };
    if (noDevices_.empty()) {
      kinds.push_back({"a device like /dev/zero",
                       [](const fs::path& at) { mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 5)); },
                       fs::file_type::character});
      kinds.push_back({"a link to a device like /dev/zero",
                       [this](const fs::path& at) { fs::create_symlink(Zero(), at); }, fs::file_type::character});
      kinds.push_back({"a link to a device like /dev/null",
                       [this](const fs::path& at) { fs::create_symlink(Null(), at); }, fs::file_type::character});
    }
    return kinds;
  }
  // Why the rows of device nodes are left out; empty when they are not.
  const std::string& NoDevices() const { return noDevices_; }
  // Says once in the test's output which rows are left out, and why.
  void TellLeftOut() const {
    if (!noDevices_.empty()) std::printf("[ left out ] the rows of device nodes: %s\n", noDevices_.c_str());
  }

  std::filesystem::path Fifo() const { return folder_ / "fifo"; }
  std::filesystem::path Zero() const { return folder_ / "zero"; }
  std::filesystem::path Null() const { return folder_ / "null"; }

 private:
  std::filesystem::path folder_;
  std::string noDevices_;
};

// The most memory the process has held so far (VmHWM), in bytes.
inline std::uint64_t PeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  return 0;
}

// Permissions mean nothing to the superuser: those cases run as nobody. Skipped where the tests
// run as root and there is no such user.
inline bool CanBecomeNobody() { return getuid() != 0 || getpwnam("nobody") != nullptr; }

}  // namespace sora::test
