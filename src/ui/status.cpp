#include "ui/status.h"

#include <array>
#include <vector>

#include "core/text.h"
#include "ui/messages.h"
#include "ui/status_text.h"

namespace sora {

const std::string& ConditionText(i32 code) {
  static const std::string none;
  switch (code) {
    case kSleep: return SJ("<眠>");
    case kPoison: return SJ("<毒>");
    case kStone: return SJ("<石>");
    case kRegen: return SJ("<癒>");
    case kFury: return SJ("<凶暴>");
    case kAtkSealed: return SJ("<攻封>");
    case kMagSealed: return SJ("<魔封>");
    case kConfused: return SJ("<混乱>");
    case kDead: return SJ("<死亡>");
    case kReflect: return SJ("<反射>");
    default: return none;
  }
}

const std::string& AttributeText(i32 code) {
  static const std::string none;
  switch (code) {
    case 0: return SJ("<無>");
    case 1: return SJ("<太陽>");
    case 2: return SJ("<水>");
    case 3: return SJ("<魔>");
    case 4: return SJ("<天使>");
    default: return none;
  }
}

const std::string& FamilyName(i32 technique) {
  static const std::string none;
  static const std::array<std::string, 24> families = [] {
    // By technique number: 1..8 the attacks, 9..16 the magic, 17..24 the specials.
    const char* const utf8[24] = {
        "でこぴん",   "剣術",       "弓矢狼",       "機械",          // 1..4
        "暗黒剣",     "獣",         "スターソード", "ビンタ",        // 5..8
        "魔術",       "占星術",     "竜言語魔法",   "猫召喚",        // 9..12
        "呪術",       "Ｍ法",       "妖精術",       "ダンス",        // 13..16
        "でこぴん２", "タマネギ剣", "シルヴィア剣", "盗む",          // 17..20
        "泣く",       "カード化",   "食べる",       "星を見上げる",  // 21..24
    };
    std::array<std::string, 24> sjis;
    for (std::size_t i = 0; i < sjis.size(); ++i) sjis[i] = ToSjis(utf8[i]);
    return sjis;
  }();
  return technique >= 1 && technique <= 24 ? families[static_cast<std::size_t>(technique - 1)] : none;
}

namespace {

// A row of the magic table by its plain index; an index past either end reads the nearest row
// (a level outside 1..10 would otherwise step off the table).
tmagic& MagicRow(Game& g, i32 index) {
  if (index < 0) index = 0;
  if (index >= Tables::kMagic) index = Tables::kMagic - 1;
  return g.tables.magic[static_cast<std::size_t>(index)];
}

// Buttons that appear once enough stars are collected; they are never hidden again.
struct StarUnlock {
  i32 stars;
  bool needsFlag0;
  const char* control;
  const char* label;        // a label that changes with it, or nullptr
  const std::string* text;  // its new caption
};

const std::array<StarUnlock, 10>& StarUnlocks() {
  static const std::array<StarUnlock, 10> rows{{
      {80, true, "map1", nullptr, nullptr},
      {70, false, "yado_b", nullptr, nullptr},
      {60, false, "map8", nullptr, nullptr},
      {50, false, "dougu_b", nullptr, nullptr},
      {40, false, "f_b", "f_l", &SJ("9000円／ｵｸﾀﾋﾞｱﾝの別ver.")},
      {30, false, "f_b2", "f_l2", &SJ("1000円／ロラン")},
      {20, false, "bokujyo_b", nullptr, nullptr},
      {10, false, "toy_b", nullptr, nullptr},
      {5, false, "ken_b", nullptr, nullptr},
      {1, false, "card_b", nullptr, nullptr},
  }};
  return rows;
}

// Map buttons opened by progress flags: both flags must be 1 (second = -1: only the first).
struct FlagUnlock {
  int flag;
  int second;
  const char* control;
};

constexpr FlagUnlock kFlagUnlocks[] = {
    {0, -1, "map0"}, {3, -1, "map3"}, {4, -1, "map4"},   {5, -1, "map5"},   {6, -1, "map6"},
    {7, -1, "map7"}, {9, 3, "map9"},  {10, -1, "map10"}, {11, -1, "map11"}, {12, 7, "map12"},
};

// "なんと・・・・", the prize's message, a short pause: the form of every surprise gift. The
// prize itself is in the record already, so that closing the window meanwhile cannot lose it.
void Surprise(Game& g, const std::string& message) {
  Say(g, SJ("なんと・・・・"));
  Say(g, message);
  g.Sleep(300);
}

std::string FoundMessage(Game& g, int row) {
  std::string message;
  Join(message, SJ("【"), g.tables.item[static_cast<std::size_t>(row)].name, SJ("】を入手した！"));
  return message;
}

void GiveItem(Game& g, int row) {
  g.my.item[static_cast<std::size_t>(row)] = 1;
  Surprise(g, FoundMessage(g, row));
}

void LearnCardTechnique(Game& g) {
  if (g.my.star >= 100 && g.my.waza[22].lv == 0) {
    g.my.waza[22].lv = 1;
    Say(g, SJ("【カード化】の技を修得した！"));
  }
}

void Unlocks(Game& g) {
  tmy& my = g.my;
  for (const StarUnlock& u : StarUnlocks()) {
    if (my.star < u.stars || (u.needsFlag0 && my.flag[0] != 1)) continue;
    g.c(u.control).Show();
    if (u.label) g.c(u.label).SetCaption(*u.text);
  }
  if (my.lv >= 101 && my.flag[4] == 1) my.flag[10] = 1;
  if (my.star >= 200 && my.flag[5] == 1) my.flag[11] = 1;
  for (const FlagUnlock& u : kFlagUnlocks)
    if (my.flag[u.flag] == 1 && (u.second < 0 || my.flag[u.second] == 1)) g.c(u.control).Show();
}

void EnemyPanels(Game& g) {
  static const char* const panels[] = {"e_state", "e_state2", "e_state3", "e_state4"};
  for (int k = 1; k <= 4; ++k) {
    Ctl panel = g.c(panels[k - 1]);
    tenemy& e = g.enemy[static_cast<std::size_t>(k)];
    if (e.state == kDead || e.name.empty()) {
      panel.Hide();
      continue;
    }
    panel.Show();
    // Jobs 0..26 have a name in the table; a job below 0 reads its first row.
    const std::string& job =
        e.job < 27 ? g.tables.job[static_cast<std::size_t>(e.job < 0 ? 0 : e.job)] : SJ("戦士の名残");
    panel.SetCaption(Rejoin<struct EnemyPanelText, 4>(
        static_cast<std::size_t>(k - 1), &SJ("▼:"), e.name, &SJ("／"), job, "\rLv:", e.lv, "\rHp:", e.hp, "/", e.max_hp,
        "\rMp:", e.mp, "/", e.max_mp, "\r", &SJ("精霊【"), e.sp_name, &SJ("】△"), e.sp, "\r", &SJ("属性 "),
        &AttributeText(e.attr), &ConditionText(e.state)));
    if (e.hp > e.max_hp) e.hp = e.max_hp;
    if (e.mp > e.max_mp) e.mp = e.max_mp;
  }
}

void HeroTexts(Game& g) {
  const tmy& my = g.my;
  g.c("z_l").SetCaption(Rejoin<struct Attributes>(0, &SJ("属性：陽"), my.sun, &SJ(" 水"), my.water, &SJ(" 魔"),
                                                  my.demon, &SJ(" 天"), my.angel));
  g.c("star_l").SetCaption(Rejoin<struct Stars>(0, "Star ", my.star, &SJ("個")));
  g.c("star_cl").SetCaption(Rejoin<struct StarsRisen>(0, my.star, &SJ("個の星が天へ昇った････")));
}

void HeroPanel(Game& g) {
  tmy& my = g.my;
  Ctl state = g.c("state_l");
  state.SetCaption(Rejoin<struct HeroPanelText>(0, my.name, "\r", &SJ("Lv："), my.lv, &SJ("　exp："), my.exp, "/100\r",
                                                &SJ("Hp："), my.hp, "/", my.max_hp, "\r\r", &SJ("Mp："), my.mp, "/",
                                                my.max_mp, "\r\r", &SJ("攻撃："), my.atk, &SJ(" 魔力："), my.mag, "\r",
                                                &SJ("防御："), my.def, &SJ(" 　運："), my.luck, "\r", &SJ("寿命："),
                                                my.life, "\r\r", &SJ("精霊【"), my.sp_name, &SJ("】△"), my.sp));
  g.c("state_state").SetCaption(ConditionText(my.state));
  g.c("state_l2").SetCaption(Rejoin<struct Money>(0, my.money, &SJ("円")));

  // The colour is decided on the values before the clamps: red at a tenth of the maximum or less.
  const i32 tenth = Div(my.max_hp, 10);
  if (my.hp > 0 && my.hp <= tenth) {
    state.SetFontColor(cl::Red);
  } else if (my.hp <= 0) {
    state.SetFontColor(cl::Maroon);
    my.hp = 0;
  } else {
    state.SetFontColor(cl::White);
  }
}

void ClampHero(tmy& my) {
  if (my.hp >= my.max_hp) my.hp = my.max_hp;
  if (my.mp >= my.max_mp) my.mp = my.max_mp;
  if (my.mp < 0) my.mp = 0;
  if (my.life >= 150) my.life = 150;
  if (my.def > 999) my.def = 999;
  for (i32* v : {&my.atk, &my.mag, &my.luck, &my.sun, &my.angel, &my.water, &my.demon})
    if (*v > 99) *v = 99;
  if (my.lv > 999) my.lv = 999;
  if (my.star > 9999) my.star = 9999;
}

void TechniquePanel(Game& g) {
  Ctl lv = g.c("w_lv"), exp = g.c("w_exp"), about = g.c("w_about"), name = g.c("w_name"), gauge = g.c("w_exp2");
  const i32 t = g.cur_waza;
  if (t == 0) {
    lv.SetCaption({});
    exp.SetCaption({});
    about.SetCaption({});
    name.SetCaption({});
    gauge.Hide();
    return;
  }
  twaza& w = g.my.waza[static_cast<std::size_t>(t < 100 ? t : 99)];
  if (w.lv < 10) {
    lv.SetCaption(Rejoin<struct TechniqueLevel>(0, "Lv.", w.lv));
    gauge.SetBarColor(cl::Rgb(0, 128, 255));
    exp.SetCaption(Rejoin<struct TechniqueUses>(0, w.exp, "exp"));
    gauge.Show();
    gauge.SetProgress(w.exp);
  } else {
    // A mastered technique shows "Max" and its use count is held at 0.
    gauge.SetBarColor(cl::Fuchsia);
    gauge.Show();
    w.exp = 0;
    exp.SetCaption(SJ("Max"));
    gauge.SetProgress(10);
    lv.SetCaption(SJ("Max"));
    w.lv = 10;
  }
  name.SetCaption(Rejoin<struct TechniqueName>(0, &FamilyName(t), "\r", &SJ("【"),
                                               MagicRow(g, (t - 1) * 10 + w.lv - 1).name, &SJ("】")));
  tmagic& first = MagicRow(g, (t - 1) * 10);
  if (first.remark == "0") first.remark.clear();
  about.SetCaption(Rejoin<struct TechniqueAbout>(0, &SJ("精霊力："), first.power, &SJ("／消費Mp："), first.cost, "\r",
                                                 first.remark));
}

// Prizes checked after every level-up: a hidden technique or an item once a technique is mastered.
struct Prize {
  int mastered;                // technique that must stand at level 10
  int technique;               // technique learned, or 0
  int item;                    // item row given, or 0
  const std::string* message;  // for a technique
};

const std::array<Prize, 8>& Prizes() {
  static const std::array<Prize, 8> rows{{
      {1, 17, 0, &SJ("【でこぴん２】を修得した！")},
      {2, 18, 0, &SJ("【タマネギ剣】を修得した！")},
      {16, 23, 0, &SJ("【食べる】を修得した！")},
      {3, 0, 298, nullptr},
      {21, 0, 297, nullptr},
      {13, 0, 296, nullptr},
      {24, 0, 295, nullptr},
      {16, 0, 294, nullptr},
  }};
  return rows;
}

void LevelUps(Game& g) {
  tmy& my = g.my;
  for (int i = 1; i <= 24; ++i) {
    twaza& w = my.waza[static_cast<std::size_t>(i)];
    if (w.exp < 10) continue;
    ++w.lv;
    const i32 n = w.lv;
    std::string message;
    Join(message, SJ("【"), MagicRow(g, (i - 1) * 10 + n - 2).name, SJ("】"), "\r", SJ("↓"), "\r", SJ("【"),
         MagicRow(g, (i - 1) * 10 + n - 1).name, SJ("】へLvup！"));
    // The record is settled before a word is typed: a window closed during these messages saves
    // the new level with its count at 0 and every prize it brought, never a full count that
    // would level the technique up again at the next start, nor a prize that is checked only now.
    w.exp = 0;
    std::vector<std::string> prizes;
    for (const Prize& p : Prizes()) {
      if (my.waza[static_cast<std::size_t>(p.mastered)].lv != 10) continue;
      if (p.technique) {
        twaza& hidden = my.waza[static_cast<std::size_t>(p.technique)];
        if (hidden.lv != 0) continue;
        hidden.lv = 1;
        prizes.push_back(*p.message);
      } else if (my.item[static_cast<std::size_t>(p.item)] == 0) {
        my.item[static_cast<std::size_t>(p.item)] = 1;
        prizes.push_back(FoundMessage(g, p.item));
      }
    }
    Say(g, message);
    for (const std::string& prize : prizes) Surprise(g, prize);
  }
}

void Rewards(Game& g) {
  tmy& my = g.my;
  bool allMastered = true;
  for (int i = 1; i <= 24; ++i) allMastered = allMastered && my.waza[static_cast<std::size_t>(i)].lv >= 10;
  const bool earned[] = {allMastered, my.flee >= 100, my.sp >= 100000, my.money >= 100000};
  const int rows[] = {290, 292, 293, 291};
  for (int k = 0; k < 4; ++k)
    if (earned[k] && my.item[static_cast<std::size_t>(rows[k])] == 0) GiveItem(g, rows[k]);
}

}  // namespace

void RefreshStatus(Game& g) {
  tmy& my = g.my;
  LearnCardTechnique(g);
  Unlocks(g);
  if (my.money < 1) my.money = 0;
  HeroTexts(g);
  EnemyPanels(g);
  HeroPanel(g);
  ClampHero(my);
  Ctl hp = g.c("hp_l"), mp = g.c("mp_l");
  hp.SetMax(my.max_hp);
  mp.SetMax(my.max_mp);
  hp.SetProgress(my.hp);
  mp.SetProgress(my.mp);
  TechniquePanel(g);
  LevelUps(g);
  Rewards(g);
  g.c("d_state").SetCaption(Rejoin<struct Distance>(0, g.d.name, "\r", &SJ("残り距離："), g.d.depth - g.d.pos, "km"));
}

void RegisterStatusHandlers(Game& game) {
  game.Register("Timer2Timer", [](Game& g, ControlId) { RefreshStatus(g); });
  // The target arrow blinks wherever it has been put.
  game.Register("Timer1Timer", [](Game& g, ControlId) {
    Ctl mark = g.c("mark");
    mark.SetVisible(!mark.Visible());
  });
  game.Register("Timer5Timer", [](Game& g, ControlId) {
    g.my.play_time = g.my.play_time + 1;
    if (g.my.play_time > 999999) g.my.play_time = 999999;
  });
}

}  // namespace sora
