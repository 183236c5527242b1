#pragma once
// A small world for tests: the game on the headless host with virtual time, scripted random
// draws and a transcript. Tables start empty; a test fills the rows it needs, or calls
// LoadShippedTables() for the game folder the build made.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/handlers.h"
#include "case_name.h"
#include "core/text.h"
#include "platform/headless/fields.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "ui/event_loop.h"
#include "ui/game.h"

namespace sora::test {

// A fresh temporary folder, removed with the object.
struct TempDir {
  std::filesystem::path path;
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

// An environment variable of the test process as it was, put back with the object.
class KeptVariable {
 public:
  explicit KeptVariable(const char* name);
  ~KeptVariable();
  KeptVariable(const KeptVariable&) = delete;
  KeptVariable& operator=(const KeptVariable&) = delete;
  // Sets it to `value`, or unsets it for nullptr.
  void Set(const char* value) const;

 private:
  std::string name_;
  std::optional<std::string> kept_;
};

// The headless host with the player closing the window at a chosen sleep or question, as the
// desktop host does it: from that moment the running handler finishes at once, its sleeps
// taking no time, and the question open at that moment is answered No. A question asked after
// the close must never reach the host: the game answers it No itself (Game::Confirm), and this
// host fails the test when one comes, so that no second guard here hides a game without it.
class ClosingHost : public HeadlessHost {
 public:
  int closeAtSleep = 0;    // 1-based count of sleeps; 0: never
  int closeAtConfirm = 0;  // 1-based count of questions; 0: never
  int sleeps = 0, confirms = 0;
  std::function<void()> onClose;  // the moment the player closes

  void Sleep(int ms) override {
    ++sleeps;
    if (!Closing() && sleeps == closeAtSleep) Close();
    if (!Closing()) HeadlessHost::Sleep(ms);
  }
  bool Confirm(const std::string& text) override {
    ++confirms;
    if (Closing()) ADD_FAILURE() << "a question reached the host after the close: " << SjisToUtf8(text);
    if (!Closing() && confirms == closeAtConfirm) Close();
    return !Closing() && HeadlessHost::Confirm(text);
  }
  void Close() {
    BeginClosing();
    if (onClose) onClose();
  }
};

class GameTest : public ::testing::Test {
 protected:
  GameTest();

  TempDir temp;
  HeadlessHost host;
  Game g;
  EventLoop loop;
  ScriptRunner runner;

  // Reads the tables of the game folder that the build made.
  void LoadShippedTables();
  // Player input, each followed by the timers that fell due.
  void Click(const std::string& name);
  void Move(const std::string& name);  // "form" for the window background
  void Wait(int ms) { runner.Wait(ms); }
  // Queues the next results of Random: a value ({3}), or a value with the range its draw must ask
  // for ({3, 8}: 3 of Random(8)).
  void Draws(std::initializer_list<RandomSource::Scripted> values);
  // The messages said so far (UTF-8), and the transcript lines of one kind ("sound", "music").
  std::vector<std::string> Said() const;
  std::vector<std::string> Lines(const std::string& kind) const;
  // A control's caption as UTF-8.
  std::string Caption(const std::string& control);
  bool Showing(const std::string& control) { return g.c(control).Showing(); }
  // Shows a panel with everything it lies in, as the game would have.
  void ShowPanel(const std::string& panel) { g.c(panel).Show(); }
};

// UTF-8 to CP932, for comparing with the game's texts.
inline std::string Sj(const std::string& utf8) { return ToSjis(utf8); }

}  // namespace sora::test
