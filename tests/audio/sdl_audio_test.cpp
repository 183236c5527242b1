// The desktop's speakers for real, on SDL's disk driver: what would reach the sound card is
// written to a file, faster than real time.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "fixture.h"
#include "platform/sdl/audio.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

void Put16(std::string& s, unsigned v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
void Put32(std::string& s, unsigned v) { Put16(s, v & 0xFFFF), Put16(s, v >> 16); }
void Put32BigEndian(std::string& s, unsigned v) {
  for (int i = 3; i >= 0; --i) s += char((v >> (8 * i)) & 0xFF);
}

// A WAV in the device's own format (44100 Hz, 16 bits, stereo) holding one constant sample value,
// so that what the mixer writes can be told apart sound by sound.
void WriteWav(const fs::path& file, std::int16_t value, int frames) {
  std::string data;
  for (int i = 0; i < frames * 2; ++i) Put16(data, static_cast<std::uint16_t>(value));
  std::string wav = "RIFF";
  Put32(wav, 36 + static_cast<unsigned>(data.size()));
  wav += "WAVEfmt ";
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, 2);
  Put32(wav, 44100);
  Put32(wav, 44100 * 4);
  Put16(wav, 4);
  Put16(wav, 16);
  wav += "data";
  Put32(wav, static_cast<unsigned>(data.size()));
  wav += data;
  std::ofstream(file, std::ios::binary) << wav;
}

// A MIDI file with one piano note held for two seconds.
void WriteMidi(const fs::path& file) {
  const std::string track = {0x00,       char(0xC0), 0x00,                // piano
                             0x00,       char(0x90), 60,         100,     // note on
                             char(0x8F), 0x00,       char(0x80), 60,  0,  // 1920 ticks later, off
                             0x00,       char(0xFF), 0x2F,       0x00};   // end of track
  std::string midi = "MThd";
  Put32BigEndian(midi, 6);
  midi += std::string{0, 0, 0, 1, 0x03, char(0xC0)};  // format 0, one track, 960 ticks a quarter
  midi += "MTrk";
  Put32BigEndian(midi, static_cast<unsigned>(track.size()));
  midi += track;
  std::ofstream(file, std::ios::binary) << midi;
}

// Generous: under the sanitizers on a loaded machine, opening the device and loading the SoundFont
// for a piece has taken over 5 s.
template <typename Done>
bool WaitFor(Done done, int ms = 30000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class Speakers : public ::testing::Test {
 protected:
  Speakers() {
    output = temp.path / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    WriteWav(first = temp.path / "first.wav", 1000, 4410);
    WriteWav(second = temp.path / "second.wav", 3000, 4410);
    WriteMidi(piece = temp.path / "piece.mid");
  }
  ~Speakers() override { unsetenv("SDL_AUDIODRIVER"); }

  // The samples written to the disk "device".
  std::vector<std::int16_t> Samples() const {
    std::ifstream in(output, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> out(bytes.size() / 2);
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
  }
  static bool HaveSoundFont() { return fs::exists(SdlAudio::kSystemSoundFont); }

  TempDir temp;
  fs::path output, first, second, piece;
};

TEST_F(Speakers, TwoSoundsPlayOneAfterTheOtherNotMixed) {
  // The device keeps real time here, and the first sound lasts half a second: the second is asked
  // for long before the first ends, however busy the machine. (At full speed the device could
  // run past the first's end before the second was asked for, and start it a buffer later.)
  unsetenv("SDL_DISKAUDIODELAY");
  const fs::path longer = temp.path / "longer.wav";
  WriteWav(longer, 1000, 22050);
  {
    SdlAudio audio({});
    audio.Open();
    ASSERT_TRUE(audio.IsOpen());
    audio.PlaySound(longer);
    audio.PlaySound(second);
    ASSERT_TRUE(WaitFor([&] { return !audio.SoundsPending(); }));
  }
  const std::vector<std::int16_t> s = Samples();
  std::size_t ones = 0, threes = 0, others = 0, lastOne = 0, firstThree = s.size();
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == 1000) ++ones, lastOne = i;
    else if (s[i] == 3000) ++threes, firstThree = std::min(firstThree, i);
    else if (s[i] != 0) ++others;
  }
  EXPECT_EQ(ones, 22050u * 2);
  EXPECT_EQ(threes, 4410u * 2);
  EXPECT_EQ(others, 0u) << "the two sounds were mixed";
  EXPECT_EQ(firstThree, lastOne + 1) << "the second sound starts right where the first ends";
}

TEST_F(Speakers, ASoundIsDecodedOnceAndCanPlayAgain) {
  {
    SdlAudio audio({});
    audio.Open();
    for (int i = 0; i < 3; ++i) audio.PlaySound(first);
    ASSERT_TRUE(WaitFor([&] { return !audio.SoundsPending(); }));
    fs::remove(first);  // kept decoded: the file is no longer needed
    audio.PlaySound(first);
    ASSERT_TRUE(WaitFor([&] { return !audio.SoundsPending(); }));
  }
  const std::vector<std::int16_t> s = Samples();
  EXPECT_EQ(std::count(s.begin(), s.end(), std::int16_t{1000}), 4 * 4410 * 2);
}

