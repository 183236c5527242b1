// The names enemies and the pet are given.
#include "battle/names.h"

#include "core/text.h"

namespace sora {

namespace {

// 92 syllables of two bytes each, for the one name in a hundred that is made up.
const std::string& Syllables() {
  return SJ(
      "アイウエオカキクケコサシスセソナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンガギグゲゴザジズゼゾ"
      "ダヂヅデドバビブベボパピプペポﾁｬｷｬｼｬﾋｬﾋｭﾋｮｷｭｷｮｼｭｼｮﾁｭﾁｮﾐｬﾐｭﾐｮｱｯｲｯﾃｰｸｰﾏｰﾁｰﾉｯﾉｰﾗｰﾅｯﾐｰ");
}

}  // namespace

std::string MakeName(Game& g) {
  std::string name = g.tables.name[static_cast<std::size_t>(g.Random(Tables::kNames))];
  if (g.Random(100) == 1) {
    name.clear();
    const std::string& list = Syllables();
    for (int i = 0; i < 4; ++i) {
      // A draw past the 92nd syllable adds nothing.
      const std::size_t at = 2 * static_cast<std::size_t>(g.Random(96));
      if (at < list.size()) name += list.substr(at, 2);
    }
  }
  return name;
}

}  // namespace sora
