/*
 * Builds the world a test runs in and takes it down again. Each test gets a fresh folder for its
 * save and a game on the headless host, with handlers registered and timers started. Clicks and
 * moves go in through the runner, and results are read back from the host's transcript.
 */
#include "fixture.h"

#include <random>

#include "core/tables.h"

namespace sora::test {

TempDir::TempDir() {
  // A new name each time, made by this test alone and for it alone (mkdtemp's way, on every system).
  thread_local std::mt19937_64 random(std::random_device{}());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = base / ("soramina-test-" + std::to_string(random() % 1000000000000ULL));
    std::error_code ec;
    // True only when this call made the folder; a name already taken, or an error, leads to
    // another of the 100 tries.
    if (std::filesystem::create_directory(path, ec)) {
      std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

KeptVariable::KeptVariable(const char* name) : name_(name) {
  // Copied, since a later change to the environment may invalidate getenv's pointer. An unset
  // variable leaves kept_ without a value, which is not the same as an empty one.
  if (const char* value = std::getenv(name)) kept_ = value;
}

KeptVariable::~KeptVariable() { Set(kept_ ? kept_->c_str() : nullptr); }

// temp is declared before g, so its path exists when g is built and its folder goes only after g
// is gone.
GameTest::GameTest() : g(host, Paths{SORA_TEST_GAME_DIR, temp.path / "my.dat"}), loop(g), runner(g, host, loop) {
  host.KeepTranscript();
  RegisterAllHandlers(g);
  g.form.visibleHeight = 378;
  g.c("mark").Move(-100, -100);
  g.c("mark2").Move(-100, -100);
  loop.StartTimers();
  // Tests do not pause after messages unless they ask to.
  g.my.wait = 0;
}

void GameTest::LoadShippedTables() {
  auto err = LoadTables(std::filesystem::path(SORA_TEST_GAME_DIR) / "dat", g.tables);
  ASSERT_FALSE(err) << err->Message();
}

// A failed ASSERT leaves only this helper; the calling test runs on.
void GameTest::Click(const std::string& name) {
  ControlId id = g.form.Id(name);
  ASSERT_NE(id, kNoControl) << name;
  ASSERT_TRUE(g.form.IsShowing(id)) << name << " is not showing";
  runner.Input({InputEvent::Click, id});
}

void GameTest::Move(const std::string& name) {
  if (name == "form") {
    runner.Input({InputEvent::MouseMove, kNoControl});
    return;
  }
  ControlId id = g.form.Id(name);
  ASSERT_NE(id, kNoControl) << name;
  runner.Input({InputEvent::MouseMove, id});
}

void GameTest::Draws(std::initializer_list<RandomSource::Scripted> values) {
  for (RandomSource::Scripted v : values) g.rng.Queue(v);
}

// The added space keeps a kind from matching a longer one: "say hello" gives "hello" for "say",
// but "saying x" gives nothing.
std::vector<std::string> GameTest::Lines(const std::string& kind) const {
  std::vector<std::string> out;
  for (const std::string& line : host.Transcript())
    if (line.starts_with(kind + " ")) out.push_back(line.substr(kind.size() + 1));
  return out;
}

std::vector<std::string> GameTest::Said() const { return Lines("say"); }

std::string GameTest::Caption(const std::string& control) { return SjisToUtf8(g.c(control).Caption()); }

}  // namespace sora::test
