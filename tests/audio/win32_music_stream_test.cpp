// The Windows program's music as it is decoded for the speakers (its stream needs no device, so
// it runs here): a piece goes on from its loop point each time its recording ends, every sample
// of the loop once and in order, with no gap; a fade goes to silence over its length and ends
// the piece; a file that is no piece is told.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "fixture.h"
#include "platform/win32/audio_stream.h"

namespace sora::test {
namespace {

using win::MusicStream;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A short piece: a second of a rising tone in each channel, made by sox as Ogg Vorbis.
class MusicStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string command = "sox -n -r 44100 -c 2 -b 16 '" + (dir.path / "piece.ogg").string() +
                                "' synth 1 sine 300-900 sine 500-700 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "sox cannot make the piece";
    bytes = ReadAll(dir.path / "piece.ogg");
    // The whole recording once, as it decodes from its start with no loop.
    auto once = MusicStream::Open(bytes, "", nullptr);
    ASSERT_NE(once, nullptr);
    frames = once->length();
    recording = Play(*once, frames, 4096);
  }
  // n frames of the stream, filled `chunk` frames at a time.
  static std::vector<short> Play(MusicStream& s, int n, int chunk) {
    std::vector<short> out;
    std::vector<short> buffer(static_cast<std::size_t>(chunk) * 2);
    while (static_cast<int>(out.size() / 2) < n) {
      const int got = s.Fill(buffer.data(), std::min(chunk, n - static_cast<int>(out.size() / 2)));
      if (got == 0) break;
      out.insert(out.end(), buffer.begin(), buffer.begin() + got * 2);
    }
    return out;
  }
  TempDir dir;
  std::string bytes;
  std::vector<short> recording;
  int frames = 0;
};

TEST_F(MusicStreamTest, GoesOnFromItsLoopPointWithEverySampleOnceAndNoGap) {
  ASSERT_EQ(frames, 44100);
  const int loopStart = 11025;  // a quarter of a second: {"loopStart": 0.25}
  auto stream = MusicStream::Open(bytes, R"({"loopStart": 0.25, "loopEnd": 1.0})", nullptr);
  ASSERT_NE(stream, nullptr);
  // Two passes and a half, in buffers that do not divide the recording.
  const int loop = frames - loopStart;
  const std::vector<short> heard = Play(*stream, frames + 2 * loop + 1000, 2205);
  ASSERT_EQ(static_cast<int>(heard.size() / 2), frames + 2 * loop + 1000) << "the piece stopped";
  int unlike = 0, first = -1;
  for (int f = 0; f < static_cast<int>(heard.size() / 2); ++f) {
    const int from = f < frames ? f : loopStart + (f - frames) % loop;
    for (int ch = 0; ch < 2; ++ch)
      if (std::abs(heard[f * 2 + ch] - recording[from * 2 + ch]) > 2) {
        ++unlike;
        if (first < 0) first = f;
      }
  }
  EXPECT_EQ(unlike, 0) << "the first sample unlike the recording's is frame " << first;
  EXPECT_FALSE(stream->Ended());
}

TEST_F(MusicStreamTest, WithoutALoopPointItLoopsFromItsStart) {
  auto stream = MusicStream::Open(bytes, "", nullptr);
  ASSERT_NE(stream, nullptr);
  const std::vector<short> heard = Play(*stream, frames + 500, 1000);
  ASSERT_EQ(static_cast<int>(heard.size() / 2), frames + 500);
  for (int f = 0; f < 500; ++f) ASSERT_NEAR(heard[(frames + f) * 2], recording[f * 2], 2) << "frame " << f;
}

TEST_F(MusicStreamTest, AFadeGoesToSilenceOverItsLengthAndEndsThePiece) {
  auto stream = MusicStream::Open(bytes, "", nullptr);
  ASSERT_NE(stream, nullptr);
  const std::vector<short> before = Play(*stream, 8000, 1000);
  stream->FadeOut(1764);  // 40 ms
  const std::vector<short> fade = Play(*stream, 5000, 1000);
  ASSERT_EQ(fade.size() / 2, 1764u) << "the fade is not as long as asked";
  EXPECT_TRUE(stream->Ended());
  for (int f = 0; f < 1764; ++f) {
    const int expected = recording[(8000 + f) * 2] * (1764 - f) / 1764;
    ASSERT_NEAR(fade[f * 2], expected, 3) << "frame " << f << " of the fade";
  }
  EXPECT_EQ(Play(*stream, 100, 100).size(), 0u) << "a piece that has faded out goes on";
}

TEST_F(MusicStreamTest, AFileThatIsNoPieceIsTold) {
  std::string why;
  EXPECT_EQ(MusicStream::Open("RIFF not a piece at all", "", &why), nullptr);
  EXPECT_NE(why.find("no Ogg Vorbis"), std::string::npos) << why;
}

TEST(MusicLoopPoint, IsReadInFramesAtThePiecesRate) {
  struct Case {
    const char* json;
    int rate, frames;
  } cases[] = {
      {R"({"loopStart": 4.445170068027211, "loopEnd": 67.05})", 44100, 196032},
      {R"({"loopStart": 0.5})", 48000, 24000},
      {R"({"loopEnd": 3.0})", 44100, 0},
      {"", 44100, 0},
      {R"({"loopStart": -2})", 44100, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(win::LoopStartOf(c.json, c.rate), c.frames) << c.json;
}

}  // namespace
}  // namespace sora::test
