// The Windows platform's files: the save in %APPDATA%\soramina4 under a Japanese user name, the
// lock against a second game, names from the command line, the warnings log.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>

#include "core/log.h"
#include "core/path_text.h"
#include "core/read_file.h"
#include "core/save_guard.h"
#include "core/user_dirs.h"
#include "fixture.h"
#include "reliability/reliability.h"
#include "ui/options.h"
#include "ui/settings.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

// A wide environment variable as it was, put back with the object (the narrow one of the fixture
// passes through the system's code page, which holds no Japanese here).
class KeptWideVariable {
 public:
  explicit KeptWideVariable(const wchar_t* name) : name_(name) {
    if (const wchar_t* value = _wgetenv(name)) kept_ = value;
  }
  ~KeptWideVariable() { _wputenv_s(name_.c_str(), kept_ ? kept_->c_str() : L""); }
  void Set(const std::wstring& value) const { _wputenv_s(name_.c_str(), value.c_str()); }

 private:
  std::wstring name_;
  std::optional<std::wstring> kept_;
};

fs::path ProgramFolder() {
  std::wstring program(32768, L'\0');
  program.resize(::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
  return fs::path(program).parent_path();
}

// Runs a program of this build with its words, waits for it, and gives its status and stderr.
struct Ran {
  DWORD status = 0;
  std::string err;
};
Ran RunProgram(const fs::path& program, const std::vector<std::wstring>& words) {
  std::wstring line = L"\"" + program.wstring() + L"\"";
  for (const std::wstring& w : words) line += L" \"" + w + L"\"";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {9999, "no pipe"};
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  start.hStdOutput = writeEnd;
  start.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  const BOOL started =
      ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process);
  ::CloseHandle(writeEnd);
  Ran ran;
  if (!started) {
    ::CloseHandle(readEnd);
    return {9999, "the program did not start"};
  }
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) ran.err.append(buffer, got);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  ::GetExitCodeProcess(process.hProcess, &ran.status);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);
  ::CloseHandle(readEnd);
  return ran;
}

TEST(WindowsFiles, TheSaveUnderAJapaneseUserNameIsWrittenReplacedAndReadWhole) {
  TempDir temp;
  const fs::path appData = temp.path / L"ユーザー" / L"AppData" / L"Roaming";
  KeptWideVariable kept(L"APPDATA");
  kept.Set(appData.wstring());
  const fs::path save = DefaultSaveFile(AppOptions{});
  ASSERT_EQ(save, appData / "soramina4" / "my.dat");
  ASSERT_FALSE(Files().MakeFolders(save.parent_path()));

  SaveLock lock;
  ASSERT_EQ(lock.Take(save), SaveLock::kTaken);
  const tmy first = DistinctHero(3), second = DistinctHero(5);
  SaveWriteOptions options;
  options.lock = &lock;
  ASSERT_FALSE(WriteSave(save, first, options));
  // The second write replaces the file the game holds open and locked.
  ASSERT_FALSE(WriteSave(save, second, options));
  tmy loaded;
  ASSERT_FALSE(LoadSave(save, loaded));
  EXPECT_EQ(FormatSave(loaded), FormatSave(second));
  EXPECT_EQ(FileBytes(save), FormatSave(second)) << "the same CP932 bytes, CR LF and all, as on Linux";
  fs::path backup = save;
  backup += ".bak";
  EXPECT_EQ(FileBytes(backup), FormatSave(first));
  EXPECT_TRUE(LeftoverTemporaries(save.parent_path()).empty());
}

TEST(WindowsFiles, TheSettingsAreKeptBesideTheSaveUnderAJapaneseUserName) {
  TempDir temp;
  KeptWideVariable kept(L"APPDATA");
  kept.Set((temp.path / L"ユーザー" / L"AppData").wstring());
  const fs::path file = UserDir("XDG_CONFIG_HOME", ".config") / "soramina4" / "settings.ini";
  EXPECT_EQ(file.parent_path(), DefaultSaveFile(AppOptions{}).parent_path());
  Settings s = Settings::Read(file);
  s.Set("window", "scale", "3");
  ASSERT_TRUE(s.Write(file));
  s.SetSwitch("window", "fullscreen", true);
  ASSERT_TRUE(s.Write(file));  // over the first
  const Settings again = Settings::Read(file);
  EXPECT_EQ(again.Number("window", "scale"), 3);
  EXPECT_EQ(again.Switch("window", "fullscreen"), true);
}

