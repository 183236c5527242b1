/*
 * Holds the fixed table of places and bosses and turns a place number into the description the
 * dungeon uses. EnterPlace first asks FindPlace for a row, then passes it to FillPlace, which
 * writes it into the game's td record. The lookup is plain index arithmetic instead of a search,
 * so it depends on the rows being consecutive; a compile-time check enforces that.
 */
#include "world/places.h"

#include <array>

#include "core/text.h"

namespace sora {

namespace {

// Attribute codes: 0 none, 1 sun, 2 water, 3 demon, 4 angel.
// clang-format off
constexpr std::array<PlaceRow, 17> kPlaces{{
  // place name                     depth rank boss_name                 boss_sp_name    lv    hp     mp   attr job sp
  {2,  "愛の町",                    30, 0, "聖戦士・祖国",            "祖国",          10,   200,   10,  4, 6,  44,
       "君とは戦った事がある・・・・"},
  {3,  "煌きロンド",                60, 1, "聖戦士・月光",            "月光",          20,   400,   13,  3, 3,  55,
       "僕らはＭ様に仕える聖なる騎士・・・・"},
  {4,  "眩惑セルバ",                40, 2, "聖戦士・滅びの人",        "滅びの人",      30,   600,   20,  0, 11, 66,
       "真実はＭ様と共にだ。永遠に・・・・"},
  {5,  "希望の丘",                  50, 2, "聖戦士・魔王",            "魔王",          40,   800,   24,  3, 13, 77,
       "俺はＭ様に救われた・・・・"},
  {6,  "ﾋﾞｼﾞｮﾝｼﾃｨｰ",                40, 3, "聖戦士・別れの曲",        "別れの曲",      50,   1000,  30,  2, 19, 99,
       "私の本当の姿は、今の姿ではない・・・・"},
  {7,  "伝説地球塔",                50, 3, "メフィスト",              "パイプ",        60,   2999,  40,  3, 20, 150,
       "この塔は永久に残る。そう、果てることなく・・・！"},
  {8,  "地球塔地下",                199, 4, "ビンタ・キング",         "Mの形見",       99,   9999,  999, 0, 24, 199,
       "宇宙の技、ビンタを極めろ！！"},
  {9,  "幻の試合場・ｽﾍﾟｼｬﾘｽﾄ1",     2, 4, "スターダスト",             "ｵｸﾀﾋﾞｰ1",       100,  3000,  999, 1, 20, 199,
       "我が名はスターダスト、３３人いると言うのスペシャリストの１人なり"},
  {10, "幻の試合場・ｽﾍﾟｼｬﾘｽﾄ2",     2, 4, "ｳﾞｧﾝﾊﾟｲｱ･ｳﾞﾗｯﾃﾞｨ･ｽﾀｰ",     "ｵｸﾀﾋﾞｰ2",       150,  6000,  999, 2, 20, 199,
       "我が名はｳﾞｧﾝﾊﾟｲｱ･ｳﾞﾗｯﾃﾞｨ･ｽﾀｰ、３３人いると言うのスペシャリストの１人なり"},
  {11, "幻の試合場・ｽﾍﾟｼｬﾘｽﾄ3",     2, 4, "ｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰ",           "ｵｸﾀﾋﾞｰ3",       200,  9000,  999, 3, 20, 199,
       "我が名はｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰ、３３人いると言うのスペシャリストの１人なり"},
  {12, "幻の試合場・ｽﾍﾟｼｬﾘｽﾄ4",     2, 4, "スターダンス",             "ｵｸﾀﾋﾞｰ4",       300,  15000, 999, 4, 20, 199,
       "我が名はスターダンス、３３人いると言うのスペシャリストの１人なり"},
  {13, "ヂャウとの戦い",            2, 4, "ヂャウ最終形態",           "ﾁﾞｬｳﾁﾞｬｳ",      150,  5000,  444, 4, 23, 99,
       "ヂャーヂャーヂャウヂャウ！！！"},
  {14, "ビクトリーとの戦い",        2, 4, "ビクトリー",               "ﾋﾞｸﾄﾘｰ",        200,  7777,  100, 1, 23, 150,
       "にゃあああーーーんんんん！！！！！"},
  {15, "オーロラとの戦い",          2, 4, "オーロラ",                 "アサシン",      200,  5000,  300, 0, 16, 300,
       "俺たち兄妹をなめると恐いぜ？？？"},
  {16, "ｵｸﾀﾋﾞｱﾝとの戦い",           2, 4, "ｵｸﾀﾋﾞｱﾝ",                  "愛する人",      400,  9999,  999, 4, 20, 300,
       "フフフ・・・・"},
  {17, "Ｍとの戦い",                2, 4, "Ｍ",                       "悪魔のﾐｻｲﾙ",    999,  15000, 999, 0, 24, 300,
       "これがノーストリリアの力！！！！"},
  {18, "ハジメロボットとの戦い",    2, 4, "ﾊｼﾞﾒﾛﾎﾞｯﾄ",                "竹原剣",        9999, 99999, 9999, 1, 26, 500,
       "わおおおおおおおおおおおおおおお！！！"},
}};
// clang-format on

constexpr bool RowsInPlaceOrder() {
  // Row i must carry number kFirstPlace + i: row 0 is place 2, row 16 is place 18.
  for (std::size_t i = 0; i < kPlaces.size(); ++i)
    if (kPlaces[i].place != kFirstPlace + static_cast<i32>(i)) return false;
  // The loop alone would accept a table that stops early or runs on; this ties its length to
  // kLastPlace.
  return kPlaces.back().place == kLastPlace;
}
// A row inserted, dropped or swapped without adjusting the numbers stops the build, where
// FindPlace would otherwise return the wrong boss.
static_assert(RowsInPlaceOrder(), "one row per place, in order");

}  // namespace

// Returns a copy of the row, whose text pointers refer to string literals and so stay valid. Place
// 13 gives index 11, the twelfth row.
std::optional<PlaceRow> FindPlace(i32 place) {
  // Has to precede the subtraction: place 1 would give -1, which becomes a huge index once cast to
  // size_t.
  if (place < kFirstPlace || place > kLastPlace) return std::nullopt;
  return kPlaces[static_cast<std::size_t>(place - kFirstPlace)];
}

// Overwrites each field it handles, so nothing of the previous place's boss remains in them. A
// field added to PlaceRow reaches the game only if it is also copied here.
void FillPlace(td& d, const PlaceRow& row) {
  d.name = ToSjis(row.name);
  d.depth = row.depth;
  d.rank = row.rank;
  d.boss_name = ToSjis(row.boss_name);
  d.boss_sp_name = ToSjis(row.boss_sp_name);
  d.words = ToSjis(row.words);
  d.boss_lv = row.boss_lv;
  d.boss_hp = row.boss_hp;
  d.boss_mp = row.boss_mp;
  d.boss_attr = row.boss_attr;
  d.boss_job = row.boss_job;
  d.boss_sp = row.boss_sp;
}

}  // namespace sora
