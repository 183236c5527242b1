#pragma once
// Reads the game's text files line by line with the rules of the original file routines:
// a string line is taken whole; an integer is the run of non-blank characters after any
// blanks and line breaks, and must be a decimal number. Lines end in CR LF, LF or a lone CR.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sora {

class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // The next line without its line end; empty once the text is used up.
  std::string ReadString();

  // The next integer, or nullopt when the text there is not a number ("at end" reads as 0);
  // a failed read leaves the reader on the line of that word, so Line() names it.
  // Numbers outside 32 bits wrap, as the original's reader did.
  std::optional<std::int64_t> ReadInteger();

  bool AtEnd() const { return pos_ >= text_.size(); }
  // 1-based line the reader stands on.
  int Line() const { return line_; }

 private:
  void SkipLineEnd();
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace sora
