#include "platform/headless/fields.h"

#include <charconv>
#include <variant>

#include "core/text.h"

namespace sora {

namespace {

using FieldPtr = std::variant<std::monostate, std::string*, i32*, u8*>;

// "name[12]" -> ("name", 12); "name" -> ("name", -1). nullopt when the brackets are malformed.
std::optional<std::pair<std::string_view, int>> SplitIndex(std::string_view s) {
  auto open = s.find('[');
  if (open == std::string_view::npos) return std::pair{s, -1};
  if (s.back() != ']') return std::nullopt;
  int index = 0;
  auto digits = s.substr(open + 1, s.size() - open - 2);
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (ec != std::errc() || p != digits.data() + digits.size() || index < 0) return std::nullopt;
  return std::pair{s.substr(0, open), index};
}

template <std::size_t N>
FieldPtr At(std::array<u8, N>& a, int i) {
  if (i < 0 || i >= static_cast<int>(N)) return {};
  return &a[static_cast<std::size_t>(i)];
}

FieldPtr HeroField(tmy& m, std::string_view f) {
  auto split = SplitIndex(f);
  if (!split) return {};
  auto [name, index] = *split;
  if (index >= 0) {
    if (name == "flag") return At(m.flag, index);
    if (name == "item") return At(m.item, index);
    if (name == "toy") return At(m.toy, index);
    if (name == "seen") return At(m.seen, index);
    return {};
  }
  struct Named {
    const char* name;
    FieldPtr ptr;
  };
  const Named fields[] = {
      {"name", &m.name},         {"sp_name", &m.sp_name},     {"hp", &m.hp},           {"mp", &m.mp},
      {"max_hp", &m.max_hp},     {"max_mp", &m.max_mp},       {"sp", &m.sp},           {"money", &m.money},
      {"lv", &m.lv},             {"exp", &m.exp},             {"star", &m.star},       {"life", &m.life},
      {"luck", &m.luck},         {"sun", &m.sun},             {"water", &m.water},     {"demon", &m.demon},
      {"angel", &m.angel},       {"atk", &m.atk},             {"mag", &m.mag},         {"def", &m.def},
      {"pet_name", &m.pet_name}, {"pet_str", &m.pet_str},     {"pet_wis", &m.pet_wis}, {"pet_life", &m.pet_life},
      {"pet_friend", &m.pet_friend}, {"plant", &m.plant},     {"wait", &m.wait},       {"flee", &m.flee},
      {"bgm", &m.bgm},           {"play_time", &m.play_time}, {"state", &m.state},
  };
  for (const Named& n : fields)
    if (name == n.name) return n.ptr;
  return {};
}

FieldPtr PlaceField(td& d, std::string_view f) {
  struct Named {
    const char* name;
    FieldPtr ptr;
  };
  const Named fields[] = {
      {"name", &d.name},         {"words", &d.words},       {"depth", &d.depth},       {"pos", &d.pos},
      {"rank", &d.rank},         {"boss_name", &d.boss_name}, {"boss_sp_name", &d.boss_sp_name},
      {"place", &d.place},       {"boss_lv", &d.boss_lv},   {"boss_hp", &d.boss_hp},   {"boss_mp", &d.boss_mp},
      {"boss_attr", &d.boss_attr}, {"boss_job", &d.boss_job}, {"boss_sp", &d.boss_sp},
  };
  for (const Named& n : fields)
    if (f == n.name) return n.ptr;
  return {};
}

FieldPtr EnemyField(tenemy& e, std::string_view f) {
  struct Named {
    const char* name;
    FieldPtr ptr;
  };
  const Named fields[] = {
      {"name", &e.name}, {"sp_name", &e.sp_name}, {"lv", &e.lv},     {"hp", &e.hp},     {"mp", &e.mp},
      {"max_hp", &e.max_hp}, {"max_mp", &e.max_mp}, {"attr", &e.attr}, {"job", &e.job}, {"sp", &e.sp},
      {"state", &e.state},
  };
  for (const Named& n : fields)
    if (f == n.name) return n.ptr;
  return {};
}

FieldPtr Resolve(Game& g, std::string_view path) {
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
      auto close = rest.find("].");
      if (close == std::string_view::npos) return {};
      auto split = SplitIndex(rest.substr(0, close + 1));
      if (!split || split->second >= 100) return {};
      twaza& w = g.my.waza[static_cast<std::size_t>(split->second)];
      std::string_view part = rest.substr(close + 2);
      if (part == "lv") return &w.lv;
      if (part == "exp") return &w.exp;
      return {};
    }
    return HeroField(g.my, rest);
  }
  if (head == "d") return PlaceField(g.d, rest);
  auto split = SplitIndex(head);
  if (split && split->first == "enemy" && split->second >= 0 && split->second < 100)
    return EnemyField(g.enemy[static_cast<std::size_t>(split->second)], rest);
  return {};
}

std::optional<std::string> ControlProperty(Game& g, std::string_view path) {
  auto dot = path.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view prop = path.substr(0, dot), name = path.substr(dot + 1);
  ControlId id = g.form.Id(name);
  if (id == kNoControl) {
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
  return ControlProperty(g, path);
}

bool SetField(Game& g, std::string_view path, const std::string& value) {
  FieldPtr f = Resolve(g, path);
  if (auto* s = std::get_if<std::string*>(&f)) {
    **s = ToSjis(value);
    return true;
  }
  std::int64_t number = 0;
  auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (ec != std::errc() || p != value.data() + value.size()) return false;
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
