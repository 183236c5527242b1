// The message window types two bytes a step, 10 ms a step, then holds the message my.wait ms.
#include "ui/messages.h"
#include "core/text.h"
#include "recording.h"

namespace sora::test {
namespace {

struct TypingCase {
  const char* what;
  const char* text;                // UTF-8
  std::vector<const char*> shown;  // what the window shows at each step, UTF-8
};

class SayTyping : public RecordingTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(SayTyping, ShowsTwoMoreBytesEachStepThenPauses) {
  const TypingCase& c = GetParam();
  g.my.wait = 700;
  Say(g, Sj(c.text));
  ASSERT_EQ(host.frames.size(), c.shown.size());
  // Every step, the last too, is a message still typing: it is told only once Said.
  for (std::size_t i = 0; i < c.shown.size(); ++i) {
    EXPECT_EQ(SjisToUtf8(At(i, "moji_l").caption), c.shown[i]) << "step " << i;
    EXPECT_TRUE(host.frames[i]->messageTyping) << "step " << i;
  }
  EXPECT_EQ(host.NowMs(), 10 * static_cast<int>(c.shown.size()) + 700);
  EXPECT_FALSE(g.form.messageTyping);
  ASSERT_FALSE(host.said.empty());
  EXPECT_EQ(SjisToUtf8(host.said.back()), c.text);
  EXPECT_EQ(SjisToUtf8(g.c("moji_l").Caption()), c.text);
}

// Without frames nothing sees the steps between, but the message takes the same time, as many
// sleeps, and ends with the same caption.
TEST_P(SayTyping, WithoutFramesTakesTheSameTimeAndEndsTheSame) {
  const TypingCase& c = GetParam();
  host.SetWantsFrames(false);
  g.my.wait = 700;
  g.c("moji_l").SetCaption(Sj("前"));
  Say(g, Sj(c.text));
  EXPECT_EQ(host.NowMs(), 10 * static_cast<int>(c.shown.size()) + 700);
  EXPECT_FALSE(g.form.messageTyping);
  EXPECT_EQ(SjisToUtf8(g.c("moji_l").Caption()), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, SayTyping,
    ::testing::Values(TypingCase{"empty, one empty step", "", {""}},
                      TypingCase{"four bytes in two steps", "あい", {"", "あ", "あい"}},
                      TypingCase{"five bytes, the last step one byte", "あいb", {"", "あ", "あい", "あいb"}},
                      // A cut inside a double-byte character leaves the half out until the next step.
                      TypingCase{"a cut keeps no half character", "aあい", {"", "a", "aあ", "aあい"}},
                      TypingCase{"single bytes two a step", "abcdef", {"", "ab", "abcd", "abcdef"}}),
    NamedBy<&TypingCase::what>{});

class SayInGame : public GameTest {};

TEST_F(SayInGame, WithoutAPauseMessagesFollowEachOther) {
  g.my.wait = 0;
  const int before = host.Repaints();
  Say(g, Sj("あいb"));
  Say(g, Sj("あい"));
  EXPECT_EQ(host.Repaints() - before, 4 + 3);
  EXPECT_EQ(host.NowMs(), 70);
  EXPECT_EQ(Said(), (std::vector<std::string>{"あいb", "あい"}));
}

TEST_F(SayInGame, KeepsTheTextColourAndTheLastMessage) {
  g.c("moji_l").SetFontColor(cl::Yellow);
  Say(g, Sj("アイテム"));
  EXPECT_EQ(g.c("moji_l").get().font.color, cl::Yellow);
  EXPECT_EQ(Caption("moji_l"), "アイテム");
}

}  // namespace
}  // namespace sora::test
