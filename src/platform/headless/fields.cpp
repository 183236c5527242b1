/*
 * Turns a script's text path into a pointer to one game field, or into a reading of a form
 * control, and carries values across as text. Resolve picks the record by the part before the
 * first dot and leaves the rest to that record's look-up, which yields a FieldPtr whose held type
 * tells string, 32-bit number and byte apart. GetField and SetField both start there, but only
 * GetField goes on to ControlProperty. Game strings are CP932 and are converted on the way in and
 * out.
 */
#include "platform/headless/fields.h"

#include <charconv>
#include <variant>

#include "core/hero_fields.h"
#include "core/text.h"

namespace sora {

namespace {

using FieldPtr = std::variant<std::monostate, std::string*, i32*, u8*>;

// "name[12]" -> ("name", 12); "name" -> ("name", -1). nullopt when the brackets are malformed.
std::optional<std::pair<std::string_view, int>> SplitIndex(std::string_view s) {
  auto open = s.find('[');
  if (open == std::string_view::npos) return std::pair{s, -1};
  // A bracket was found, so s is not empty and back() is valid.
  if (s.back() != ']') return std::nullopt;
  int index = 0;
  // The length leaves out both brackets: in "name[12]" open is 4 and the size 8, so digits is the
  // 2 characters from position 5.
  auto digits = s.substr(open + 1, s.size() - open - 2);
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The digits must be used up to the last one, so "name[]" and "name[1x]" are refused, as is a
  // negative index. A result of -1 therefore always means that there were no brackets.
  if (ec != std::errc() || p != digits.data() + digits.size() || index < 0) return std::nullopt;
  return std::pair{s.substr(0, open), index};
}

template <std::size_t N>
FieldPtr At(std::array<u8, N>& a, int i) {
  // Outside the array the empty FieldPtr comes back, which the callers take as an unknown path.
  if (i < 0 || i >= static_cast<int>(N)) return {};
  return &a[static_cast<std::size_t>(i)];
}

// The fields of a record by name, as member pointers of its three kinds.
template <typename Record>
struct FieldTable {
  // These lists do not own their entries. The arrays behind them live as long as the table only
  // because it is an aggregate filled directly from braces; a constructor taking the lists would
  // leave them dangling.
  std::initializer_list<std::pair<const char*, std::string Record::*>> strings;
  std::initializer_list<std::pair<const char*, i32 Record::*>> ints;
  std::initializer_list<std::pair<const char*, u8 Record::*>> bytes;

