// Saving under faults. A save that fails at any point (a write cut short, no space left, the
// flush refused, the temporary file not creatable, the rename refused) leaves the previous save
// loading intact and no temporary file behind; a completed save always loads; a process killed
// in the middle of saving leaves one of the two records, never a mix or a torn file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <thread>

#include "fixture.h"
#include "recording_files.h"
#include "reliability/reliability.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

class SavingUnderFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(WriteSave(file, previous));
    previousBytes = *FileBytes(file);
  }

  // A failed save: it says why, the previous save loads as it was, no temporary file is left.
  void ExpectPreviousKept(const std::optional<SaveError>& err, const std::string& reason, bool tempGone = true) {
    ASSERT_TRUE(err) << "the save must report its failure";
    EXPECT_EQ(err->file, file);
    EXPECT_NE(err->Message().find(reason), std::string::npos) << err->Message();
    EXPECT_TRUE(FileBytes(file) == previousBytes) << "the previous save must stay byte for byte";
    EXPECT_TRUE(SameRecord(SavedRecord(file), FormatSave(previous)));
    if (tempGone) {
      EXPECT_TRUE(LeftoverTemporaries(dir.path).empty()) << "a temporary file was left behind";
    }
  }

  TempDir dir;
  fs::path file = dir.path / "my.dat";
  fs::path stale = dir.path / "my.dat.tmp";  // a name the save once used, and no longer does
  tmy previous = DistinctHero(1);
  tmy next = DistinctHero(2);
  std::string previousBytes;
};

TEST_F(SavingUnderFaults, AWriteCutShortAtAnyPointKeepsThePreviousSave) {
  const std::size_t size = FormatSave(next).size();
  RecordingFiles files;
  auto cutShort = [&](std::size_t budget, int error) {
    files.Fail("write", FileError{FileError::kOther, std::strerror(error)}, "my.dat.tmp-", 1, budget);
    return WriteSave(file, next);
  };
  for (int error : {EIO, ENOSPC}) {
    for (std::size_t budget = 0; budget < size; budget += budget < 8 ? 1 : 397) {
      SCOPED_TRACE("after " + std::to_string(budget) + " bytes: " + std::strerror(error));
      ExpectPreviousKept(cutShort(budget, error), std::strerror(error));
    }
  }
  // The last byte too, and one more budget than needed, which must save.
  ExpectPreviousKept(cutShort(size - 1, ENOSPC), std::strerror(ENOSPC));
  ASSERT_FALSE(cutShort(size, ENOSPC));
  EXPECT_TRUE(SameRecord(SavedRecord(file), FormatSave(next)));
}

// Faults from the system: the rename refused. (Links and folders planted where a temporary file
// might go are hostile surroundings, and tested with them.)
TEST_F(SavingUnderFaults, ARefusedRenameKeepsThePreviousSave) {
  RecordingFiles files;
  files.Fail("rename", FileError{FileError::kOther, std::strerror(EACCES)}, "my.dat.tmp-");
  ExpectPreviousKept(WriteSave(file, next), std::strerror(EACCES));
}

