#include "core/text.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace sora {
namespace {

// One iconv descriptor per direction, guarded because conversions run on the game and GUI threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert between CP932 and UTF-8");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in, calling onBad(out, in) when a sequence cannot be converted; onBad skips input.
  template <typename OnBad>
  std::string Run(std::string_view in, OnBad onBad) {
    std::lock_guard lock(mutex_);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(in.size() * 2 + 4);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[256];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (r == static_cast<size_t>(-1)) {
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (a sequence cut short at the end): report and step over one byte.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        onBad(out, src, srcLeft);
      }
    }
    return out;
  }

  // What iconv makes of in alone, from a fresh state.
  enum class Outcome { Converted, CutShort, Refused };
  Outcome Once(std::string_view in, std::string& out) {
    std::lock_guard lock(mutex_);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[16];
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
    out.assign(buffer, dst - buffer);
    if (r != static_cast<size_t>(-1) && srcLeft == 0) return Outcome::Converted;
    return r == static_cast<size_t>(-1) && errno == EINVAL ? Outcome::CutShort : Outcome::Refused;
  }

 private:
  iconv_t cd_;
  std::mutex mutex_;
};

Converter& ToSjisConverter() {
  static Converter c("CP932", "UTF-8");
  return c;
}
Converter& ToUtf8Converter() {
  static Converter c("UTF-8", "CP932");
  return c;
}

// Length of the UTF-8 sequence starting with c (1 for a stray byte).
size_t Utf8Length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// The UTF-8 of each CP932 character, asked of iconv the first time the character is met and kept:
// the transcript converts every message, and messages are made of the same few hundred characters.
// A character is one byte, or a lead byte and the byte after it; iconv converts the one and refuses
// or converts the other whole, so a text converted a character at a time reads as iconv would make
// it in one run.
class CharTable {
 public:
  // The UTF-8 of sjis, or false when a character's UTF-8 is too long to keep (then the caller asks
  // iconv itself).
  bool Convert(std::string_view sjis, std::string& utf8) {
    utf8.resize(sjis.size() * 4);  // the most a byte can become: four bytes, or U+FFFD's three
    char* out = utf8.data();
    for (std::size_t i = 0; i < sjis.size();) {
      const auto first = static_cast<unsigned char>(sjis[i]);
      Entry e = Look(single_[first], sjis.substr(i, 1));
      std::size_t width = 1;
      if (Kind(e) == kCutShort && i + 1 < sjis.size()) {
        e = Look(pair_[first * 256u + static_cast<unsigned char>(sjis[i + 1])], sjis.substr(i, 2));
        width = 2;
      }
      const Entry kind = Kind(e);
      if (kind == kTooLong) return false;
      if (kind != kConverted) {
        // Refused, or a lead byte at the very end: one byte stepped over, as SjisToUtf8 does.
        e = kReplacement;
        width = 1;
      }
      for (std::size_t k = 0; k < 4; ++k) out[k] = static_cast<char>(e >> (8 * k));
      out += Length(e);
      i += width;
    }
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
    return true;
  }

 private:
  // Bits 0..31 the UTF-8 bytes, 32..39 their count, 40..47 the kind; 0 = not asked yet.
  using Entry = std::uint64_t;
  enum : Entry { kUnknown, kConverted, kCutShort, kRefused, kTooLong };
  static constexpr Entry kReplacement = kConverted << 40 | Entry{3} << 32 | 0xBDBFEF;  // U+FFFD
  static Entry Kind(Entry e) { return e >> 40; }
  static std::size_t Length(Entry e) { return (e >> 32) & 0xFF; }

  static Entry Look(std::atomic<Entry>& slot, std::string_view character) {
    const Entry e = slot.load(std::memory_order_relaxed);
    return e != kUnknown ? e : Ask(slot, character);
  }
  static Entry Ask(std::atomic<Entry>& slot, std::string_view character) {
    Entry e = kUnknown;
    std::string utf8;
    switch (ToUtf8Converter().Once(character, utf8)) {
      case Converter::Outcome::Converted:
        if (utf8.size() > 4) {
          e = kTooLong << 40;
        } else {
          std::uint32_t bytes = 0;
          for (std::size_t k = 0; k < utf8.size(); ++k)
            bytes |= static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[k])) << (8 * k);
          e = kConverted << 40 | static_cast<Entry>(utf8.size()) << 32 | bytes;
        }
        break;
      case Converter::Outcome::CutShort: e = kCutShort << 40; break;
      case Converter::Outcome::Refused: e = kRefused << 40; break;
    }
    slot.store(e, std::memory_order_relaxed);
    return e;
  }

  std::array<std::atomic<Entry>, 256> single_{};
  std::array<std::atomic<Entry>, 256 * 256> pair_{};  // by first byte * 256 + second
};

}  // namespace

std::string ToSjis(std::string_view utf8) {
  return ToSjisConverter().Run(utf8, [](std::string& out, char*& src, size_t& left) {
    size_t skip = std::min(left, Utf8Length(static_cast<unsigned char>(*src)));
    out.push_back('?');
    src += skip;
    left -= skip;
  });
}

const std::string& SjisOfLiteral(const char* utf8) {
  thread_local std::unordered_map<const char*, std::string> kept;
  auto it = kept.find(utf8);
  if (it == kept.end()) it = kept.emplace(utf8, ToSjis(utf8)).first;
  return it->second;
}

std::string SjisToUtf8(std::string_view sjis) {
  static CharTable table;
  if (std::string utf8; table.Convert(sjis, utf8)) return utf8;
  return ToUtf8Converter().Run(sjis, [](std::string& out, char*& src, size_t& left) {
    out.append("\xEF\xBF\xBD");
    ++src;
    --left;
  });
}

std::string Num(i32 v) { return std::to_string(v); }

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::string CutBytes(std::string_view s, std::size_t n) {
  if (n >= s.size()) return std::string(s);
  std::size_t i = 0;
  while (i < n) {
    std::size_t width = IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
    if (i + width > n) break;
    i += width;
  }
  return std::string(s.substr(0, i));
}

}  // namespace sora
