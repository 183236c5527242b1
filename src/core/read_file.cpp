#include "core/read_file.h"

#include "core/path_text.h"

#include <algorithm>

namespace sora {

namespace {

struct KindRule {
  GameFile kind;
  const char* name;
  std::uint64_t maxBytes;  // far beyond any file of the kind the game ships or a player makes
};
constexpr std::uint64_t kMiB = 1u << 20;
constexpr KindRule kRules[] = {
    {GameFile::Table, "table", 16 * kMiB},
    // The most a script from a pipe may hold, kept whole (one in a regular file plays as it is
    // read, whatever its length).
    {GameFile::Script, "script", 64 * kMiB},
    {GameFile::Sound, "sound", 16 * kMiB},
    {GameFile::Music, "piece of music", 4 * kMiB},
    {GameFile::Picture, "picture", 64 * kMiB},
    {GameFile::Face, "face", 64 * kMiB},
    // Only looked at: the synthesiser reads it.
    {GameFile::SoundFont, "SoundFont", 4096 * kMiB},
    {GameFile::Settings, "settings file", 64 * 1024},
    {GameFile::Save, "save", 8 * kMiB},
};
const KindRule& Rule(GameFile kind) {
  for (const KindRule& r : kRules)
    if (r.kind == kind) return r;
  return kRules[0];
}

}  // namespace

const char* KindName(GameFile kind) { return Rule(kind).name; }
std::uint64_t MaxBytes(GameFile kind) { return Rule(kind).maxBytes; }

std::string CannotRead(GameFile kind, const std::filesystem::path& file, const std::string& why) {
  return std::string("cannot read the ") + KindName(kind) + " " + Utf8Of(file) + ": " + why;
}

CheckedFile::CheckedFile(const std::filesystem::path& file, GameFile kind, std::chrono::milliseconds pipeSilence,
                         std::uint64_t maxBytes)
    : open_(OpenForReading(file, kind == GameFile::Script)),
      kind_(kind),
      // A script in a regular file is read a line at a time as it plays, whatever its length.
      maxBytes_(maxBytes                                  ? maxBytes
                : kind == GameFile::Script && !open_.pipe ? UINT64_MAX - 1
                                                          : MaxBytes(kind)),
      pipeSilence_(pipeSilence) {
  if (!IsOpen()) Fail(open_.why);
  else if (Size() > maxBytes_) Fail(TooLarge());
}

CheckedFile::~CheckedFile() {
  if (IsOpen()) CloseFile(open_.handle);
}

void CheckedFile::Fail(std::string why) {
  why_ = std::move(why);
  failed_ = true;
}

std::string CheckedFile::TooLarge() const {
  return "it is larger than " + std::to_string(maxBytes_) + " bytes, more than a " + KindName(kind_) + " can ever hold";
}

std::size_t CheckedFile::Read(char* into, std::size_t n) {
  if (!IsOpen() || failed_) return 0;
  // One byte past the limit may be read, so that a file just too large is told from one that fits.
  const std::uint64_t room = maxBytes_ + 1 - taken_;
  const std::int64_t got = ReadFromFile(open_.handle, into, static_cast<std::size_t>(std::min<std::uint64_t>(n, room)),
                                        open_.pipe ? pipeSilence_ : std::chrono::milliseconds(0), &why_);
  if (got < 0) {
    failed_ = true;
    return 0;
  }
  taken_ += static_cast<std::uint64_t>(got);
  if (taken_ > maxBytes_) {
    Fail(TooLarge());
    return 0;
  }
  return static_cast<std::size_t>(got);
}

bool CheckedFile::Rewind() {
  if (!IsOpen() || open_.pipe || !RewindFile(open_.handle)) return false;
  taken_ = 0;
  failed_ = false;
  why_.clear();
  return true;
}

ReadOutcome CheckedFile::ReadRest() {
  ReadOutcome out;
  out.missing = Missing();
  // Straight into a string of the file's size (and a little more, to see the end): a picture of
  // half a megabyte is read in a few calls, not copied over as the string grows.
  const std::uint64_t room = maxBytes_ + 1;
  std::string text;
  std::size_t used = 0;
  if (!failed_) {
    text.resize(static_cast<std::size_t>(std::min<std::uint64_t>(open_.pipe ? 65536 : Size() + 1, room)));
    for (;;) {
      if (used == text.size()) text.resize(static_cast<std::size_t>(std::min<std::uint64_t>(text.size() * 2, room)));
      const std::size_t n = Read(text.data() + used, text.size() - used);
      if (n == 0) break;
      used += n;
    }
  }
  if (failed_) {
    out.why = why_;
    return out;
  }
  text.resize(used);
  out.text = std::move(text);
  return out;
}

ReadOutcome ReadGameFile(const std::filesystem::path& file, GameFile kind) {
  return CheckedFile(file, kind).ReadRest();
}

ReadOutcome ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
  return CheckedFile(file, GameFile::Save, kPipeSilence, maxBytes).ReadRest();
}

}  // namespace sora