TEST_F(Speakers, MusicPlaysThroughTheSoundFontAndStops) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  {
    SdlAudio audio({});
    audio.Open();
    audio.PlayMusic(piece);
    ASSERT_TRUE(WaitFor([&] { return audio.MusicPlaying(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    ASSERT_TRUE(WaitFor([&] { return audio.MusicSettled(); }));
    EXPECT_FALSE(audio.MusicPlaying());
  }
  const std::vector<std::int16_t> s = Samples();
  EXPECT_GT(std::count_if(s.begin(), s.end(), [](std::int16_t v) { return std::abs(v) > 100; }), 1000);
}

// A piece that gives way to another fades out: cut off in the middle of a wave, the speakers
// would jump from a loud sample to silence in one step, a click. Measured on the left channel: the
// largest step between two samples as the piece goes silent, against the largest while it played.
TEST_F(Speakers, APieceThatGivesWayFadesOutWithoutAClick) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  unsetenv("SDL_DISKAUDIODELAY");  // real time: the note still sounds when the next piece is asked for
  {
    SdlAudio audio({});
    audio.Open();
    audio.PlayMusic(piece);
    ASSERT_TRUE(WaitFor([&] { return audio.MusicPlaying(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    audio.PlayMusic(piece);  // a change of piece, as at a dungeon's entry
    ASSERT_TRUE(WaitFor([&] { return audio.MusicSettled() && audio.MusicPlaying(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const std::vector<std::int16_t> s = Samples();
  std::vector<int> left;
  for (std::size_t i = 0; i < s.size(); i += 2) left.push_back(s[i]);
  // The first piece: from its first sound to the silence while the next one loads (20 ms of zeros).
  const auto begin = std::find_if(left.begin(), left.end(), [](int v) { return v != 0; }) - left.begin();
  std::ptrdiff_t silence = -1;
  for (std::ptrdiff_t i = begin, zeros = 0; i < static_cast<std::ptrdiff_t>(left.size()); ++i) {
    zeros = left[static_cast<std::size_t>(i)] == 0 ? zeros + 1 : 0;
    if (zeros == 882) {
      silence = i - zeros + 1;
      break;
    }
  }
  ASSERT_GT(silence, begin + 4410) << "the first piece never went silent before the second";
  auto largestStep = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
    int most = 0;
    for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(from, 1); i <= to; ++i)
      most = std::max(most, std::abs(left[static_cast<std::size_t>(i)] - left[static_cast<std::size_t>(i - 1)]));
    return most;
  };
  const int playing = largestStep(begin, silence - 4410);  // before the last 100 ms
  const int ending = largestStep(silence - 64, silence);   // the last samples, into the silence
  EXPECT_GT(playing, 100) << "the piece was too quiet to tell";
  EXPECT_LE(ending, playing) << "a click: the piece stopped in a step of " << ending << ", where it moved at most "
                             << playing << " a sample while it played";
}

TEST_F(Speakers, CallsBeforeTheDeviceIsOpenAreSafeAndTheLastPieceStartsAfterwards) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  SdlAudio audio({});
  audio.PlaySound(first);
  audio.PlayMusic(piece);
  std::thread opener([&] { audio.Open(); });
  for (int i = 0; i < 50; ++i) audio.PlaySound(second);
  opener.join();
  EXPECT_TRUE(WaitFor([&] { return audio.MusicPlaying(); }));
}

TEST_F(Speakers, OpeningLeavesTheProgramsSignalsAlone) {
  struct sigaction before {
  }, after{};
  sigaction(SIGTERM, nullptr, &before);
  SdlAudio audio({});
  audio.Open();
  ASSERT_TRUE(audio.IsOpen());
  for (int signal : {SIGTERM, SIGINT}) {
    sigaction(signal, nullptr, &after);
    EXPECT_EQ(after.sa_handler, signal == SIGTERM ? before.sa_handler : SIG_DFL) << "signal " << signal;
  }
}

TEST_F(Speakers, WithoutADeviceTheGameGoesOnAndIsToldOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  {
    SdlAudio audio({});
    audio.Open();
    EXPECT_FALSE(audio.IsOpen());
    for (int i = 0; i < 3; ++i) {
      audio.PlaySound(first);
      audio.PlayMusic(piece);
      audio.StopMusic();
    }
    EXPECT_FALSE(audio.SoundsPending());
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no sound"), std::string::npos) << said;
  EXPECT_EQ(said.find("no sound"), said.rfind("no sound")) << said;
}

TEST_F(Speakers, MissingFilesAndSoundFontLeaveTheRestPlaying) {
  testing::internal::CaptureStderr();
  {
    SdlAudio audio({false, temp.path / "none.sf2"});
    audio.Open();
    ASSERT_TRUE(audio.IsOpen());
    audio.PlayMusic(piece);
    audio.PlaySound(temp.path / "walk.wav");
    audio.PlaySound(temp.path / "walk.wav");
    std::ofstream(temp.path / "bad.wav") << "not a sound";
    audio.PlaySound(temp.path / "bad.wav");
    audio.PlaySound(first);
    ASSERT_TRUE(WaitFor([&] { return !audio.SoundsPending(); }));
    EXPECT_FALSE(audio.MusicPlaying());
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("none.sf2"), std::string::npos) << said;
  EXPECT_EQ(said.find("walk.wav"), said.rfind("walk.wav")) << "told once: " << said;
  EXPECT_NE(said.find("bad.wav"), std::string::npos) << said;
  const std::vector<std::int16_t> s = Samples();
  EXPECT_EQ(std::count(s.begin(), s.end(), std::int16_t{1000}), 4410 * 2);
}

TEST_F(Speakers, MuteOpensNoDevice) {
  testing::internal::CaptureStderr();
  {
    SdlAudio audio({true, {}});
    audio.Open();
    EXPECT_FALSE(audio.IsOpen());
    audio.PlaySound(first);
    audio.PlayMusic(piece);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(fs::exists(output));
}

}  // namespace
}  // namespace sora::test
