/*
 * Converts text by asking the system for the length first and then filling a string of just that
 * size; DecodeSjis goes through UTF-8 and Widen, then evens out the line breaks.
 */
#include "platform/win32/view_text.h"

#include <windows.h>

#include "core/text.h"

namespace sora::win {

std::wstring Widen(std::string_view utf8) {
  // The system's call fails on a length of zero, so empty text is answered here.
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
}

std::wstring DecodeSjis(std::string_view sjis) {
  std::wstring text = Widen(SjisToUtf8(sjis));
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r') {
      out += L'\n';
      // The LF of a CR LF pair is skipped, so the pair gives one break.
      if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace sora::win
