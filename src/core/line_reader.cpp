#include "core/line_reader.h"

#include <cctype>

namespace sora {

void LineReader::SkipLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  ++line_;
}

std::string LineReader::ReadString() {
  std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
  std::string line(text_.substr(start, pos_ - start));
  if (pos_ < text_.size()) SkipLineEnd();
  return line;
}

std::optional<std::int64_t> LineReader::ReadInteger() {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (pos_ < text_.size() && blank(text_[pos_])) {
    if (text_[pos_] == '\r' || text_[pos_] == '\n') SkipLineEnd();
    else ++pos_;
  }
  if (pos_ >= text_.size()) return 0;
  const std::size_t start = pos_;
  const int wordLine = line_;
  while (pos_ < text_.size() && !blank(text_[pos_])) ++pos_;
  std::string_view word = text_.substr(start, pos_ - start);
  // A word that is not a number leaves the reader on it, so Line() names the line at fault
  // (blank lines before it are not to blame).
  auto notANumber = [&]() -> std::optional<std::int64_t> {
    pos_ = start;
    line_ = wordLine;
    return std::nullopt;
  };

  std::size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  if (i == word.size()) return notANumber();
  std::uint32_t value = 0;
  for (; i < word.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) return notANumber();
    value = value * 10u + static_cast<std::uint32_t>(word[i] - '0');
  }
  // The rest of the line is ignored.
  while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
  if (pos_ < text_.size()) SkipLineEnd();
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

}  // namespace sora