// The kernel itself cuts the write short: a file-size limit lets part of the text through, then
// refuses the rest (EFBIG). Run in a child, since the limit holds for the whole process.
TEST_F(SavingUnderFaults, AShortWriteFromTheSystemAtEveryChunkKeepsThePreviousSave) {
  const rlim_t size = FormatSave(next).size();
  for (rlim_t limit = 0; limit < size; limit += 1024) {
    SCOPED_TRACE("file size limit " + std::to_string(limit));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit r{limit, limit};
      setrlimit(RLIMIT_FSIZE, &r);
      auto err = WriteSave(file, next);
      _exit(!err ? 0 : err->Message().find(std::strerror(EFBIG)) != std::string::npos ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "0: the save claimed success; 2: it failed without saying why";
    EXPECT_TRUE(FileBytes(file) == previousBytes);
    EXPECT_TRUE(LeftoverTemporaries(dir.path).empty());
  }
}

TEST_F(SavingUnderFaults, ACompletedSaveAlwaysLoads) {
  std::vector<std::pair<const char*, tmy>> heroes;
  heroes.emplace_back("an empty record", tmy{});
  tmy extreme = DistinctHero(3);
  for (i32* f : {&extreme.hp, &extreme.money, &extreme.play_time}) *f = INT_MIN;
  for (i32* f : {&extreme.max_hp, &extreme.star, &extreme.wait}) *f = INT_MAX;
  extreme.item.fill(255);
  extreme.name = std::string(100000, 'A');
  extreme.sp_name = "  12  ";  // blanks and digits in a text field stay text
  extreme.pet_name = "\x81";   // half a double-byte character
  heroes.emplace_back("extreme values", extreme);
  tmy fresh = DistinctHero(4);
  ResetHero(fresh, [](i32 n) { return n - 1; });
  heroes.emplace_back("a new game", fresh);

  std::string before = previousBytes;
  for (const auto& [what, hero] : heroes) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(WriteSave(file, hero));
    EXPECT_TRUE(SameRecord(SavedRecord(file), FormatSave(hero)));
    EXPECT_TRUE(FileBytes(dir.path / "my.dat.bak") == before) << "the save before is kept as the backup";
    EXPECT_TRUE(LeftoverTemporaries(dir.path).empty());
    before = *FileBytes(file);
  }

  // Leftovers do not stop a save: a file at the temporary name older versions used (left alone:
  // it is not known to be ours), a backup that cannot be written.
  std::ofstream(stale, std::ios::binary) << "torn\r\nsave";
  fs::remove(dir.path / "my.dat.bak");
  fs::create_directory(dir.path / "my.dat.bak");
  ASSERT_FALSE(WriteSave(file, next));
  EXPECT_TRUE(SameRecord(SavedRecord(file), FormatSave(next)));
  EXPECT_TRUE(FileBytes(stale) == "torn\r\nsave");
  EXPECT_TRUE(LeftoverTemporaries(dir.path).empty());
}

// A child saves two records in turn as fast as it can and is killed at a random moment; the save
// and its backup must each hold one of the two records whole.
TEST_F(SavingUnderFaults, AProcessKilledWhileSavingLeavesOneOfTheTwoRecords) {
  const std::string records[] = {FormatSave(previous), FormatSave(next)};
  // How long a child takes from its fork to its first save whole, on this machine as loaded as it
  // is now (under the sanitizers, on a busy machine, far longer than on a quiet one): the kills
  // come up to twice that late, so that many of them find saves already done.
  const auto started = std::chrono::steady_clock::now();
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    WriteSave(file, next);
    [[maybe_unused]] auto n = write(pipeFds[1], "s", 1);
    _exit(0);
  }
  char done = 0;
  ASSERT_EQ(read(pipeFds[0], &done, 1), 1);
  const auto firstSave = std::chrono::steady_clock::now() - started;
  waitpid(first, nullptr, 0);
  close(pipeFds[0]);
  close(pipeFds[1]);
  const int latestKillUs = static_cast<int>(
      std::max<std::int64_t>(8000, 2 * std::chrono::duration_cast<std::chrono::microseconds>(firstSave).count()));
  ASSERT_FALSE(WriteSave(file, previous));  // the rounds start from the other record

  std::mt19937 random(12);
  int sawNext = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (unsigned i = 0;; ++i) WriteSave(file, i % 2 ? previous : next);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, latestKillUs)(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto saved = SavedRecord(file);
    ASSERT_TRUE(saved) << "the save does not load after the kill";
    EXPECT_TRUE(*saved == records[0] || *saved == records[1]) << "the save holds neither record whole";
    sawNext += *saved == records[1];
    if (fs::exists(dir.path / "my.dat.bak")) {
      auto backup = SavedRecord(dir.path / "my.dat.bak");
      EXPECT_TRUE(backup && (*backup == records[0] || *backup == records[1])) << "the backup is torn";
    }
  }
  EXPECT_GT(sawNext, 0) << "no kill came after a completed save; the test did not test";
  // The next save is not disturbed by what a kill left behind, and the next start clears it.
  ASSERT_FALSE(WriteSave(file, previous));
  EXPECT_TRUE(SameRecord(SavedRecord(file), records[0]));
  RemoveStaleTemporaries(file);
  EXPECT_TRUE(LeftoverTemporaries(dir.path).empty());
}

}  // namespace
}  // namespace sora::test
