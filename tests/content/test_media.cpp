// The game folder's media as the build makes them: every picture, sound
// effect and piece of music exists, has its size and format, and the music
// really sounds through the SoundFont, loops on the beat and leaves the
// effects room to sound over it without clipping.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kGame = SORA_TEST_GAME_DIR;
const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

std::string cg(const std::string& f) { return kGame + "/cg/" + f; }
std::string res(const std::string& f) { return kGame + "/res/" + f; }
std::string dat(const std::string& f) { return kGame + "/dat/" + f; }

std::vector<unsigned char> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Picture {
  std::string path;
  int w, h;
};

std::vector<Picture> bitmaps() {
  std::vector<Picture> v = {{cg("map.bmp"), 200, 200},  {cg("unit-1.bmp"), 64, 64},  {cg("ghost.bmp"), 64, 64},
                            {cg("char-1.bmp"), 64, 64}, {cg("s.bmp"), 150, 150},     {cg("jau.bmp"), 140, 140},
                            {cg("jau2.bmp"), 140, 140}, {cg("jau3.bmp"), 140, 140},  {cg("f.bmp"), 640, 64},
                            {cg("room.bmp"), 160, 160}, {cg("title.bmp"), 541, 365}, {res("ken.bmp"), 64, 64},
                            {res("card.bmp"), 64, 64},  {res("end2.bmp"), 153, 261}};
  for (int i = 0; i <= 26; ++i) v.push_back({cg("unit" + std::to_string(i) + ".bmp"), 64, 64});
  for (int i = 2; i <= 18; ++i) v.push_back({cg("boss" + std::to_string(i) + ".bmp"), 64, 64});
  for (int i = 0; i <= 3; ++i) v.push_back({cg("pic" + std::to_string(i) + ".bmp"), 153, 261});
  for (int i = 1; i <= 7; ++i) v.push_back({cg("hana" + std::to_string(i) + ".bmp"), 137, 137});
  return v;
}

// 8 bits a pixel: the game reads such a file straight into a picture of a byte a pixel.
TEST(MediaPictures, EveryBitmapIsAn8BitBmpOfItsSize) {
  for (const Picture& p : bitmaps()) {
    SCOPED_TRACE(p.path);
    const std::vector<unsigned char> bytes = readAll(p.path);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[28] | (bytes[29] << 8), 8) << "bits per pixel";
    const QImage img(QString::fromStdString(p.path));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), p.w);
    EXPECT_EQ(img.height(), p.h);
    // Not a blank: a drawn picture has many colours.
    QList<QRgb> seen;
    for (int y = 0; y < img.height() && seen.size() < 8; y += 3)
      for (int x = 0; x < img.width() && seen.size() < 8; x += 3)
        if (!seen.contains(img.pixel(x, y))) seen.push_back(img.pixel(x, y));
    EXPECT_GE(seen.size(), 8);
  }
}

TEST(MediaPictures, GlyphsAndIconsArePngsWithTransparency) {
  std::vector<Picture> pngs = {{res("glyph_help.png"), 24, 24},
                               {res("glyph_pet.png"), 24, 24},
                               {res("glyph_item.png"), 24, 24},
                               {res("glyph_opening.png"), 24, 24},
                               {res("glyph_hero.png"), 24, 24}};
  for (int s : {16, 32, 48, 64, 128, 256}) pngs.push_back({res("icon-" + std::to_string(s) + ".png"), s, s});
  for (const Picture& p : pngs) {
    SCOPED_TRACE(p.path);
    const QImage img(QString::fromStdString(p.path), "PNG");
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(p.w, p.h));
    ASSERT_TRUE(img.hasAlphaChannel());
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "a corner shows through";
    EXPECT_EQ(qAlpha(img.pixel(p.w / 2, p.h / 2)), 255) << "the middle is drawn";
  }
  const std::vector<unsigned char> svg = readAll(res("icon.svg"));
  EXPECT_NE(std::string(svg.begin(), svg.end()).find("<svg"), std::string::npos);
}

