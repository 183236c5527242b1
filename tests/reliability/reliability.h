#pragma once
// Helpers shared by the reliability tests: heroes that differ in every kind of field, and
// reading files back as bytes and as saved records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/save_file.h"
#include "core/text.h"
#include "ui/startup.h"

namespace sora::test {

// A hero with every field set from `base`, so that two heroes of different bases differ in every
// saved field and a mix of the two never passes for either.
inline tmy DistinctHero(int base) {
  tmy my;
  my.name = ToSjis("ソラミン" + std::to_string(base));  // ソ carries the trail byte 0x5C
  my.sp_name = ToSjis("ｽﾀｰﾀﾞﾝｽ" + std::to_string(base));
  i32 v = base * 1000;
  for (i32* f :
       {&my.hp,      &my.mp,      &my.max_hp,   &my.max_mp,     &my.sp,    &my.money, &my.lv,   &my.exp,      &my.star,
        &my.life,    &my.luck,    &my.sun,      &my.water,      &my.demon, &my.angel, &my.atk,  &my.mag,      &my.def,
        &my.pet_str, &my.pet_wis, &my.pet_life, &my.pet_friend, &my.plant, &my.wait,  &my.flee, &my.play_time})
    *f = ++v;
  auto byte = [&](int i) { return static_cast<u8>(base * 37 + i); };
  for (int i = 0; i < 100; ++i) my.waza[i] = {byte(i), byte(i + 1)}, my.flag[i] = byte(i + 2), my.toy[i] = byte(i + 3);
  for (int i = 0; i < 769; ++i) my.item[i] = byte(i + 4), my.seen[i] = byte(i + 5);
  my.pet_name = ToSjis("ヂャウ" + std::to_string(base));
  my.bgm = byte(6);
  return my;
}

// LoadData as start-up calls it: the StartupError's message, or nullopt when it went through.
inline std::optional<std::string> LoadOrWhy(Game& g) {
  try {
    LoadData(g);
  } catch (const StartupError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// The file's bytes; nullopt when it cannot be read.
inline std::optional<std::string> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Temporary files of a save left in its folder (the names the safe write uses).
inline std::vector<std::string> LeftoverTemporaries(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos)
      out.push_back(entry.path().filename().string());
  return out;
}

// The record a save file holds, written out as FormatSave writes it; nullopt when it does not load.
inline std::optional<std::string> SavedRecord(const std::filesystem::path& file) {
  tmy my;
  if (LoadSave(file, my)) return std::nullopt;
  return FormatSave(my);
}

// A save's record against the one expected, naming the first line that differs (records are
// two thousand lines long; printing them whole helps nobody).
inline ::testing::AssertionResult SameRecord(const std::optional<std::string>& actual, const std::string& expected) {
  if (!actual) return ::testing::AssertionFailure() << "the save does not load";
  if (*actual == expected) return ::testing::AssertionSuccess();
  auto lines = [](const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < s.size();) {
      std::size_t end = s.find("\r\n", at);
      if (end == std::string::npos) end = s.size();
      out.push_back(s.substr(at, end - at));
      at = end + 2;
    }
    return out;
  };
  auto shown = [](const std::string& line) {
    std::string text = SjisToUtf8(line.substr(0, 60));
    return line.size() > 60 ? text + "... (" + std::to_string(line.size()) + " bytes)" : text;
  };
  const auto a = lines(*actual), e = lines(expected);
  std::size_t i = 0;
  while (i < a.size() && i < e.size() && a[i] == e[i]) ++i;
  const std::string got = i < a.size() ? shown(a[i]) : "(the end)", want = i < e.size() ? shown(e[i]) : "(the end)";
  return ::testing::AssertionFailure() << "line " << i + 1 << " holds \"" << got << "\" where \"" << want
                                       << "\" belongs";
}

}  // namespace sora::test
