// The game folder's media as the build makes them: every picture, sound
// effect and piece of music exists, has its size and format, and the music
// really sounds through the SoundFont.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

TEST(MediaPictures, EveryBitmapIsA24BitBmpOfItsSize) {
  for (const Picture& p : bitmaps()) {
    SCOPED_TRACE(p.path);
    const std::vector<unsigned char> bytes = readAll(p.path);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[28] | (bytes[29] << 8), 24) << "bits per pixel";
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

TEST(MediaSounds, EffectsAreShortSixteenBitWavs) {
  for (const char* f : {"1.wav", "on1.wav", "off1.wav", "item.wav", "walk.wav"}) {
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
    SDL_FreeWAV(buf);
  }
}

const char* kMusic[] = {"claping.mid", "lumo0.mid",   "lumo1.mid",   "lumo2.mid",   "lumo3.mid",  "lumo4.mid",
                        "lumo5.mid",   "lumo_s1.mid", "lumo_s2.mid", "lumo_s3.mid", "lumo_s4.mid"};

// What a Standard MIDI File says about itself: its length in seconds (following
// its tempo changes), and whether it chooses instruments and plays notes.
struct SmfSummary {
  bool valid = false;
  double seconds = 0;
  int programChanges = 0;
  int notes = 0;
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
  struct Tempo {
    std::uint64_t tick;
    std::uint32_t usPerQuarter;
  };
  std::vector<Tempo> tempos;
  std::uint64_t lastTick = 0;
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
        if (type == 0x51 && len == 3) tempos.push_back({tick, std::uint32_t(be(pos, 3))});
        pos += len;
      } else if (first == 0xf0 || first == 0xf7) {
        ++pos;
        pos += varLen();
      } else {
        if (first & 0x80) running = b[pos++];
        if (!running) return out;
        const int kind = running & 0xf0;
        if (kind == 0xc0) ++out.programChanges;
        if (kind == 0x90 && b[pos + 1] > 0) ++out.notes;
        pos += (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
      }
    }
    lastTick = std::max(lastTick, tick);
    pos = end;
  }
  std::sort(tempos.begin(), tempos.end(), [](const Tempo& a, const Tempo& c) { return a.tick < c.tick; });
  double us = 0;
  std::uint64_t at = 0;
  std::uint32_t tempo = 500000;
  for (const Tempo& tp : tempos) {
    if (tp.tick > lastTick) break;
    us += double(tp.tick - at) * tempo / division;
    at = tp.tick;
    tempo = tp.usPerQuarter;
  }
  us += double(lastTick - at) * tempo / division;
  out.seconds = us / 1e6;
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
  EXPECT_FALSE(summarise({'R', 'I', 'F', 'F'}).valid);
}

long fileSize(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? long(st.st_size) : -1;
}

// Plays the first seconds of one piece through SDL_mixer into the disk audio
// driver's file and returns the largest sample written, or -1 if it cannot play.
int renderPeak(const std::string& piece, const std::string& rawFile) {
  std::remove(rawFile.c_str());
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", rawFile.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  long start = -1;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) start = -2;
  if (start == -1 && Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == 0) {
    Mix_SetSoundFonts(kSoundFont);
    if (Mix_Music* mus = Mix_LoadMUS(dat(piece).c_str())) {
      // The driver writes as fast as it can and has been writing silence
      // since the device opened: listen from the moment the piece starts.
      start = std::max(0L, fileSize(rawFile));
      Mix_PlayMusic(mus, 0);
      const long want = start + 22050L * 2 * 2 * 4;  // four seconds of stereo
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (fileSize(rawFile) < want && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Mix_HaltMusic();
      Mix_FreeMusic(mus);
    }
    Mix_CloseAudio();
  }
  if (start != -2) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  unsetenv("SDL_AUDIODRIVER");  // later tests choose their own driver
  unsetenv("SDL_DISKAUDIOFILE");
  int peak = -1;
  if (start >= 0) {
    const std::vector<unsigned char> raw = readAll(rawFile);
    peak = 0;
    for (size_t i = size_t(start) & ~size_t(1); i + 1 < raw.size(); i += 2)
      peak = std::max(peak, std::abs(int(std::int16_t(raw[i] | (raw[i + 1] << 8)))));
  }
  std::remove(rawFile.c_str());
  return peak;
}

TEST(MediaMusic, EveryPieceSoundsThroughTheSoundFont) {
  const std::string tmp = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : std::string("/tmp")) +
                          "/sora_media_" + std::to_string(getpid()) + ".raw";
  for (const char* f : kMusic) {
    SCOPED_TRACE(f);
    const int peak = renderPeak(f, tmp);
    ASSERT_GE(peak, 0) << SDL_GetError() << " / " << Mix_GetError();
    EXPECT_GT(peak, 1000) << "the first seconds are not silent";
  }
}

}  // namespace