  // The pointer found leads into r itself, so it must not outlive the record.
  FieldPtr Find(Record& r, std::string_view name) const {
    for (auto& [n, m] : strings)
      if (name == n) return &(r.*m);
    for (auto& [n, m] : ints)
      if (name == n) return &(r.*m);
    for (auto& [n, m] : bytes)
      if (name == n) return &(r.*m);
    return {};
  }
};

// my.NAME and my.NAME[i] by the hero's field table (my.waza[i] is read apart, with its part).
FieldPtr HeroFieldNamed(tmy& m, std::string_view f) {
  auto split = SplitIndex(f);
  if (!split) return {};
  auto [name, index] = *split;
  for (const HeroField& field : kHeroFields) {
    if (field.name != name) continue;
    const HeroMember& member = field.member;
    // The member's kind must fit the way the path is written: a plain name reaches single values
    // only, an index arrays only. Any other pairing ends in the empty FieldPtr.
    if (index < 0) {
      if (auto* s = std::get_if<std::string tmy::*>(&member)) return &(m.**s);
      if (auto* n = std::get_if<i32 tmy::*>(&member)) return &(m.**n);
      if (auto* b = std::get_if<u8 tmy::*>(&member)) return &(m.**b);
    } else {
      // An array's length is part of its member pointer's type, so each length needs a test of its
      // own.
      if (auto* a = std::get_if<std::array<u8, 100> tmy::*>(&member)) return At(m.**a, index);
      if (auto* a = std::get_if<std::array<u8, 769> tmy::*>(&member)) return At(m.**a, index);
    }
    return {};
  }
  return {};
}

// Scripts reach only the members listed here, each in the list for its type. None of them is a
// byte, so the last list is empty.
FieldPtr PlaceField(td& d, std::string_view f) {
  static const FieldTable<td> table{
      {{"name", &td::name}, {"words", &td::words}, {"boss_name", &td::boss_name}, {"boss_sp_name", &td::boss_sp_name}},
      {{"depth", &td::depth},
       {"pos", &td::pos},
       {"rank", &td::rank},
       {"place", &td::place},
       {"boss_lv", &td::boss_lv},
       {"boss_hp", &td::boss_hp},
       {"boss_mp", &td::boss_mp},
       {"boss_attr", &td::boss_attr},
       {"boss_job", &td::boss_job},
       {"boss_sp", &td::boss_sp}},
      {},
  };
  return table.Find(d, f);
}

FieldPtr EnemyField(tenemy& e, std::string_view f) {
  static const FieldTable<tenemy> table{
      {{"name", &tenemy::name}, {"sp_name", &tenemy::sp_name}},
      {{"lv", &tenemy::lv},
       {"hp", &tenemy::hp},
       {"mp", &tenemy::mp},
       {"max_hp", &tenemy::max_hp},
       {"max_mp", &tenemy::max_mp},
       {"attr", &tenemy::attr},
       {"job", &tenemy::job},
       {"sp", &tenemy::sp},
       {"state", &tenemy::state}},
      {},
  };
  return table.Find(e, f);
}

FieldPtr Resolve(Game& g, std::string_view path) {
  // These names hold no dot, so they must be matched before a path without one is refused.
  if (path == "cur_waza") return &g.cur_waza;
  if (path == "target") return &g.target;
  if (path == "turn_slot") return &g.turn_slot;
  if (path == "boss_fight") return &g.boss_fight;
  auto dot = path.find('.');
  if (dot == std::string_view::npos) return {};
  std::string_view head = path.substr(0, dot), rest = path.substr(dot + 1);
  if (head == "my") {
    // my.waza[i].lv and my.waza[i].exp
    if (rest.starts_with("waza[")) {
      // For waza[3].lv close is 6: SplitIndex gets "waza[3]", and the part after the dot starts at
      // 8.
      auto close = rest.find("].");
      if (close == std::string_view::npos) return {};
      auto split = SplitIndex(rest.substr(0, close + 1));
      // The bracket is known to be there and SplitIndex refuses negatives, so only the upper end
      // is left to check.
      if (!split || split->second >= 100) return {};
      twaza& w = g.my.waza[static_cast<std::size_t>(split->second)];
      std::string_view part = rest.substr(close + 2);
      if (part == "lv") return &w.lv;
      if (part == "exp") return &w.exp;
      return {};
    }
    return HeroFieldNamed(g.my, rest);
  }
  if (head == "d") return PlaceField(g.d, rest);
  auto split = SplitIndex(head);
  // The test against 0 is needed: "enemy.hp" splits with index -1, which would become a huge
  // number as a size_t.
  if (split && split->first == "enemy" && split->second >= 0 && split->second < 100)
    return EnemyField(g.enemy[static_cast<std::size_t>(split->second)], rest);
  return {};
}

std::optional<std::string> ControlProperty(Game& g, std::string_view path) {
  // The property stands before the first dot and the control after it, as in caption.moji_l.
  auto dot = path.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view prop = path.substr(0, dot), name = path.substr(dot + 1);
  ControlId id = g.form.Id(name);
  if (id == kNoControl) {
    // Timers are searched only when the form has no control of that name.
    if (prop == "timer") {
      for (const Timer& t : g.timers)
        if (name == t.name) return std::string(t.enabled ? "1" : "0");
    }
    return std::nullopt;
  }
  const Control& c = g.form.Get(id);
  if (prop == "shown") return std::string(c.visible ? "1" : "0");
  if (prop == "visible") return std::string(g.form.IsShowing(id) ? "1" : "0");
  if (prop == "caption") return SjisToUtf8(c.caption);
  if (prop == "fontcolor" || prop == "color") {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", prop == "color" ? c.color : c.font.color);
    return std::string(hex);
  }
  if (prop == "transparent") return std::string(c.transparent ? "1" : "0");
  if (prop == "focused") return std::string(g.form.RingedControl() == id ? "1" : "0");
  if (prop == "left") return std::to_string(c.left);
  if (prop == "top") return std::to_string(c.top);
  if (prop == "width") return std::to_string(c.width);
  if (prop == "height") return std::to_string(c.height);
  if (prop == "max") return std::to_string(c.maxValue);
  if (prop == "progress" || prop == "position") return std::to_string(c.value);
  if (prop == "barcolor") {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", c.barColor);
    return std::string(hex);
  }
  if (prop == "itemindex") return std::to_string(c.itemIndex);
  if (prop == "count") return std::to_string(c.items.size());
  if (prop == "items") {
    std::string all;
    for (std::size_t i = 0; i < c.items.size(); ++i) all += (i ? "|" : "") + SjisToUtf8(c.items[i]);
    return all;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> GetField(Game& g, std::string_view path) {
  FieldPtr f = Resolve(g, path);
  if (auto* s = std::get_if<std::string*>(&f)) return SjisToUtf8(**s);
  if (auto* i = std::get_if<i32*>(&f)) return std::to_string(**i);
  if (auto* b = std::get_if<u8*>(&f)) return std::to_string(static_cast<int>(**b));
  // An empty FieldPtr matches none of the three types, so the path is tried as a control's
  // property.
  return ControlProperty(g, path);
}

bool SetField(Game& g, std::string_view path, const std::string& value) {
  FieldPtr f = Resolve(g, path);
  if (auto* s = std::get_if<std::string*>(&f)) {
    // A name holds one line of the save file: a line break in it would shift every line after.
    if (value.find_first_of("\r\n") != std::string::npos) return false;
    **s = ToSjis(value);
    return true;
  }
  // Read in 64 bits so that a value just too large, such as 2147483648, still parses and is
  // refused by the range check.
  std::int64_t number = 0;
  auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole text must be the number: "", "12a" and "+5" are refused, "-5" is taken.
  if (ec != std::errc() || p != value.data() + value.size()) return false;
  if (number < INT32_MIN || number > INT32_MAX) return false;  // the game's numbers are 32-bit
  if (auto* i = std::get_if<i32*>(&f)) {
    **i = static_cast<i32>(number);
    return true;
  }
  if (auto* b = std::get_if<u8*>(&f)) {
    **b = LowByte(number);
    return true;
  }
  return false;
}

}  // namespace sora
