#include "core/text.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>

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

}  // namespace

std::string ToSjis(std::string_view utf8) {
  return ToSjisConverter().Run(utf8, [](std::string& out, char*& src, size_t& left) {
    size_t skip = std::min(left, Utf8Length(static_cast<unsigned char>(*src)));
    out.push_back('?');
    src += skip;
    left -= skip;
  });
}

std::string SjisToUtf8(std::string_view sjis) {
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
