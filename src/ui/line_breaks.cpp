#include "ui/line_breaks.h"

#include "core/text.h"

namespace sora {

namespace {

// The characters of a paragraph, each one or two bytes.
std::vector<std::string> Characters(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

bool MayBreakBetween(const std::string& before, const std::string& after) {
  return before == " " || (before.size() == 2 && after.size() == 2);
}

void TrimTrailingSpaces(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

void BreakParagraph(const std::string& paragraph, int wrapWidth, const std::function<int(const std::string&)>& width,
                    std::vector<std::string>& lines) {
  const std::vector<std::string> chars = Characters(paragraph);
  // The pieces between break opportunities.
  std::vector<std::string> pieces;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (i == 0 || MayBreakBetween(chars[i - 1], chars[i])) pieces.emplace_back();
    pieces.back() += chars[i];
  }
  std::string line;
  for (const std::string& piece : pieces) {
    if (wrapWidth <= 0 || width(line + piece) <= wrapWidth) {
      line += piece;
      continue;
    }
    std::string rest = piece;
    if (!line.empty()) {
      TrimTrailingSpaces(line);
      lines.push_back(line);
      line.clear();
    }
    while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    // A piece wider than the whole line is cut character by character.
    for (const std::string& ch : Characters(rest)) {
      if (!line.empty() && width(line + ch) > wrapWidth) {
        lines.push_back(line);
        line.clear();
      }
      line += ch;
    }
  }
  TrimTrailingSpaces(line);
  lines.push_back(line);
}

}  // namespace

std::vector<std::string> BreakLines(const std::string& sjis, int wrapWidth,
                                    const std::function<int(const std::string&)>& width) {
  std::vector<std::string> lines;
  std::string paragraph;
  for (std::size_t i = 0; i <= sjis.size(); ++i) {
    if (i < sjis.size() && sjis[i] != '\r' && sjis[i] != '\n') {
      paragraph += sjis[i];
      // The second byte of a double-byte character is never a line break.
      if (IsLeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size()) paragraph += sjis[++i];
      continue;
    }
    BreakParagraph(paragraph, wrapWidth, width, lines);
    paragraph.clear();
    if (i + 1 < sjis.size() && sjis[i] == '\r' && sjis[i + 1] == '\n') ++i;
  }
  return lines;
}

}  // namespace sora