// Pictures the window shows "transparent" take the colour of their
// bottom-left pixel as the see-through key; ours use the window's teal.
TEST(MediaPictures, TransparentPicturesSitOnTheWindowTeal) {
  for (const std::string& path : {cg("s.bmp"), res("ken.bmp"), res("card.bmp")}) {
    SCOPED_TRACE(path);
    const QImage img(QString::fromStdString(path));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(0, img.height() - 1), qRgb(0, 128, 128));
    int drawn = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) drawn += img.pixel(x, y) != qRgb(0, 128, 128);
    EXPECT_GT(drawn, img.width() * img.height() / 5);
  }
}

// The battle shows only the square (0,0)-(64,64) of a picture, so that is
// what must tell one foe from another.
double differingShare(const QImage& a, const QImage& b) {
  int differ = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int d = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
      differ += d > 48;
    }
  return differ / 4096.0;
}

TEST(MediaPictures, FoesAndFiguresDifferFromEachOther) {
  std::vector<std::pair<std::string, QImage>> squares;
  auto add = [&](const std::string& name, const QImage& img) { squares.push_back({name, img.copy(0, 0, 64, 64)}); };
  for (int i = 0; i <= 26; ++i)
    add("unit" + std::to_string(i), QImage(QString::fromStdString(cg("unit" + std::to_string(i) + ".bmp"))));
  for (const char* f : {"unit-1", "ghost", "char-1"})
    add(f, QImage(QString::fromStdString(cg(std::string(f) + ".bmp"))));
  for (int i = 2; i <= 18; ++i)
    add("boss" + std::to_string(i), QImage(QString::fromStdString(cg("boss" + std::to_string(i) + ".bmp"))));
  const QImage strip(QString::fromStdString(cg("f.bmp")));
  ASSERT_EQ(strip.width(), 640);
  for (int k = 0; k < 10; ++k) add("figure" + std::to_string(k), strip.copy(64 * k, 0, 64, 64));
  for (const auto& [name, img] : squares) ASSERT_GE(img.width(), 64) << name;
  for (size_t i = 0; i < squares.size(); ++i)
    for (size_t j = i + 1; j < squares.size(); ++j)
      EXPECT_GT(differingShare(squares[i].second, squares[j].second), 0.2)
          << squares[i].first << " looks too much like " << squares[j].first;
}

const char* kEffects[] = {"1.wav", "on1.wav", "off1.wav", "item.wav", "walk.wav"};

