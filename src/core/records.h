#pragma once
// The plain records that hold the game: the hero, the place being walked, the combatants.
#include <array>
#include <string>

#include "core/int32.h"

namespace sora {

// One technique slot of the hero: its level 0..10 (0 = not learned) and its uses since the last level.
struct twaza {
  u8 lv = 0;
  u8 exp = 0;
};

// The hero record, saved whole to my.dat. Fields in the order of the save file.
struct tmy {
  std::string name;             // the hero's name
  std::string sp_name;          // the spirit the hero carries
  i32 hp = 0;                   // hit points
  i32 mp = 0;                   // magic points
  i32 max_hp = 0;               // most hit points
  i32 max_mp = 0;               // most magic points
  i32 sp = 0;                   // spirit count, shown as △
  i32 money = 0;                // money in 円
  i32 lv = 0;                   // level, at most 999
  i32 exp = 0;                  // experience toward the next level, out of 100
  i32 star = 0;                 // stars collected, at most 9999
  i32 life = 0;                 // lifespan 寿命, at most 150
  i32 luck = 0;                 // luck 運, at most 99
  std::array<twaza, 100> waza;  // techniques by number 1..24
  std::array<u8, 100> flag{};   // progress flags
  std::array<u8, 769> item{};   // 1 = the item of that catalogue row is held
  i32 sun = 0;                  // attribute 陽
  i32 water = 0;                // attribute 水
  i32 demon = 0;                // attribute 魔
  i32 angel = 0;                // attribute 天
  i32 atk = 0;                  // attack 攻撃
  i32 mag = 0;                  // magic power 魔力
  i32 def = 0;                  // defence 防御, at most 999
  std::array<u8, 100> toy{};    // figures: 0 not owned, 1 bought, 2 its fight won
  std::string pet_name;         // the pet's name, empty without a pet
  i32 pet_str = 0;              // pet strength 強さ
  i32 pet_wis = 0;              // pet wisdom 賢さ
  i32 pet_life = 0;             // pet life 生命
  i32 pet_friend = 0;           // pet friendship 友情
  i32 plant = 0;                // growth of the plant at home
  std::array<u8, 769> seen{};   // 1 = the item of that row has been held at some time
  i32 wait = 0;                 // pause after each message, in ms
  i32 flee = 0;                 // times fled from battle
  u8 bgm = 0;                   // music switch
  i32 play_time = 0;            // play time, +1 every 70 s
  i32 state = 0;                // the hero's condition 0..10; never saved
};

// The place being walked, filled by EnterPlace.
struct td {
  std::string name;          // the place's name
  std::string words;         // the boss's speech
  i32 depth = 0;             // the step where the boss waits
  i32 pos = 0;               // the hero's step, 1 on entry
  i32 rank = 0;              // enemy tier 0..4
  std::string boss_name;     // the boss
  std::string boss_sp_name;  // the boss's spirit
  i32 place = 0;             // place number 2..18
  i32 boss_lv = 0;
  i32 boss_hp = 0;
  i32 boss_mp = 0;
  i32 boss_attr = 0;
  i32 boss_job = 0;
  i32 boss_sp = 0;
};

// A combatant of the roster; slots 1..4 are on screen, slot 0 is the blank "nobody".
struct tenemy {
  std::string name;     // empty marks an empty slot
  std::string sp_name;  // the spirit it carries
  i32 lv = 0;
  i32 hp = 0;
  i32 mp = 0;
  i32 max_hp = 0;
  i32 max_mp = 0;
  i32 attr = 0;   // attribute code 0..4
  i32 job = 0;    // kind 0..27
  i32 sp = 0;     // spirit count
  i32 state = 0;  // condition; 9 marks a defeated or empty slot
};

// Condition codes of hero and enemies.
enum Condition : i32 {
  kNone = 0,
  kSleep = 1,
  kPoison = 2,
  kStone = 3,
  kRegen = 4,
  kFury = 5,
  kAtkSealed = 6,
  kMagSealed = 7,
  kConfused = 8,
  kDead = 9,
  kReflect = 10,
};

}  // namespace sora
