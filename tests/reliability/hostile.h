#pragma once
// Helpers of the hostile-surroundings tests: the tally of cases that scripts/reliability prints,
// files of someone else's that must stay as they are, and child processes with a time limit (a
// hang) and, for permissions, as the user nobody.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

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

// Permissions mean nothing to the superuser: those cases run as nobody. Skipped where the tests
// run as root and there is no such user.
inline bool CanBecomeNobody() { return getuid() != 0 || getpwnam("nobody") != nullptr; }

}  // namespace sora::test
