#include "fixture.h"

#include <unistd.h>

#include "core/tables.h"

namespace sora::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "soramina-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

KeptVariable::KeptVariable(const char* name) : name_(name) {
  if (const char* value = std::getenv(name)) kept_ = value;
}

KeptVariable::~KeptVariable() { Set(kept_ ? kept_->c_str() : nullptr); }

void KeptVariable::Set(const char* value) const {
  if (value) setenv(name_.c_str(), value, 1);
  else unsetenv(name_.c_str());
}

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

std::vector<std::string> GameTest::Lines(const std::string& kind) const {
  std::vector<std::string> out;
  for (const std::string& line : host.Transcript())
    if (line.starts_with(kind + " ")) out.push_back(line.substr(kind.size() + 1));
  return out;
}

std::vector<std::string> GameTest::Said() const { return Lines("say"); }

std::string GameTest::Caption(const std::string& control) { return SjisToUtf8(g.c(control).Caption()); }

}  // namespace sora::test
