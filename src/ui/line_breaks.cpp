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

void BreakParagraph(const std::string& paragraph, int wrapWidth,
                    const std::function<int(const std::string&)>& charWidth, std::vector<std::string>& lines) {
  const std::vector<std::string> chars = Characters(paragraph);
  // The pieces between break opportunities, and how wide each draws.
  std::vector<std::string> pieces;
  std::vector<int> widths;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (i == 0 || MayBreakBetween(chars[i - 1], chars[i])) pieces.emplace_back(), widths.push_back(0);
    pieces.back() += chars[i];
    widths.back() += charWidth(chars[i]);
  }
  std::string line;
  int lineWidth = 0;
  auto endLine = [&] {
    TrimTrailingSpaces(line);
    lines.push_back(line);
    line.clear();
    lineWidth = 0;
  };
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    if (wrapWidth <= 0 || lineWidth + widths[p] <= wrapWidth) {
      line += pieces[p];
      lineWidth += widths[p];
      continue;
    }
    if (!line.empty()) endLine();
    // Spaces that would begin the new line are dropped; a piece wider than the whole line is
    // cut character by character.
    for (const std::string& ch : Characters(pieces[p])) {
      if (line.empty() && ch == " ") continue;
      const int w = charWidth(ch);
      if (!line.empty() && lineWidth + w > wrapWidth) endLine();
      line += ch;
      lineWidth += w;
    }
  }
  endLine();
}

}  // namespace

std::vector<std::string> BreakLines(const std::string& sjis, int wrapWidth,
                                    const std::function<int(const std::string&)>& charWidth) {
  std::vector<std::string> lines;
  std::string paragraph;
  for (std::size_t i = 0; i <= sjis.size(); ++i) {
    if (i < sjis.size() && sjis[i] != '\r' && sjis[i] != '\n') {
      paragraph += sjis[i];
      // The second byte of a double-byte character is never a line break.
      if (IsLeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size()) paragraph += sjis[++i];
      continue;
    }
    BreakParagraph(paragraph, wrapWidth, charWidth, lines);
    paragraph.clear();
    if (i + 1 < sjis.size() && sjis[i] == '\r' && sjis[i + 1] == '\n') ++i;
  }
  return lines;
}

}  // namespace sora
