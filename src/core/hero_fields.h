#pragma once
// The hero record's fields once, in the save file's order, each with the name scenario scripts
// know it by (my.NAME, my.NAME[i], my.waza[i].lv): the save, the script's set and expect, and
// the README's list of them all follow this table.
#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/records.h"

namespace sora {

// A member of tmy of one of the kinds the record holds.
using HeroMember = std::variant<std::string tmy::*, i32 tmy::*, u8 tmy::*, std::array<twaza, 100> tmy::*,
                                std::array<u8, 100> tmy::*, std::array<u8, 769> tmy::*>;

struct HeroField {
  std::string_view name;
  HeroMember member;
  bool saved = true;  // false: the game's own, never written to the save
};

inline constexpr HeroField kHeroFields[] = {
    {"name", &tmy::name},
    {"sp_name", &tmy::sp_name},
    {"hp", &tmy::hp},
    {"mp", &tmy::mp},
    {"max_hp", &tmy::max_hp},
    {"max_mp", &tmy::max_mp},
    {"sp", &tmy::sp},
    {"money", &tmy::money},
    {"lv", &tmy::lv},
    {"exp", &tmy::exp},
    {"star", &tmy::star},
    {"life", &tmy::life},
    {"luck", &tmy::luck},
    {"waza", &tmy::waza},  // each technique's lv, then its exp
    {"flag", &tmy::flag},
    {"item", &tmy::item},
    {"sun", &tmy::sun},
    {"water", &tmy::water},
    {"demon", &tmy::demon},
    {"angel", &tmy::angel},
    {"atk", &tmy::atk},
    {"mag", &tmy::mag},
    {"def", &tmy::def},
    {"toy", &tmy::toy},
    {"pet_name", &tmy::pet_name},
    {"pet_str", &tmy::pet_str},
    {"pet_wis", &tmy::pet_wis},
    {"pet_life", &tmy::pet_life},
    {"pet_friend", &tmy::pet_friend},
    {"plant", &tmy::plant},
    {"seen", &tmy::seen},
    {"wait", &tmy::wait},
    {"flee", &tmy::flee},
    {"bgm", &tmy::bgm},
    {"play_time", &tmy::play_time},
    {"state", &tmy::state, /*saved=*/false},
};

// Visits every saved field of my (a tmy or a const tmy) in file order; the visitor takes a
// std::string, an i32 and a u8 (const or not, as my is).
template <typename Record, typename Visitor>
void VisitSavedFields(Record& my, Visitor&& v) {
  for (const HeroField& field : kHeroFields) {
    if (!field.saved) continue;
    std::visit(
        [&](auto member) {
          auto& f = my.*member;
          using F = std::remove_cvref_t<decltype(f)>;
          if constexpr (std::is_same_v<F, std::array<twaza, 100>>) {
            for (auto& w : f) {
              v(w.lv);
              v(w.exp);
            }
          } else if constexpr (std::is_same_v<F, std::string> || std::is_same_v<F, i32> || std::is_same_v<F, u8>) {
            v(f);
          } else {
            for (auto& b : f) v(b);
          }
        },
        field.member);
  }
}

}  // namespace sora
