#pragma once
// How the original toolkit breaks a word-wrapped label's CP932 text into lines: at its line
// breaks, after spaces, and between two double-byte characters; never inside a run of
// single-byte characters (a word, a number, a name in half-width kana), nor between such a run
// and the double-byte character next to it. A word wider than the whole line is cut where it
// must be.
#include <functional>
#include <string>
#include <vector>

namespace sora {

// charWidth(character) is how wide one CP932 character (one or two bytes) draws; a line is as
// wide as its characters together. wrapWidth <= 0 breaks only at line breaks.
std::vector<std::string> BreakLines(const std::string& sjis, int wrapWidth,
                                    const std::function<int(const std::string&)>& charWidth);

}  // namespace sora
