#pragma once
// Shared by the fuzz targets: a check that stops the run with a report, and the line rules of
// the game's text files written out independently of the readers under test.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(cond)                                                                  \
  do {                                                                                    \
    if (!(cond)) {                                                                        \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)

namespace sora::fuzz {

inline std::string_view AsText(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The lines of a text: each ends at CR LF, a lone LF or a lone CR; a last line without a
// line end counts too.
inline std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    out.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The line's first run of non-blank characters; empty for a blank line.
inline std::string_view FirstWord(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  std::size_t end = i;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  return line.substr(i, end - i);
}

inline bool IsNumber(std::string_view word) {
  std::size_t k = 0;
  if (k < word.size() && (word[k] == '+' || word[k] == '-')) ++k;
  if (k == word.size()) return false;
  for (; k < word.size(); ++k)
    if (word[k] < '0' || word[k] > '9') return false;
  return true;
}

// A reader said line `bad` (1-based) holds no number: it must exist and hold a word that is not one.
inline void CheckBadLine(std::string_view text, int bad) {
  auto lines = Lines(text);
  FUZZ_CHECK(bad >= 1 && static_cast<std::size_t>(bad) <= lines.size());
  std::string_view word = FirstWord(lines[static_cast<std::size_t>(bad - 1)]);
  FUZZ_CHECK(!word.empty() && !IsNumber(word));
}

// Every line of a written file ends in CR LF and holds no other CR or LF; returns the count.
inline std::size_t CrLfLines(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
    if (text[i] == '\r') {
      FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
      ++lines;
    }
  }
  FUZZ_CHECK(text.empty() || text.back() == '\n');
  return lines;
}

}  // namespace sora::fuzz