// The checked reader on Windows: a regular file of at most its kind's size, and nothing else.
TEST(WindowsFiles, TheReaderTakesOnlyARegularFileWithinItsKindsSize) {
  TempDir temp;
  const fs::path table = temp.path / L"表.dat", big = temp.path / "big.dat", folder = temp.path / "folder";
  std::ofstream(table, std::ios::binary) << "1\r\n2\r\n";
  std::ofstream(big, std::ios::binary) << std::string(MaxBytes(GameFile::Save) + 1, '0');
  fs::create_directory(folder);
  struct Case {
    const char* what;
    fs::path file;
    GameFile kind;
    bool read;
    const char* why;  // a part of the reason when it is not read
  };
  const Case cases[] = {
      {"a table", table, GameFile::Table, true, ""},
      {"a folder", folder, GameFile::Table, false, "folder"},
      {"missing", temp.path / "none.dat", GameFile::Table, false, "missing"},
      {"a save too big for one", big, GameFile::Save, false, "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadOutcome got = ReadGameFile(c.file, c.kind);
    EXPECT_EQ(got.text.has_value(), c.read) << got.why;
    if (c.read) EXPECT_EQ(*got.text, "1\r\n2\r\n");
    else EXPECT_NE(got.why.find(c.why), std::string::npos) << got.why;
  }
}

// A save's name so long that its temporary files' names are cut short: cut at a whole character,
// for half of one is no name Windows can be given. (82 characters: 250 bytes of UTF-8, as much as
// the Linux file system under Wine holds with ".bak"; NTFS would take 255 characters.)
TEST(WindowsFiles, ALongJapaneseSaveNameIsSavedWithItsBackup) {
  TempDir temp;
  std::wstring name;
  for (int i = 0; i < 20; ++i) name += L"ぼうけん";
  name += L"ぼう";
  const fs::path save = temp.path / (name + L".dat");
  const SaveObstacles obstacles = FindSaveObstacles(save);
  EXPECT_EQ(obstacles.save, std::nullopt) << *obstacles.save;
  EXPECT_EQ(obstacles.backup, std::nullopt) << *obstacles.backup;
  SaveLock lock;
  ASSERT_EQ(lock.Take(save), SaveLock::kTaken);
  SaveWriteOptions options;
  options.lock = &lock;
  ASSERT_FALSE(WriteSave(save, DistinctHero(1), options));
  ASSERT_FALSE(WriteSave(save, DistinctHero(2), options));
  EXPECT_TRUE(FileBytes(save) == FormatSave(DistinctHero(2)));
  fs::path backup = save;
  backup += ".bak";
  EXPECT_TRUE(FileBytes(backup) == FormatSave(DistinctHero(1)))
      << (FileBytes(backup) == FormatSave(DistinctHero(2)) ? "the backup is the new save" : "no such backup");
  for (const std::string& left : LeftoverTemporaries(temp.path)) ADD_FAILURE() << "left behind: " << left;
}

TEST(WindowsFiles, ASecondGameIsRefusedWhileTheFirstHoldsTheSave) {
  TempDir temp;
  const fs::path save = temp.path / L"セーブ" / "my.dat";
  ASSERT_FALSE(Files().MakeFolders(save.parent_path()));
  ASSERT_FALSE(WriteSave(save, DistinctHero(7)));
  SaveLock first;
  ASSERT_EQ(first.Take(save), SaveLock::kTaken);
  {
    SaveLock second;
    EXPECT_EQ(second.Take(save), SaveLock::kHeldByAnother);
  }
  // The lock keeps other games off, not readers: the game reads its own save while it holds it.
  EXPECT_EQ(ReadRegularFile(save, 1 << 20).text, FormatSave(DistinctHero(7)));

  const fs::path script = temp.path / "script.txt";
  std::ofstream(script) << "# the game starts and ends\n";
  const fs::path runner = ProgramFolder() / SORA_TEST_WIN_RUNNER;
  const std::vector<std::wstring> words = {L"--headless",   L"--game-dir",  fs::path(SORA_TEST_GAME_DIR).wstring(),
                                           L"--save",       save.wstring(), L"--script",
                                           script.wstring()};
  const Ran held = RunProgram(runner, words);
  EXPECT_EQ(held.status, 3u) << held.err;
  EXPECT_NE(held.err.find("another Soramina Star 4 is already playing"), std::string::npos) << held.err;
  EXPECT_EQ(FileBytes(save), FormatSave(DistinctHero(7))) << "the second game touches nothing";

  first.Release();
  const Ran free = RunProgram(runner, words);
  EXPECT_EQ(free.status, 0u) << free.err;
}

TEST(WindowsFiles, NamesOnTheCommandLineKeepTheirJapanese) {
  std::string error;
  const auto options = ParseOptions({"--save", "C:\\ユーザー\\my.dat", "--game-dir=D:\\ゲーム"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->saveFile.wstring(), L"C:\\ユーザー\\my.dat");
  EXPECT_EQ(options->gameDir.wstring(), L"D:\\ゲーム");
  EXPECT_EQ(Utf8Of(options->saveFile), "C:\\ユーザー\\my.dat");
}

TEST(WindowsFiles, TheWarningsLogAddsToWhatEarlierRunsWrote) {
  TempDir temp;
  const fs::path log = temp.path / L"ログ" / "warnings.log";
  OpenLog(log);
  LogWarning(LogCategory::Picture, "cannot load cg/a.bmp");
  OpenLog(log);  // the next run
  LogWarning(LogCategory::Picture, "cannot load cg/b.bmp");
  OpenLog({});
  const std::string text = FileBytes(log).value_or("");
  EXPECT_NE(text.find("picture: cannot load cg/a.bmp\n"), std::string::npos) << text;
  EXPECT_NE(text.find("picture: cannot load cg/b.bmp\n"), std::string::npos) << text;
  EXPECT_LT(text.find("cg/a.bmp"), text.find("cg/b.bmp"));
  std::size_t starts = 0;
  for (std::size_t at = text.find("-- soramina4 started 20"); at != std::string::npos;
       at = text.find("-- soramina4 started 20", at + 1))
    ++starts;
  EXPECT_EQ(starts, 2u) << text;
}

}  // namespace
}  // namespace sora::test