TEST(MediaSounds, EffectsAreShortSixteenBitWavsThatStartAndEndAtSilence) {
  for (const char* f : kEffects) {
    SCOPED_TRACE(f);
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    ASSERT_NE(SDL_LoadWAV(dat(f).c_str(), &spec, &buf, &len), nullptr) << SDL_GetError();
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    EXPECT_TRUE(spec.freq == 22050 || spec.freq == 44100) << spec.freq;
    const double seconds = double(len) / (2.0 * spec.channels * spec.freq);
    EXPECT_GE(seconds, 0.1 - 1e-3);
    EXPECT_LE(seconds, 0.8);
    int peak = 0;
    const Sint16* s = reinterpret_cast<const Sint16*>(buf);
    for (Uint32 i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    EXPECT_GT(peak, 4000) << "audible";
    // A sound that starts or stops away from zero clicks.
    ASSERT_GE(len, 4u);
    EXPECT_LE(std::abs(int(s[0])), 328) << "the first sample is over 1% of full scale";
    EXPECT_LE(std::abs(int(s[len / 2 - 1])), 328) << "the last sample is over 1% of full scale";
    SDL_FreeWAV(buf);
  }
}

const char* kMusic[] = {"claping.mid", "lumo0.mid",   "lumo1.mid",   "lumo2.mid",   "lumo3.mid",  "lumo4.mid",
                        "lumo5.mid",   "lumo_s1.mid", "lumo_s2.mid", "lumo_s3.mid", "lumo_s4.mid"};

// What a Standard MIDI File says about itself: its length in seconds (following
// its tempo changes), whether it chooses instruments and plays notes, and where
// its notes and bars lie.
struct SmfSummary {
  bool valid = false;
  double seconds = 0;
  int programChanges = 0;
  int notes = 0;
  std::uint64_t endTick = 0;        // the last event: the end of track, where a player loops
  std::uint64_t firstNoteTick = 0;  // the first note-on
  std::uint64_t lastNoteEnd = 0;    // the last note-off
  std::uint64_t barTicks = 0;       // from the time signature (4/4 without one)
  struct Tempo {
    std::uint64_t tick;
    std::uint32_t usPerQuarter;
  };
  int division = 0;
  std::vector<Tempo> tempos;  // in order of their ticks

  double secondsAt(std::uint64_t tick) const {
    double us = 0;
    std::uint64_t at = 0;
    std::uint32_t tempo = 500000;
    for (const Tempo& tp : tempos) {
      if (tp.tick > tick) break;
      us += double(tp.tick - at) * tempo / division;
      at = tp.tick;
      tempo = tp.usPerQuarter;
    }
    return (us + double(tick - at) * tempo / division) / 1e6;
  }
  // The whole bars from the first note to the last note's end, in seconds: what one pass of
  // a seamless loop lasts.
  double barsSeconds() const {
    const std::uint64_t bars = (lastNoteEnd - firstNoteTick + barTicks - 1) / barTicks;
    return secondsAt(firstNoteTick + bars * barTicks) - secondsAt(firstNoteTick);
  }
};

SmfSummary summarise(const std::vector<unsigned char>& b) {
  SmfSummary out;
  auto be = [&](size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[at + i];
    return v;
  };
  if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") return out;
  const int tracks = int(be(10, 2));
  const int division = int(be(12, 2));
  if (division <= 0 || (division & 0x8000)) return out;
  out.division = division;
  out.barTicks = 4u * division;
  out.firstNoteTick = UINT64_MAX;
  size_t pos = 8 + be(4, 4);
  for (int t = 0; t < tracks; ++t) {
    if (pos + 8 > b.size() || std::string(b.begin() + pos, b.begin() + pos + 4) != "MTrk") return out;
    const size_t end = pos + 8 + be(pos + 4, 4);
    if (end > b.size()) return out;
    pos += 8;
    std::uint64_t tick = 0;
    unsigned char running = 0;  // running status: only channel messages set it
    auto varLen = [&] {
      std::uint32_t v = 0;
      while (pos < end) {
        const unsigned char c = b[pos++];
        v = (v << 7) | (c & 0x7f);
        if (!(c & 0x80)) break;
      }
      return v;
    };
    while (pos < end) {
      tick += varLen();
      if (pos >= end) return out;
      const unsigned char first = b[pos];
      if (first == 0xff) {
        const unsigned char type = b[pos + 1];
        pos += 2;
        const std::uint32_t len = varLen();
        if (type == 0x51 && len == 3) out.tempos.push_back({tick, std::uint32_t(be(pos, 3))});
        if (type == 0x58 && len >= 2) out.barTicks = (std::uint64_t(b[pos]) * division * 4) >> b[pos + 1];
        pos += len;
      } else if (first == 0xf0 || first == 0xf7) {
        ++pos;
        pos += varLen();
      } else {
        if (first & 0x80) running = b[pos++];
        if (!running) return out;
        const int kind = running & 0xf0;
        const bool noteOn = kind == 0x90 && b[pos + 1] > 0;
        if (kind == 0xc0) ++out.programChanges;
        if (noteOn) ++out.notes, out.firstNoteTick = std::min(out.firstNoteTick, tick);
        if (kind == 0x80 || (kind == 0x90 && !noteOn)) out.lastNoteEnd = std::max(out.lastNoteEnd, tick);
        pos += (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
      }
    }
    out.endTick = std::max(out.endTick, tick);
    pos = end;
  }
  if (out.notes == 0 || out.barTicks == 0) return out;
  std::sort(out.tempos.begin(), out.tempos.end(),
            [](const SmfSummary::Tempo& a, const SmfSummary::Tempo& c) { return a.tick < c.tick; });
  out.seconds = out.secondsAt(out.endTick);
  out.valid = true;
  return out;
}

TEST(MediaMusic, PiecesAreGeneralMidiLoopsOfHalfAMinuteToAMinuteAndAHalf) {
  for (const char* f : kMusic) {
    SCOPED_TRACE(f);
    const SmfSummary s = summarise(readAll(dat(f)));
    ASSERT_TRUE(s.valid);
    EXPECT_GE(s.seconds, 30.0);
    EXPECT_LE(s.seconds, 90.0);
    EXPECT_GE(s.programChanges, 1) << "chooses its instruments";
    EXPECT_GE(s.notes, 100);
    // A seamless loop: the first note on the first tick, the end on a bar line.
    EXPECT_EQ(s.firstNoteTick, 0u);
    EXPECT_EQ(s.endTick % s.barTicks, 0u) << "ends " << s.endTick % s.barTicks << " ticks past a bar line";
    EXPECT_LE(s.endTick - s.lastNoteEnd, s.barTicks / 8) << "the last bar falls silent before the loop";
  }
}

TEST(MediaMusic, TheSummaryFollowsTempoChanges) {
  // One quarter at 120 bpm, then a tempo of 60 bpm for four more quarters: 0.5 s + 4 s.
  // clang-format off
  const std::vector<unsigned char> smf = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  // format 0, one track, 96 ticks a quarter
      'M', 'T', 'r', 'k', 0, 0, 0, 23,
      0x00, 0xc0, 5,                           // program change
      0x00, 0x90, 60, 100,                     // note on
      0x60, 0xff, 0x51, 3, 0x0f, 0x42, 0x40,   // a quarter later: one second a quarter from now on
      0x83, 0x00, 0x80, 60, 0,                 // 384 ticks later: note off
      0x00, 0xff, 0x2f, 0};                    // end of track
  // clang-format on
  const SmfSummary s = summarise(smf);
  ASSERT_TRUE(s.valid);
  EXPECT_NEAR(s.seconds, 4.5, 1e-9);
  EXPECT_EQ(s.programChanges, 1);
  EXPECT_EQ(s.notes, 1);
  EXPECT_EQ(s.firstNoteTick, 0u);
  EXPECT_EQ(s.lastNoteEnd, 480u);
  EXPECT_EQ(s.barTicks, 384u) << "4/4 without a time signature";
  // The note ends in the second bar: two bars, one quarter at 120 bpm and seven at 60.
  EXPECT_NEAR(s.barsSeconds(), 0.5 + 7.0, 1e-9);
  EXPECT_FALSE(summarise({'R', 'I', 'F', 'F'}).valid);
}

#ifdef SORA_TEST_MIDILOOP
// midiloop on a piece the way abc2midi writes it: its note a tick after the beat, a tail after
// the bar. A damaged file stops it (and with it the build), leaving nothing behind.
TEST(MediaMusic, MidiloopPutsTheFirstNoteOnTheBeatAndTheEndOnTheBarLine) {
  // clang-format off
  const std::vector<unsigned char> compiled = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  // one track, 96 ticks a quarter
      'M', 'T', 'r', 'k', 0, 0, 0, 24,
      0x00, 0xff, 0x58, 4, 3, 2, 24, 8,  // 3/4: a bar of 288 ticks
      0x01, 0xc0, 5,                     // tick 1: program change
      0x00, 0x90, 60, 100,               // and the note
      0x82, 0x1f, 0x80, 60, 0,           // tick 288: its end, on the bar line
      0x1a, 0xff, 0x2f, 0};              // 26 ticks later: end of track
  // clang-format on
  const std::string dir = testing::TempDir() + "midiloop_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  auto midiloop = [&](const std::vector<unsigned char>& bytes) {
    std::ofstream(dir + "/in.mid", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const int status =
        std::system(("'" SORA_TEST_MIDILOOP "' " + dir + "/in.mid " + dir + "/out.mid 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(midiloop(compiled), 0);
  const SmfSummary s = summarise(readAll(dir + "/out.mid"));
  ASSERT_TRUE(s.valid);
  EXPECT_EQ(s.firstNoteTick, 0u);
  EXPECT_EQ(s.lastNoteEnd, 287u);
  EXPECT_EQ(s.endTick, 288u) << "the end of track on the bar line";
  EXPECT_EQ(s.programChanges, 1);

  const std::vector<unsigned char> damaged(compiled.begin(), compiled.end() - 2);
  EXPECT_EQ(midiloop(damaged), 1);
  EXPECT_FALSE(std::filesystem::exists(dir + "/out.mid"));
  std::filesystem::remove_all(dir);
}
#endif

// The speakers as the game drives them (44100 Hz stereo; the music's and the effects' volumes
// left at SDL_mixer's full 128, as the game leaves them), on SDL's disk driver, which writes as
// fast as it can. What the mixer hands the driver is caught in memory after the mix.
class MixedOutput {
 public:
  static constexpr int kRate = 44100;

  MixedOutput() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    open_ = initialised_ && Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
    if (!open_) return;
    Mix_SetSoundFonts(kSoundFont);
    Mix_SetPostMix(&MixedOutput::Catch, this);
  }
  ~MixedOutput() {
    if (open_) {
      Mix_SetPostMix(nullptr, nullptr);
      Mix_CloseAudio();
    }
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_AUDIODRIVER");  // later tests choose their own driver
    unsetenv("SDL_DISKAUDIOFILE");
  }
  bool open() const { return open_; }

  // A piece looping from its start, as interleaved stereo from its first sound on, for the given
  // seconds; empty if it cannot play.
  std::vector<Sint16> Loop(const std::string& piece, double seconds) {
    Mix_Music* music = Mix_LoadMUS(dat(piece).c_str());
    if (!music) return {};
    {
      std::lock_guard lock(mu_);
      caught_.clear();
      catching_ = true;
    }
    Mix_PlayMusic(music, -1);
    const size_t want = size_t(seconds * kRate) * 2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    for (bool done = false; !done && std::chrono::steady_clock::now() < deadline;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::lock_guard lock(mu_);
      done = caught_.size() >= want;
    }
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    std::lock_guard lock(mu_);
    catching_ = false;
    return std::move(caught_);
  }

  // An effect as the mixer holds it once loaded: at the device's rate, in stereo.
  static std::vector<Sint16> Effect(const std::string& wav) {
    Mix_Chunk* chunk = Mix_LoadWAV(dat(wav).c_str());
    if (!chunk) return {};
    const Sint16* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    std::vector<Sint16> out(s, s + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return out;
  }

  static constexpr int kSilence = 32;  // below -60 dB of full scale

 private:
  static void Catch(void* self, Uint8* stream, int bytes) {  // on SDL's audio thread
    auto* me = static_cast<MixedOutput*>(self);
    const Sint16* s = reinterpret_cast<const Sint16*>(stream);
    const int count = bytes / 2;
    std::lock_guard lock(me->mu_);
    if (!me->catching_) return;
    // The driver runs ahead while the piece is being started: what comes before it is left out.
    int from = 0;
    if (me->caught_.empty())
      while (from < count && std::abs(int(s[from])) <= kSilence) ++from;
    me->caught_.insert(me->caught_.end(), s + (from & ~1), s + count);
  }

  bool initialised_ = false, open_ = false;
  std::mutex mu_;
  std::vector<Sint16> caught_;
  bool catching_ = false;
};

// Log energy of the 2 ms of stereo from a frame on. The loop is found by the shape of the sound,
// not its waveform: the synthesiser's chorus runs on across the loop, so samples do not repeat.
double logEnergy(const std::vector<Sint16>& s, size_t frame) {
  double sum = 0;
  for (size_t i = 2 * frame; i < 2 * (frame + 88); ++i) sum += double(s[i]) * s[i];
  return std::log(sum + 1e4);
}

// Where the second pass begins against where it should, `period` frames after the first: the
// shift (from 10 ms early to 100 ms late) at which the sound best repeats the first pass's opening
// four seconds, and how far it then differs from them (RMS of the 2 ms levels, in dB).
struct LoopMatch {
  double lateness = 0;  // seconds
  double mismatchDb = 0;
};
LoopMatch matchLoop(const std::vector<Sint16>& s, size_t period) {
  constexpr size_t kHop = 22;                                            // half a millisecond
  constexpr size_t kFrom = MixedOutput::kRate / 20, kBlocks = 4 * 2000;  // 50 ms to 4 s in
  constexpr long kEarly = 20, kLate = 200;                               // in hops
  std::vector<double> second;
  for (long h = -kEarly; h < long(kBlocks) + kLate; ++h) second.push_back(logEnergy(s, kFrom + period + h * kHop));
  std::vector<double> first;
  for (size_t b = 0; b < kBlocks; ++b) first.push_back(logEnergy(s, kFrom + b * kHop));
  double best = 1e300;
  long bestShift = 0;
  for (long shift = 0; shift <= kEarly + kLate; ++shift) {
    double miss = 0;
    for (size_t b = 0; b < kBlocks; ++b) miss += (first[b] - second[b + shift]) * (first[b] - second[b + shift]);
    if (miss < best) best = miss, bestShift = shift;
  }
  return {double((bestShift - kEarly) * long(kHop)) / MixedOutput::kRate,
          10 / std::log(10.0) * std::sqrt(best / kBlocks)};
}

// The level of [from, from + frames) in dB of full scale (RMS).
double levelDb(const std::vector<Sint16>& s, size_t from, size_t frames) {
  double sum = 0;
  for (size_t i = 2 * from; i < 2 * (from + frames); ++i) sum += double(s[i]) * s[i];
  return 10 * std::log10(sum / (2.0 * frames) / (32768.0 * 32768.0));
}

struct Peaks {
  int up = 0, down = 0;  // the highest sample and the depth of the lowest
};
Peaks peaks(const std::vector<Sint16>& s, size_t from, size_t to) {
  Peaks p;
  for (size_t i = from; i < to; ++i) p.up = std::max(p.up, int(s[i])), p.down = std::max(p.down, -int(s[i]));
  return p;
}

TEST(MediaMusic, EveryPieceSoundsThroughTheSoundFont) {
  MixedOutput speakers;
  ASSERT_TRUE(speakers.open()) << SDL_GetError() << " / " << Mix_GetError();
  for (const char* f : kMusic) {
    SCOPED_TRACE(f);
    const std::vector<Sint16> sound = speakers.Loop(f, 4);
    ASSERT_FALSE(sound.empty()) << Mix_GetError();
    const Peaks p = peaks(sound, 0, sound.size());
    EXPECT_GT(std::max(p.up, p.down), 1000) << "the first seconds are not silent";
  }
}

class PieceOverTheSpeakers : public testing::TestWithParam<const char*> {};

// One pass and a little of the next, rendered once, carries all three: the loop restarts on the
// beat (the second pass repeats the first after whole bars, within 5 ms), the last second is about
// as loud as the first (no fade into a fresh start), and every effect fits over the loudest
// moment. An effect may start at any moment, so its peak can meet the music's, and the mixer adds
// the two: their sum must stay inside full scale.
TEST_P(PieceOverTheSpeakers, LoopsOnTheBeatAtAnEvenLevelWithRoomForEveryEffect) {
  const SmfSummary score = summarise(readAll(dat(GetParam())));
  ASSERT_TRUE(score.valid);
  MixedOutput speakers;
  ASSERT_TRUE(speakers.open()) << SDL_GetError() << " / " << Mix_GetError();
  const double pass = score.barsSeconds();
  const std::vector<Sint16> sound = speakers.Loop(GetParam(), pass + 5);
  ASSERT_GE(sound.size(), size_t((pass + 4.5) * MixedOutput::kRate) * 2) << "the piece did not play";
  const size_t period = size_t(pass * MixedOutput::kRate + 0.5), second = MixedOutput::kRate;

  const LoopMatch loop = matchLoop(sound, period);
  EXPECT_LE(loop.mismatchDb, 6.0) << "the second pass does not repeat the first";
  EXPECT_LE(std::abs(loop.lateness) * 1000, 5.0) << "ms late at the loop";

  const double start = levelDb(sound, 0, second), end = levelDb(sound, period - second, second);
  EXPECT_LE(std::abs(end - start), 3.0) << "the first second at " << start << " dB, the last at " << end << " dB";

  const Peaks music = peaks(sound, 0, 2 * period);  // one pass of stereo
  for (const char* effect : kEffects) {
    const std::vector<Sint16> wav = MixedOutput::Effect(effect);
    ASSERT_FALSE(wav.empty()) << effect << ": " << Mix_GetError();
    const Peaks fx = peaks(wav, 0, wav.size());
    EXPECT_LE(music.up + fx.up, 32767) << effect << " over the loudest moment clips";
    EXPECT_LE(music.down + fx.down, 32768) << effect << " over the loudest moment clips";
  }
}

INSTANTIATE_TEST_SUITE_P(MediaMusic, PieceOverTheSpeakers, testing::ValuesIn(kMusic),
                         [](const testing::TestParamInfo<const char*>& piece) {
                           const std::string file = piece.param;
                           return file.substr(0, file.find('.'));
                         });

}  // namespace
