// A recording replays to the same game: inputs, answers before the input that asked, idle time.
#include <gtest/gtest.h>

#include "core/read_file.h"
#include "fixture.h"
#include "ui/recorder.h"

namespace sora::test {
namespace {

TEST(Recorder, WritesInputsAnswersAndIdleTimeAsAScript) {
  HeadlessHost host;
  TempDir dir;
  Game g(host, Paths{SORA_TEST_GAME_DIR, dir.path / "my.dat"});
  Recorder r(dir.path / "rec.txt", 99);
  ControlId button1 = g.form.Id("Button1"), list = g.form.Id("item_list");
  // Idle time runs from the last Handled to the next Input, so 150 - 100 gives "wait 50".
  r.Handled(100);
  r.Input(g.form, {InputEvent::MouseMove, kNoControl}, 150);
  r.Handled(150);
  r.Input(g.form, {InputEvent::MouseMove, kNoControl}, 160);  // the same place again: one line
  // The dropped move still restarts the idle count: the click's wait is 400 - 160 = 240, not 250.
  r.Handled(160);
  r.Input(g.form, {InputEvent::Click, button1}, 400);
  // Arrives after its click but must be written ahead of it, because a replayed click that finds
  // no answer queued stops the script.
  r.Answer(true);
  // The 1000 ms since the click went into handling it, so they yield no wait line.
  r.Handled(1400);
  // Press and release on row 2 fold into one "list item_list 2".
  r.Input(g.form, {InputEvent::MouseDown, list, 2}, 1400);
  r.Input(g.form, {InputEvent::MouseUp, list, 2}, 1400);
  r.Handled(1400);
  r.Input(g.form, {InputEvent::Close}, 1500);
  EXPECT_EQ(r.Lines(),
            (std::vector<std::string>{"# recorded by soramina4; replay with: soramina4 --headless --script FILE",
                                      "seed 99", "wait 50", "move form", "wait 240", "answer yes", "click Button1",
                                      "list item_list 2", "wait 100", "close"}));
  ASSERT_TRUE(r.Write());
  auto text = ReadGameFile(dir.path / "rec.txt", GameFile::Script).text;
  ASSERT_TRUE(text);
  EXPECT_NO_THROW(ParseScript(*text)) << "the recording is a valid script";
  // The header line is present before any input is recorded.
  EXPECT_EQ(Recorder(dir.path / "dev.txt", 1, /*dev=*/true).Lines()[0], kDevRecordingHeader);
}

}  // namespace
}  // namespace sora::test
