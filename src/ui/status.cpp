/*
 * Redraws the status captions, gauges and enemy panels from the game's state. RefreshStatus is the
 * single pass: rules, range limits and drawing steps alternate in a fixed order, and Timer2Timer
 * runs it. StatusView looks up the control ids once and holds the caption formatters; the drawing
 * steps hand those the current values of the hero, the enemies and the hovered technique. Captions
 * are put together in Shift-JIS, with "\r" between their rows.
 */
#include "ui/status.h"

#include <array>

#include "core/limits.h"
#include "core/text.h"
#include "ui/slots.h"
#include "ui/status_text.h"

namespace sora {

const std::string& ConditionText(i32 code) {
  // Static because the function returns a reference: a local string would be gone before the
  // caller read it. A code without a mark gives this empty text, which leaves the caption blank.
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

// Unlike a condition, code 0 has a mark of its own here; only codes outside 0..4 give the empty
// text. Codes 1..4 follow the order of the hero's sun, water, demon and angel values.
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
  // Built on the first call and kept, so the conversion to Shift-JIS is done once and the
  // references handed out stay valid.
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
  // Technique numbers start at 1 and the array at 0: technique 9 reads families[8], the first of
  // the magic. Zero, negative numbers and those above 24 give the empty text.
  return technique >= 1 && technique <= 24 ? families[static_cast<std::size_t>(technique - 1)] : none;
}

// Members are initialised in the order the class declares them, not the order written here. The
// ids that later members read (heroPanel, enemyPanels and the technique ids) must therefore stay
// declared ahead of the captions built from them.
StatusView::StatusView(const Form& form)
    : heroPanel(form.Id("state_l")),
      heroCondition(form.Id("state_state")),
      hpGauge(form.Id("hp_l")),
      mpGauge(form.Id("mp_l")),
      techniqueLevel(form.Id("w_lv")),
      techniqueUses(form.Id("w_exp")),
      techniqueAbout(form.Id("w_about")),
      techniqueName(form.Id("w_name")),
      techniqueGauge(form.Id("w_exp2")),
      enemyPanels{form.Id(kEnemySlots[0].panel), form.Id(kEnemySlots[1].panel), form.Id(kEnemySlots[2].panel),
                  form.Id(kEnemySlots[3].panel)},
      attributes(form.Id("z_l"),
                 [](std::string& out, const i32& sun, const i32& water, const i32& demon, const i32& angel) {
                   Join(out, SJ("属性：陽"), sun, SJ(" 水"), water, SJ(" 魔"), demon, SJ(" 天"), angel);
                 }),
      stars(form.Id("star_l"), [](std::string& out, const i32& n) { Join(out, "Star ", n, SJ("個")); }),
      starsRisen(form.Id("star_cl"),
                 [](std::string& out, const i32& n) { Join(out, n, SJ("個の星が天へ昇った････")); }),
      money(form.Id("state_l2"), [](std::string& out, const i32& yen) { Join(out, yen, SJ("円")); }),
      hero(heroPanel,
           [](std::string& out, const std::string& who, const i32& lv, const i32& exp, const i32& hp, const i32& maxHp,
              const i32& mp, const i32& maxMp, const i32& atk, const i32& mag, const i32& def, const i32& luck,
              const i32& life, const std::string& spirit, const i32& spirits) {
             Join(out, who, "\r", SJ("Lv："), lv, SJ("　exp："), exp, "/100\r", SJ("Hp："), hp, "/", maxHp, "\r\r",
                  SJ("Mp："), mp, "/", maxMp, "\r\r", SJ("攻撃："), atk, SJ(" 魔力："), mag, "\r", SJ("防御："), def,
                  SJ(" 　運："), luck, "\r", SJ("寿命："), life, "\r\r", SJ("精霊【"), spirit, SJ("】△"), spirits);
           }),
      enemies{[this] {
        // One formatter serves all four panels, so a change to the layout reaches every slot.
        const EnemyText::Format format = [](std::string& out, const std::string& who, const std::string& job,
                                            const i32& lv, const i32& hp, const i32& maxHp, const i32& mp,
                                            const i32& maxMp, const std::string& spirit, const i32& spirits,
                                            const i32& attr, const i32& state) {
          // The condition follows the attribute directly on the last row; being empty for a code
          // without a mark, it then adds nothing.
          Join(out, SJ("▼:"), who, SJ("／"), job, "\rLv:", lv, "\rHp:", hp, "/", maxHp, "\rMp:", mp, "/", maxMp, "\r",
               SJ("精霊【"), spirit, SJ("】△"), spirits, "\r", SJ("属性 "), AttributeText(attr), ConditionText(state));
        };
        return std::array<EnemyText, 4>{EnemyText(enemyPanels[0], format), EnemyText(enemyPanels[1], format),
                                        EnemyText(enemyPanels[2], format), EnemyText(enemyPanels[3], format)};
      }()},
      level(techniqueLevel, [](std::string& out, const i32& lv) { Join(out, "Lv.", lv); }),
      uses(techniqueUses, [](std::string& out, const i32& n) { Join(out, n, "exp"); }),
      name(techniqueName,
           [](std::string& out, const i32& technique, const std::string& levelName) {
             Join(out, FamilyName(technique), "\r", SJ("【"), levelName, SJ("】"));
           }),
      about(techniqueAbout,
            [](std::string& out, const std::string& power, const std::string& cost, const std::string& remark) {
              Join(out, SJ("精霊力："), power, SJ("／消費Mp："), cost, "\r", remark);
            }),
      place(form.Id("d_state"), [](std::string& out, const std::string& where, const i32& left) {
        Join(out, where, "\r", SJ("残り距離："), left, "km");
      }) {}

namespace {

// A row of the magic table by its plain index; an index past either end reads the nearest row
// (a level outside 1..10 would otherwise step off the table).
const tmagic& MagicRow(const Game& g, i32 index) {
  // Callers pass (technique - 1) * 10 + level - 1, ten rows to a technique: technique 3 at level 2
  // reads row 21. Technique 1 at level 0 would give -1 and reads row 0.
  if (index < 0) index = 0;
  if (index >= Tables::kMagic) index = Tables::kMagic - 1;
  return g.tables.magic[static_cast<std::size_t>(index)];
}

void DrawHeroTexts(Game& g) {
  StatusView& v = g.statusView;
  const tmy& my = g.my;
  v.attributes.Show(g.form, my.sun, my.water, my.demon, my.angel);
  v.stars.Show(g.form, my.star);
  v.starsRisen.Show(g.form, my.star);
}

// The living enemies' panels; a defeated or empty slot's is hidden.
void DrawEnemyPanels(Game& g) {
  StatusView& v = g.statusView;
  for (std::size_t k = 0; k < 4; ++k) {
    Ctl panel = g.c(v.enemyPanels[k]);
    // Panels count from 0 and enemies from 1, so panel 0 shows enemy[1] and panel 3 shows
    // enemy[4].
    const tenemy& e = g.enemy[k + 1];
    if (e.state == kDead || e.name.empty()) {
      panel.Hide();
      continue;
    }
    panel.Show();
    // Jobs 0..26 have a name in the table; a job below 0 reads its first row.
    const std::string& job =
        e.job < 27 ? g.tables.job[static_cast<std::size_t>(e.job < 0 ? 0 : e.job)] : SJ("戦士の名残");
    v.enemies[k].Show(g.form, e.name, job, e.lv, e.hp, e.max_hp, e.mp, e.max_mp, e.sp_name, e.sp, e.attr, e.state);
  }
}

void DrawHeroPanel(Game& g) {
  StatusView& v = g.statusView;
  const tmy& my = g.my;
  v.hero.Show(g.form, my.name, my.lv, my.exp, my.hp, my.max_hp, my.mp, my.max_mp, my.atk, my.mag, my.def, my.luck,
              my.life, my.sp_name, my.sp);
  g.c(v.heroCondition).SetCaption(ConditionText(my.state));
  v.money.Show(g.form, my.money);
  // Red at a tenth of the maximum or less, maroon at 0 or below.
  const i32 tenth = Div(my.max_hp, 10);
  // The colour is chosen from the same hp the caption shows, before HoldHeroInRange runs. With a
  // maximum of 250, 25 is red, 26 is white, and 0 or a negative value is maroon.
  g.c(v.heroPanel).SetFontColor(my.hp > 0 && my.hp <= tenth ? cl::Red : my.hp <= 0 ? cl::Maroon : cl::White);
}

// Runs after HoldHeroInRange, so the bars get the limited values even in a pass where the caption
// still shows the ones from before.
void DrawGauges(Game& g) {
  Ctl hp = g.c(g.statusView.hpGauge), mp = g.c(g.statusView.mpGauge);
  hp.SetMax(g.my.max_hp);
  mp.SetMax(g.my.max_mp);
  hp.SetProgress(g.my.hp);
  mp.SetProgress(g.my.mp);
}

// The hovered technique: its level and uses (Max once mastered), its name and what it costs.
void DrawTechniquePanel(Game& g) {
  StatusView& v = g.statusView;
  Ctl gauge = g.c(v.techniqueGauge);
  const i32 t = g.cur_waza;
  static const std::string none;
  // Technique 0 means none is hovered: the four captions are emptied and the gauge hidden.
  // Returning here also keeps 0 from reaching the row arithmetic below, where it would give a
  // negative index.
  if (t == 0) {
    v.level.ShowInstead(g.form, none);
    v.uses.ShowInstead(g.form, none);
    v.about.ShowInstead(g.form, none);
    v.name.ShowInstead(g.form, none);
    gauge.Hide();
    return;
  }
  // Numbers from 100 up share entry 99. RefreshStatus caps the index the same way, so the entry it
  // limits is the one drawn here; change both together.
  const twaza& w = g.my.waza[static_cast<std::size_t>(t < 100 ? t : 99)];
  gauge.Show();
  if (w.lv < 10) {
    v.level.Show(g.form, w.lv);
    v.uses.Show(g.form, w.exp);
    gauge.SetBarColor(cl::Rgb(0, 128, 255));
    gauge.SetProgress(w.exp);
  } else {
    v.level.ShowInstead(g.form, SJ("Max"));
    v.uses.ShowInstead(g.form, SJ("Max"));
    gauge.SetBarColor(cl::Fuchsia);
    gauge.SetProgress(10);
  }
  // The name belongs to the current level, but power, cost and remark come from the technique's
  // first row. For technique 3 at level 4 the name is read from row 23 and the rest from row 20.
  v.name.Show(g.form, t, MagicRow(g, (t - 1) * 10 + w.lv - 1).name);
  const tmagic& first = MagicRow(g, (t - 1) * 10);
  // A remark of "0" in the table means none.
  v.about.Show(g.form, first.power, first.cost, first.remark == std::string_view("0") ? none : first.remark);
}

// The distance left is depth minus position: a depth of 20 at position 5 shows 15km.
void DrawPlace(Game& g) { g.statusView.place.Show(g.form, g.d.name, g.d.depth - g.d.pos); }

// A rule that is not set is a null pointer and is skipped, so a refresh can run without any of
// them.
void Apply(void (*rule)(Game&), Game& g) {
  if (rule) rule(g);
}

}  // namespace

// The rules and the drawing in the game's order: what a caption shows is the value as it stood
// before the limits that follow it were applied.
void RefreshStatus(Game& g) {
  tmy& my = g.my;
  // These two rules run ahead of the drawing, so what they change is already in this pass's
  // captions.
  Apply(g.statusRules.learnByStars, g);
  Apply(g.statusRules.openByProgress, g);
  HoldMoneyInRange(my);
  DrawHeroTexts(g);
  DrawEnemyPanels(g);
  // Must stay after DrawEnemyPanels: limiting first would change the numbers shown, and the choice
  // of which panels are hidden is likewise made on the values from before.
  for (std::size_t k = 1; k <= 4; ++k) HoldEnemyInRange(g.enemy[k]);
  DrawHeroPanel(g);
  HoldHeroInRange(my);
  DrawGauges(g);
  // Here the limit comes before the drawing, unlike the hero's and enemies' captions, so the
  // technique panel shows the limited level and uses.
  if (g.cur_waza != 0) HoldTechniqueInRange(my.waza[g.cur_waza < 100 ? g.cur_waza : 99]);
  DrawTechniquePanel(g);
  // The hero, enemy and technique panels are already drawn, so this pass does not redraw them for
  // what level-ups and rewards change; the next refresh does. Only the place caption is drawn
  // after these rules.
  Apply(g.statusRules.levelUps, g);
  Apply(g.statusRules.rewards, g);
  DrawPlace(g);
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
    // The count stops at its ceiling: a tick at 999999 makes 1000000 and is set straight back.
    if (g.my.play_time > 999999) g.my.play_time = 999999;
  });
}

}  // namespace sora
