/*
 * Builds the starting state of the window as one flat list: the form first, then its controls with
 * their place, caption, colours, picture and handler names. A child names its panel as parent and
 * gives its position inside it; an empty parent puts it on the window itself. Build() runs the
 * group functions in turn, each appending to the same vector with a panel ahead of its children,
 * and NameHandlers goes last to fill in the handler names that the tables leave out.
 * WindowDesign() keeps the result for the whole run. Many panels share one rectangle and start
 * hidden, so the game has to show them in turn.
 */
#include "ui/design.h"

#include <deque>
#include <string>

#include "ui/design_builder.h"
#include "ui/slots.h"

namespace sora {

using namespace design;
using F = Face;

namespace {

// Controls that lie on the window itself.
void WindowControls(std::vector<ControlDesign>& v) {
  v.push_back(D::Image("cg", "", 157, 4, 200, 200));
  v.push_back(D::Label("d_state", "", 160, 172, 193, 33, "d_state")
                  .Clear()
                  .Fnt(F::Gothic, 12, cl::Yellow, true)
                  .Wrap()
                  .Hidden());
  // Four status panels stacked down the left edge, 84 high at a pitch of 88, so 4 pixels stay free
  // between them: the last one, k = 3, starts at 4 + 264 = 268 and ends at 352. The slot's panel
  // name serves as both the control's name and its first caption, and c_str() borrows the text
  // from kEnemySlots, which must therefore outlive the design.
  for (int k = 0; k < 4; ++k)
    v.push_back(D::Label(kEnemySlots[k].panel.c_str(), "", 2, 4 + 88 * k, 152, 84, kEnemySlots[k].panel.c_str())
                    .Clear()
                    .Bg(cl::Rgb(0, 64, 64))
                    .Fnt(F::Gothic, 12, cl::Yellow, true)
                    .Wrap()
                    .Hidden());
  // The outline of the money row. It runs from x 552 to 705, which is just the span of Label16
  // (552 to 601) and state_l2 (600 to 705), so the three have to be moved together. It is hollow
  // so that the text inside its rectangle stays readable.
  D shape1 = D::Make(Kind::Shape, "Shape1", "", 552, 360, 153, 17, "");
  shape1.hollow = true;
  v.push_back(shape1);
  v.push_back(D::Label("moji_l", "", 156, 208, 201, 169, "どこへ行きますか？")
                  .Bg(cl::White)
                  .Fnt(F::Mincho, 16, cl::Teal, true)
                  .Wrap());
  // The gauges hp_l and mp_l and the labels star_l and state_state lie inside this rectangle but
  // are siblings, not children: their coordinates are the window's. Moving or resizing state_l
  // leaves them behind unless they are changed too.
  v.push_back(
      D::Label("state_l", "", 360, 208, 189, 157, "state_l").Bg(cl::Black).Fnt(F::Gothic, 13, cl::White, true).Wrap());
  // Gauges are filled in as local variables because their colours, maximum and value are set as
  // plain fields. Both start a third full, at 3 of 9, until the game gives them real figures.
  D hp = D::Make(Kind::Gauge, "hp_l", "", 388, 247, 157, 13, "");
  hp.barColor = cl::Red, hp.color = cl::Red, hp.maxValue = 9, hp.value = 3;
  v.push_back(hp);
  D mp = D::Make(Kind::Gauge, "mp_l", "", 388, 272, 157, 13, "");
  mp.barColor = cl::Rgb(255, 128, 0), mp.color = cl::White, mp.maxValue = 9, mp.value = 3;
  v.push_back(mp);
  v.push_back(D::Label("star_l", "", 460, 208, 89, 13, "star_l").Right().Clear().Fnt(13, cl::Yellow, true));
  v.push_back(D::Label("moji_l2", "", 156, 364, 201, 13, "").Bg(cl::Rgb(255, 128, 255)).Fnt(12, cl::Navy).Hidden());
  v.push_back(D::Label("z_l", "", 360, 364, 189, 13, "z_l").Bg(cl::Rgb(0, 0, 103)).Fnt(F::Gothic, 12, cl::Aqua, true));
  v.push_back(
      D::Label("state_l2", "", 600, 360, 105, 17, "state_l2").Right().Clear().Fnt(F::Gothic, 15, cl::White, true));
  v.push_back(D::Label("Label16", "", 552, 360, 49, 15, "お金：").Clear().Fnt(F::Gothic, 15, cl::White, true));
  v.push_back(D::Label("state_state", "", 360, 324, 45, 13, "state_state").Clear().Fnt(13, cl::Red, true));
  v.push_back(D::Label("mark", "", 156, 4, 23, 21, "▼").Clear().Fnt(21, cl::White, true));
  // Hollow with a 2 pixel white pen, so it frames what is under it instead of covering it.
  D mark2 = D::Make(Kind::Shape, "mark2", "", 156, 4, 100, 100, "");
  mark2.pen = cl::White, mark2.penWidth = 2, mark2.hollow = true;
  v.push_back(mark2);
  // Picture stores, out of the window.
  for (const EnemySlot& slot : kEnemySlots) v.push_back(D::Image(slot.picture.c_str(), "", 4, 392, 37, 37).Hidden());
  v.push_back(D::Image("bak5", "", 8, 392, 37, 37).Hidden());
  v.push_back(D::Image("bakmap", "", 2, 392, 37, 37).Hidden());
  v.push_back(D::Image("cg_bak", "", 4, 432, 37, 37).Hidden());
  v.push_back(D::Image("f_bak", "", 48, 432, 37, 33));
  v.push_back(D::Make(Kind::Media, "mid_p", "", 57, 488, 29, 29, "").Hidden());
  v.push_back(D::BitButton("BitBtn3", "", 360, 4, 57, 49, "ＡVＯＵＴ").OnClick("BitBtn3Click").Pic("glyph_help.png"));
  v.push_back(D::BitButton("BitBtn5", "", 416, 4, 65, 49, "ペット").OnClick("BitBtn5Click").Pic("glyph_pet.png"));
  v.push_back(D::BitButton("BitBtn1", "", 480, 4, 69, 49, "アイテム").OnClick("BitBtn1Click").Pic("glyph_item.png"));
  // The developer strip below the panels.
  v.push_back(D::Button("first_b", "", 248, 420, 57, 33, "マップへ").OnClick("first_bClick"));
  // The one button that ends up without a click handler: none is given here, and NameHandlers
  // passes over this name on purpose. Renaming it would make NameHandlers give it a handler name
  // after all.
  v.push_back(D::BitButton("BitBtn4", "", 4, 488, 41, 53, "新しい勇者をつくる").Pic("glyph_hero.png"));
  // The handler is listed apart from the name because the two need not match: Button60 runs
  // Button1Click, the same handler as the start panel's button for a fresh game.
  struct Dev {
    const char* name;
    const char* caption;
    const char* handler;
    int width;
  };
  // Two rows, at y 396 and 420, each button wide enough for its caption: the upper row starts
  // right of the picture stores, the lower one right of first_b.
  const Dev top[] = {{"Button2", "全技", "Button2Click", 87},         {"Button3", "敵出現", "Button3Click", 87},
                     {"Button4", "戦闘終了", "Button4Click", 87},     {"Button5", "敵のターン", "Button5Click", 87},
                     {"Button6", "味方のターン", "Button6Click", 87}, {"Button10", "star", "Button10Click", 87},
                     {"Button54", "かね", "Button54Click", 87}};
  const Dev bottom[] = {{"Button55", "lv:=100;", "Button55Click", 61}, {"Button57", "w.lv", "Button57Click", 45},
                        {"Button58", "exp", "Button58Click", 45},      {"Button59", "d", "Button59Click", 37},
                        {"Button40", "lvup", "Button40Click", 45},     {"Button25", "フシギュア", "Button25Click", 67},
                        {"Button60", "初期化", "Button1Click", 55}};
  // Where a row begins; the buttons' own positions follow from the widths before them.
  struct Row {
    const Dev* buttons;
    int left, top;
  };
  // Both tables must hold exactly the 7 entries the inner loop reads, since a pointer carries no
  // length: a shorter table would be read past its end. A new button needs its entry and the
  // loop's count changed together, in both rows.
  for (Row row : {Row{top, 96, 396}, Row{bottom, 312, 420}}) {
    // Buttons are laid edge to edge by adding up widths. The upper row runs from 96 to 96 + 7 * 87
    // = 705, the right edge of the panels above; the lower one from 312 to 667. Widening a caption
    // therefore shifts the buttons after it.
    int left = row.left;
    for (int i = 0; i < 7; ++i) {
      const Dev& b = row.buttons[i];
      v.push_back(D::Button(b.name, "", left, row.top, b.width, 25, b.caption).OnClick(b.handler));
      left += b.width;
    }
  }
}

// The details box for a technique, and above it the panels of the three technique groups and the
// target choice. Those four take the same place at 552, 0 and start hidden, while about_box below
// them starts visible, so it can describe a technique while a group is open.
void TechniquePanels(std::vector<ControlDesign>& v) {
  v.push_back(D::Panel("about_box", "", 552, 216, 153, 141, ""));
  v.push_back(D::Label("Label1", "about_box", 4, 10, 80, 13, "じゅくれんど").Fnt(12, cl::White));
  v.push_back(D::Label("w_lv", "about_box", 88, 16, 61, 25, "w_lv").Centre().Fnt(24, cl::Lime, true, true));
  v.push_back(D::Label("w_name", "about_box", 4, 24, 145, 37, "w_name").Fnt(F::Mincho, 16, cl::Aqua, true).Wrap());
  // The gauge ends at x 113 and the right-aligned w_exp label begins at x 100, so they overlap by
  // 13 pixels. A long figure in the label reaches over the gauge's end.
  D gauge = D::Make(Kind::Gauge, "w_exp2", "about_box", 4, 60, 109, 13, "");
  gauge.barColor = cl::Rgb(0, 128, 255), gauge.color = cl::White, gauge.maxValue = 9, gauge.value = 3;
  v.push_back(gauge);
  v.push_back(D::Label("w_exp", "about_box", 100, 56, 49, 17, "w_exp").Right().Fnt(16, cl::White, true, true));
  v.push_back(D::Label("w_about", "about_box", 4, 76, 145, 61, "w_about").Fnt(12, cl::White, true).Wrap());

  // first is the number of the group's first technique: 1, 9 and 17 give the ranges 1 to 8, 9 to
  // 16 and 17 to 24. The value 0, which no technique has, marks the target panel, whose buttons
  // are made separately.
  struct Group {
    const char* panel;
    const char* caption;
    int height;
    int first;
    const char* captions[8];
  };
  const Group groups[] = {
      {"w_box",
       "こうげき",
       213,
       1,
       {"でこぴん", "剣術", "弓矢狼", "機械", "暗黒剣", "けもの", "スターソード", "ビンタ"}},
      {"e_who_box", "ＷＨＯ", 213, 0, {}},
      {"m_box",
       "まほう",
       213,
       9,
       {"まじゅつ", "占星術", "りゅうげんごまほう", "猫しょうかん", "ｳﾞｧﾝﾊﾟｲｱ･ﾌﾞﾗｯﾃﾞｨｰ", "Ｍ法", "ようせい術",
        "ダンス"}},
      {"t_box",
       "とくしゅ",
       217,
       17,
       {"でこぴん２", "タマネギ剣", "シルヴィア剣", "盗む", "泣く", "カード化", "食べる", "星を見上げる"}},
  };
  // Indexed by technique number, so entry 0 is a filler that is not read: the group with first = 0
  // leaves the loop before the lookup. The names are literals and stay valid as long as the
  // program runs, which the design needs because it is kept that long.
  static const char* names[25] = {"",    "w1",  "w2",  "w3",  "w4",  "w5",  "w6",  "w7",  "w8",
                                  "w9",  "w10", "w11", "w12", "w13", "w14", "w15", "w16", "w17",
                                  "w18", "w19", "w20", "w21", "w22", "w23", "w24"};
  // Runs parallel to names, with the same index for the same technique. The order matters: a
  // swapped entry would make a button report the pointer as a different technique.
  static const char* moves[25] = {"",
                                  "w1MouseMove",
                                  "w2MouseMove",
                                  "w3MouseMove",
                                  "w4MouseMove",
                                  "w5MouseMove",
                                  "w6MouseMove",
                                  "w7MouseMove",
                                  "w8MouseMove",
                                  "w9MouseMove",
                                  "w10MouseMove",
                                  "w11MouseMove",
                                  "w12MouseMove",
                                  "w13MouseMove",
                                  "w14MouseMove",
                                  "w15MouseMove",
                                  "w16MouseMove",
                                  "w17MouseMove",
                                  "w18MouseMove",
                                  "w19MouseMove",
                                  "w20MouseMove",
                                  "w21MouseMove",
                                  "w22MouseMove",
                                  "w23MouseMove",
                                  "w24MouseMove"};
  // Handles a group per turn: the panel first, then its buttons, so that the parent is in the list
  // before anything refers to it.
  for (const Group& g : groups) {
    D panel = D::Panel(g.panel, "", 552, 0, 153, g.height, g.caption).Hidden();
    // The bare panel passes pointer moves to the form's own handler, here and on the target panel
    // below. The groups starting at 9 and 17 have no move handler on the panel itself, just on
    // their buttons.
    if (g.first == 1) panel.OnMove("FormMouseMove");
    // The target panel: four buttons for the enemies and a Cancel in place of techniques.
    if (g.first == 0) {
      panel.OnMove("FormMouseMove");
      v.push_back(panel);
      const char* targets[] = {"e1", "e2", "e3", "e4"};
      const char* clicks[] = {"e1Click", "e2Click", "e3Click", "e4Click"};
      const char* tmoves[] = {"e1MouseMove", "e2MouseMove", "e3MouseMove", "e4MouseMove"};
      // A two by two grid. k % 2 picks the column (4 or 76) and k < 2 the row (16 or 60), so e1
      // and e2 are side by side on top and e4, with k = 3, lands at 76, 60.
      for (int k = 0; k < 4; ++k) {
        D b = D::Button(targets[k], "e_who_box", k % 2 ? 76 : 4, k < 2 ? 16 : 60, 73, 45, targets[k])
                  .OnClick(clicks[k])
                  .OnMove(tmoves[k]);
        // e1 alone starts visible; the others have to be shown when there are enemies for them.
        if (k > 0) b.Hidden();
        v.push_back(b);
      }
      v.push_back(D::Button("Button8", "e_who_box", 4, 168, 145, 37, "Cancel").OnClick("Button8Click"));
      // This must skip the loop below: the target panel's captions were left empty in the table,
      // so they are null pointers, and its numbering from 0 would produce buttons w1 to w7 a
      // second time.
      continue;
    }
    v.push_back(panel);
    // Eight buttons 25 high at a pitch of 24, so neighbours share a line of pixels; the last ends
    // at 16 + 168 + 25 = 209, inside the panel's 213. They are hidden one by one, so showing the
    // panel does not yet show a technique. All 24 share w1Click for the press, but each reports
    // the pointer through its own handler: for m_box and i = 7 the index is 16, giving w16 and
    // w16MouseMove.
    for (int i = 0; i < 8; ++i)
      v.push_back(D::Button(names[g.first + i], g.panel, 4, 16 + 24 * i, 145, 25, g.captions[i])
                      .Hidden()
                      .OnClick("w1Click")
                      .OnMove(moves[g.first + i]));
  }
}

// The pet panel and those for battle, dungeon, shops and map. battle_box, danjyon_box and map_box
// have the same rectangle, and shop_box has that of w_box, so two of a set shown together would
// cover each other. They all start hidden.
void CommandPanels(std::vector<ControlDesign>& v) {
  // Lies over the column of enemy panels at the left edge for its whole height.
  v.push_back(D::Panel("p_box", "", 0, 0, 153, 377, "FRIEND JAU").Hidden());
  v.push_back(D::Label("p_state_l", "p_box", 4, 20, 145, 149, "p_state_l").Fnt(F::Gothic, 15, cl::White, true).Wrap());
  v.push_back(D::Image("jau_cg", "p_box", 6, 184, 140, 140).Stretch());
  // Closes through the handler of the "ペット" button, so that one handler has to serve both opening
  // and closing.
  v.push_back(D::BitButton("BitBtn6", "p_box", 68, 328, 81, 41, "閉じる").OnClick("BitBtn5Click"));

  v.push_back(D::Panel("battle_box", "", 360, 52, 189, 153, "BATTLE").Hidden());
  v.push_back(D::Button("Button50", "battle_box", 4, 12, 33, 137, "逃亡").OnClick("Button50Click"));
  // The first two commands start hidden and the third visible. Whoever opens the battle panel has
  // to decide which of them the hero can use.
  v.push_back(D::Button("w1_b", "battle_box", 36, 12, 149, 49, "こうげき")
                  .Hidden()
                  .OnClick("w1_bClick")
                  .Fnt(29, cl::Black, true));
  v.push_back(D::Button("w2_b", "battle_box", 36, 60, 149, 45, "まほう")
                  .Hidden()
                  .OnClick("w2_bClick")
                  .Fnt(29, cl::Black, true));
  v.push_back(
      D::Button("w3_b", "battle_box", 36, 104, 149, 45, "とくしゅ").OnClick("w3_bClick").Fnt(29, cl::Black, true));

  v.push_back(D::Panel("danjyon_box", "", 360, 52, 189, 153, "DANJYON").Hidden());
  v.push_back(
      D::Button("Button27", "danjyon_box", 4, 12, 181, 53, "すすむ").OnClick("Button27Click").Fnt(27, cl::Black, true));
  v.push_back(
      D::Button("Button16", "danjyon_box", 4, 64, 181, 53, "さがる").OnClick("Button16Click").Fnt(27, cl::Black, true));
  v.push_back(D::Button("sira_b", "danjyon_box", 4, 116, 93, 33, "調べる").Hidden().OnClick("sira_bClick"));
  // wana_b and d_wana_b occupy the same rectangle, so they are alternatives: show at most one of
  // them, or the other is covered and cannot be pressed.
  v.push_back(D::Button("wana_b", "danjyon_box", 96, 116, 89, 33, "ワナ解除").Hidden().OnClick("wana_bClick"));
  v.push_back(D::Button("d_wana_b", "danjyon_box", 96, 116, 89, 33, "ﾄﾗｯﾌﾟ箱").Hidden().OnClick("d_wana_bClick"));

  v.push_back(D::Panel("shop_box", "", 552, 0, 153, 213, "しょっぷ").Hidden());
  v.push_back(D::Button("Button19", "shop_box", 4, 12, 145, 41, "やどや").OnClick("Button19Click"));
  v.push_back(D::Button("Button21", "shop_box", 4, 52, 145, 41, "こびとのどうぐや").OnClick("Button21Click"));
  // The inn and the tool shop are there from the start; these three shops start hidden and are
  // shown once they become available.
  v.push_back(D::Button("card_b", "shop_box", 4, 96, 145, 29, "ｃａｒｄショップ").Hidden().OnClick("card_bClick"));
  v.push_back(D::Button("ken_b", "shop_box", 4, 124, 145, 29, "ｓｗｏｒｄショップ").Hidden().OnClick("ken_bClick"));
  v.push_back(D::Button("toy_b", "shop_box", 4, 152, 145, 29, "おもちゃ屋").Hidden().OnClick("toy_bClick"));
  v.push_back(D::Button("Button15", "shop_box", 68, 184, 81, 25, "出る").OnClick("Button15Click"));

  v.push_back(D::Panel("map_box", "", 360, 52, 189, 153, "MAP").Hidden());
  struct MapButton {
    const char* name;
    const char* caption;
    int left, top;
    bool shown;
    const char* handler;
  };
  // Some buttons share a cell and must not be shown together: map0 with map1 at 4, 96, and map9 to
  // map12 with map2 to map5 in the two top rows. From the start just map2, Button23 and Button14
  // are shown. A new place needs either a free cell or a rule for when its neighbour is hidden.
  const MapButton maps[] = {
      {"map2", "愛の町", 4, 12, true, "map2Click"},
      {"map3", "煌きロンド", 96, 12, false, "map3Click"},
      {"map4", "眩惑セルバ", 4, 40, false, "map4Click"},
      {"map5", "希望の丘", 96, 40, false, "map5Click"},
      {"map6", "ﾋﾞｼﾞｮﾝｼﾃｨｰ", 4, 68, false, "map6Click"},
      {"map7", "伝説地球塔", 96, 68, false, "map7Click"},
      {"map0", "星屋見習い", 4, 96, false, "map0Click"},
      {"map1", "スターストア", 4, 96, false, "map1Click"},
      {"map8", "地球塔地下", 96, 96, false, "map8Click"},
      {"Button23", "わがや", 4, 124, true, "Button23Click"},
      {"Button14", "ショップ", 96, 124, true, "Button14Click"},
      {"map9", "ｽﾍﾟｼｬﾘｽﾄ１", 4, 12, false, "map9Click"},
      {"map10", "ｽﾍﾟｼｬﾘｽﾄ2", 96, 12, false, "map10Click"},
      {"map11", "ｽﾍﾟｼｬﾘｽﾄ3", 4, 40, false, "map11Click"},
      {"map12", "ｽﾍﾟｼｬﾘｽﾄ4", 96, 40, false, "map12Click"},
  };
  for (const MapButton& m : maps) {
    D b = D::Button(m.name, "map_box", m.left, m.top, 89, 25, m.caption).OnClick(m.handler);
    if (!m.shown) b.Hidden();
    // The comparison goes through string_view because name is a plain pointer: == on two pointers
    // would compare addresses, not text.
    if (std::string_view(m.name) == "Button14") b.Fnt(12, cl::Navy);
    v.push_back(b);
  }
}

// The inn and the shops, all hidden. Their design positions begin at y 456 to 460, below the
// developer strip's two rows, and overlap one another. The buttons in these tables carry no click
// handler, so each relies on NameHandlers: renaming one also renames the handler it calls, and the
// registered name has to follow.
void ShopPanels(std::vector<ControlDesign>& v) {
  v.push_back(D::Panel("yado_box", "", 96, 457, 201, 205, "やどや").Hidden());
  v.push_back(D::Label("Label4", "yado_box", 8, 17, 185, 13, "▼泊まる部屋を選んでね").Bg(cl::Rgb(255, 255, 128)));
  // Shared by the rooms, the toys and the tools. An empty label is a signal in the toy table, not
  // a missing text.
  struct Row {
    const char *button, *caption, *label, *text;
  };
  const Row rooms[] = {{"Button26", "小さな部屋", "Label2", "10円／Hpを完全回復、Mpは少し"},
                       {"Button29", "癒しの部屋", "Label3", "50円／Hp・Mpともに完全回復"},
                       {"Button28", "スイート", "Label5", "100円／完全回復、寿命回復付"},
                       {"Button22", "スタールーム", "Label8", "500円／いい夢が見れるかも。"}};
  // Button and price label side by side, a row every 32 pixels. The last row starts at 136 and
  // ends at 165, just above yado_b at 168, so a fifth room would not fit without moving that
  // button.
  for (int i = 0; i < 4; ++i) {
    v.push_back(D::Button(rooms[i].button, "yado_box", 8, 40 + 32 * i, 85, 29, rooms[i].caption));
    v.push_back(
        D::Label(rooms[i].label, "yado_box", 96, 40 + 32 * i, 101, 25, rooms[i].text).Fnt(12, cl::White).Wrap());
  }
  v.push_back(D::Button("yado_b", "yado_box", 8, 168, 101, 29, "グーグーの夢").Hidden());
  v.push_back(D::Button("Button20", "yado_box", 116, 176, 81, 25, "出る"));

  v.push_back(D::Panel("toy_box", "", 136, 456, 549, 205, "おもちゃ屋さん").Hidden());
  v.push_back(D::Label("Label33", "toy_box", 8, 17, 160, 13, "▼全部ＳＲフィギュアだよ").Bg(cl::Rgb(255, 128, 255)));
  v.push_back(D::Image("cg_f", "toy_box", 384, 12, 160, 160));
  // The order of the rows is the layout: positions are counted from it, so inserting a toy moves
  // those after it. A variant has to come straight after the toy it replaces.
  const Row toys[] = {{"Button42", "グーグー", "Label32", "100円／夢のけもの"},
                      {"Button43", "ビジョン", "Label34", "200円／暗殺者兄妹の妹"},
                      {"Button45", "ｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰ", "Label35", "300円／ｽﾍﾟｼｬﾘｽﾄの1人"},
                      {"Button44", "マクベス", "Label36", "500円／通称Ｍの若き日"},
                      {"Button48", "オクタビアン", "f_l", "1000円／別ver.もあるらしい"},
                      {"f_b", "オクタビアン女王継承ver.", "", ""},
                      {"Button47", "ハジメロボット", "Label38", "1000円／血しぶきver."},
                      {"Button46", "イチゴ", "Label39", "2000円／？？？？"},
                      {"Button49", "ハリー", "f_l2", "2000円／？？？？"},
                      {"f_b2", "ロラン", "", ""}};
  // Counts the places used, four to a column, and not the rows of the table: the ten rows fill
  // eight places. It keeps its value between turns so that a variant can step back to the place
  // before it.
  int slot = 0;
  for (const Row& r : toys) {
    bool variant = !*r.label;  // f_b and f_b2 lie over the button before them and share its label
    int col = slot / 4, row = slot % 4;
    // A single statement joined by commas, so the step back and the recalculation both happen for
    // a variant alone. For f_b the slot is 5, goes back to 4 and gives column 1, row 0, the place
    // of Button48; the increment at the end restores 5 for Button47. Without the recalculation the
    // variant would land one row too low.
    if (variant) --slot, col = slot / 4, row = slot % 4;
    int l = col ? 176 : 4, t = 36 + 40 * row;
    // f_b is wider than the rest, 161 instead of 109, to hold its longer caption.
    D b =
        D::Button(r.button, "toy_box", l, t, variant && std::string_view(r.button) == "f_b" ? 161 : 109, 21, r.caption);
    // Hidden until the game swaps it in; shown, it covers the button it shares the place with.
    if (variant) b.Hidden();
    v.push_back(b);
    // The label goes 24 below the button's top and ends at 37, inside the 40 pixels of the row.
    if (!variant) v.push_back(D::Label(r.label, "toy_box", l, t + 24, 160, 13, r.text).Fnt(12, cl::White));
    ++slot;
  }
  v.push_back(D::Button("Button41", "toy_box", 464, 176, 81, 25, "出る"));

  v.push_back(D::Panel("star_box", "", 176, 456, 549, 205, "星屋").Hidden());
  v.push_back(D::Label("Label18", "star_box", 8, 17, 185, 13, "▼すきなだけ星を買うといい").Bg(cl::Rgb(255, 128, 0)));
  // Each row gives both positions itself, because the layout is not regular: in the first two
  // columns the label stands 92 pixels right of its button, in the last one it stands 32 pixels
  // below.
  struct StarRow {
    const char *button, *caption;
    int bl, bt;
    const char* label;
    int ll, lt;
    const char* text;
  };
  const StarRow stars[] = {
      {"Button13", "星", 4, 40, "Label17", 96, 40, "1000円／星１つ"},
      {"Button38", "太陽", 4, 72, "Label19", 96, 72, "3000円／ 属性の<太陽>を1増加"},
      {"Button36", "天使", 4, 104, "Label20", 96, 104, "3000円／ 属性の<天使>を1増加"},
      {"Button37", "Ｍ", 4, 136, "Label21", 96, 136, "5000円／防御力を1上げる"},
      {"Button7", "？？？？", 4, 168, "", 0, 0, ""},
      {"Button9", "ヂャウfin.", 212, 40, "Label67", 304, 40, "10000円／ヂャウの最終進化形態"},
      {"Button11", "ビクトリー", 212, 72, "Label69", 304, 72, "10000円／ビクトリー変色前ｖｅｒ．"},
      {"Button12", "オーロラ", 212, 104, "Label70", 304, 104, "10000円／ｱｻｼﾝ兄妹の兄オーロラ"},
      {"Button51", "ｵｸﾀﾋﾞｱﾝ･Yn.", 212, 136, "Label71", 304, 136, "10000円／ｵｸﾀﾋﾞアﾝ・若き日ｖｅｒ．"},
      {"Button52", "Ｍ", 212, 168, "Label68", 304, 168, "10000円／       Ｍ・機械人間ｖｅｒ．"},
      {"Button53", "ハジメロボット", 420, 40, "Label72", 420, 72, "10000円／ハジメロボットNomalver."},
      {"Button56", "水", 420, 104, "Label73", 420, 136, "500円／植物用"},
  };
  for (const StarRow& s : stars) {
    v.push_back(D::Button(s.button, "star_box", s.bl, s.bt, 89, 29, s.caption));
    // Button7 has an empty label name and gets no label. Without this test a nameless control
    // would be added at 0, 0 of the panel.
    if (*s.label) v.push_back(D::Label(s.label, "star_box", s.ll, s.lt, 112, 29, s.text).Fnt(12, cl::White).Wrap());
  }
  v.push_back(D::Button("s_out", "star_box", 124, 176, 73, 25, "出る"));

  v.push_back(D::Panel("dougu_box", "", 216, 457, 201, 205, "こびとのどうぐや").Hidden());
  v.push_back(
      D::Label("Label10", "dougu_box", 8, 17, 185, 13, "▼持てるアイテムは１種類１コ").Bg(cl::Rgb(255, 128, 128)));
  // Laid out like the inn's rooms, with the same pitch of 32 and the extra button dougu_b hidden
  // in the space beneath.
  const Row goods[] = {{"Button32", "ｽﾃｨｯｸﾊﾟﾝ", "Label9", "10円／Hpを20回復させられる"},
                       {"Button35", "Ｌ・ｽﾃｨｯｸﾊﾟﾝ", "Label11", "30円／Hpを30回復。"},
                       {"Button33", "スミレ草", "Label13", "20円／Mpを10回復。"},
                       {"Button34", "ﾊﾞﾀｰｽﾃｨｯｸ", "Label14", "300円／Hpを100回復。"}};
  for (int i = 0; i < 4; ++i) {
    v.push_back(D::Button(goods[i].button, "dougu_box", 4, 40 + 32 * i, 89, 29, goods[i].caption));
    v.push_back(
        D::Label(goods[i].label, "dougu_box", 96, 40 + 32 * i, 101, 25, goods[i].text).Fnt(12, cl::White).Wrap());
  }
  v.push_back(D::Button("dougu_b", "dougu_box", 4, 168, 105, 29, "ヂャウ・ﾌﾚﾝｽﾞ").Hidden());
  v.push_back(D::Button("Button31", "dougu_box", 116, 176, 81, 25, "出る"));

  v.push_back(D::Panel("ken_box", "", 264, 457, 201, 205, "SWORD SHOP").Hidden());
  v.push_back(D::Label("Label7", "ken_box", 8, 17, 185, 13, "▼選択中の剣").Bg(cl::Rgb(128, 255, 128)));
  v.push_back(D::Label("ken_l", "ken_box", 8, 32, 185, 13, "ソード名").Fnt(12, cl::White, true));
  v.push_back(D::Label("ken_l2", "ken_box", 8, 48, 185, 13, "交換料金").Fnt(12, cl::White, true));
  v.push_back(
      D::Label(
          "Label6", "ken_box", 8, 68, 189, 81,
          "＜？＞剣にはそれぞれ霊が宿っていて、あたいはそれを解放してやるのが仕事さ。【剣】を手に入れたら、いつでもおいで。剣の霊を解放してやるから。中にはすごい剣もあるからなっ。")
          .Bg(cl::Rgb(0, 255, 128))
          .Wrap());
  // The text above runs to y 149 and the picture starts at 136, so it takes the last 13 pixels of
  // the text's rectangle. A longer text would run into it. The card shop overlaps in the same way,
  // by 9 pixels.
  v.push_back(D::Image("Image19", "ken_box", 8, 136, 64, 64).Clear().Pic("ken.bmp"));
  v.push_back(D::Button("Button18", "ken_box", 116, 176, 81, 25, "出る"));

  v.push_back(D::Panel("card_box", "", 320, 460, 201, 205, "CARD SHOP").Hidden());
  v.push_back(D::Label("Label15", "card_box", 8, 17, 185, 13, "▼選択中のカード").Bg(cl::Aqua));
  v.push_back(D::Label("card_l", "card_box", 8, 32, 185, 13, "カード名").Fnt(12, cl::White, true));
  v.push_back(D::Label("card_l2", "card_box", 8, 48, 185, 13, "交換料金").Fnt(12, cl::White, true));
  v.push_back(
      D::Label(
          "Label12", "card_box", 8, 68, 189, 81,
          "＜？＞世界中の珍しいカードを集めているんだ。もしｃａｒｄを手に入れたら、是非ぼくの所に持ってきておくれよ。もしレアカードだったら、お礼に君の潜在能力を引き出してあげるね。")
          .Bg(cl::Rgb(128, 255, 255))
          .Wrap());
  v.push_back(D::Image("Image20", "card_box", 12, 140, 60, 60).Clear().Pic("card.bmp"));
  v.push_back(D::Button("Button30", "card_box", 116, 176, 81, 25, "出る"));
}

// The start panel is listed without Hidden(), unlike the shops and the home, so it counts as
// showing from the beginning. SaveAtSafeMoment depends on that: while start_box shows it returns
// at once, and nothing is saved before play has begun. The opening also hides this panel and
// brings it back when it ends.
void StartPanel(std::vector<ControlDesign>& v) {
  v.push_back(D::Panel("start_box", "", 384, 456, 705, 377, "STARTER"));
  v.push_back(D::Image("start_cg", "start_box", 277, 8, 150, 150).Stretch().Clear());
  // The title is written twice, first in black and then in white 2 pixels further up and left,
  // which leaves the black one as a shadow. Both captions, sizes and fonts have to stay equal. The
  // line below it does the same with an offset of 1.
  v.push_back(D::Label("Label40", "start_box", 255, 94, 220, 27, "ソラミナ・スター").Clear().Fnt(27, cl::Black, true));
  v.push_back(D::Label("Label22", "start_box", 253, 92, 220, 27, "ソラミナ・スター").Clear().Fnt(27, cl::White, true));
  v.push_back(D::Label("Label79", "start_box", 139, 121, 429, 13, "presented by ソラミナ工房　1999/7")
                  .Clear()
                  .Centre()
                  .Fnt(12, cl::Black, true, true));
  v.push_back(D::Label("Label27", "start_box", 138, 120, 429, 13, "presented by ソラミナ工房　1999/7")
                  .Clear()
                  .Centre()
                  .Fnt(12, cl::White, true, true));
  v.push_back(D::Button("Button39", "start_box", 242, 160, 225, 25, "コンティニュー").OnClick("Button39Click"));
  v.push_back(D::Label("Label30", "start_box", 230, 188, 260, 26,
                       "続きからプレーする場合はコレを選んでね。（ソフトを閉じると自動的にセーブします）")
                  .Fnt(12, cl::White)
                  .Wrap());
  // Erases the hero's data when pressed. The developer strip's Button60 goes through this handler
  // as well, so a change to it affects both.
  v.push_back(D::Button("Button1", "start_box", 242, 220, 225, 25, "初期化して最初からプレイ").OnClick("Button1Click"));
  v.push_back(D::Label("Label31", "start_box", 234, 248, 250, 26,
                       "はじめてプレーする時はこれを選んでね。全てのデータが初期化されます。")
                  .Fnt(12, cl::White)
                  .Wrap());
  // Its handler starts the scroll that is drawn on open_cg in the opening panel.
  v.push_back(D::BitButton("BitBtn7", "start_box", 240, 280, 229, 25, "オープニング")
                  .OnClick("BitBtn7Click")
                  .Pic("glyph_opening.png"));
  v.push_back(
      D::Label(
          "Label26", "start_box", 146, 324, 420, 24,
          "（※WINDOWSの画面プロパティのフォント設定が「大きいフォント」になっている場合正常に表示されません。「小さいフォント」を選択しプレーして下さい。）")
          .Fnt(11, cl::Silver)
          .Wrap());
  // The address lines lie 8 pixels apart: small type keeps the first out of the second.
  v.push_back(
      D::Label("Label28", "start_box", 138, 348, 429, 10, "https://soramina.example/").Centre().Fnt(9, cl::White));
  v.push_back(
      D::Label("Label29", "start_box", 130, 356, 445, 10, "mail: studio@soramina.example").Centre().Fnt(9, cl::White));
}

// The home with its toy figures, the ending screen and the item panel. The home and the items are
// parked below the play area like the shops, but the ending already has its final place.
void HomePanels(std::vector<ControlDesign>& v) {
  v.push_back(D::Panel("my_box", "", 432, 456, 549, 377, "わがや").Hidden().OnMove("my_boxMouseMove"));
  v.push_back(D::Label("Label41", "my_box", 8, 17, 260, 13, "▼ここには、きみの買ったおもちゃが並ぶよ").Bg(cl::White));
  struct Fig {
    const char *name, *move, *click;
    int l, t;
  };
  // Figures stand in a grid with a pitch of 72, which leaves 8 pixels between the 64 pixel
  // pictures. The move handler's number often differs from the image's: Image2 reports to
  // Image3MouseMove and Image6 to Image2MouseMove, so look the pair up here instead of deriving it
  // from the name. Image11 to Image16 can be clicked; the empty click names of the others stay
  // empty, because NameHandlers fills in buttons and not images.
  const Fig figs[] = {{"Image1", "Image1MouseMove", "", 8, 36},
                      {"Image2", "Image3MouseMove", "", 8, 108},
                      {"Image3", "Image5MouseMove", "", 80, 36},
                      {"Image4", "Image7MouseMove", "", 80, 108},
                      {"Image5", "Image9MouseMove", "", 152, 36},
                      {"Image6", "Image2MouseMove", "", 152, 108},
                      {"Image7", "Image4MouseMove", "", 224, 36},
                      {"Image8", "Image6MouseMove", "", 224, 108},
                      {"Image9", "Image8MouseMove", "", 296, 36},
                      {"Image10", "Image10MouseMove", "", 296, 108},
                      {"Image11", "Image11MouseMove", "Image11Click", 8, 180},
                      {"Image12", "Image12MouseMove", "Image12Click", 80, 180},
                      {"Image13", "Image13MouseMove", "Image13Click", 152, 180},
                      {"Image14", "Image14MouseMove", "Image14Click", 8, 252},
                      {"Image15", "Image15MouseMove", "Image15Click", 80, 252},
                      {"Image16", "Image16MouseMove", "Image16Click", 152, 252}};
  for (const Fig& f : figs)
    v.push_back(D::Image(f.name, "my_box", f.l, f.t, 64, std::string_view(f.name) == "Image11" ? 65 : 64)
                    .Hidden()
                    .OnMove(f.move)
                    .OnClick(f.click));
  v.push_back(D::Image("room", "my_box", 376, 12, 160, 160).Stretch());
  // Takes the room of the four grid places left free at the right of the two lower rows, from 224,
  // 180 on, so no further figure fits there.
  v.push_back(D::Image("hana", "my_box", 224, 180, 137, 137).Stretch());
  v.push_back(D::Label("Label74", "my_box", 223, 324, 140, 13, "▼家のそとに落ちてた手袋だよ")
                  .Bg(cl::Black)
                  .Clear()
                  .Fnt(12, cl::White));
  v.push_back(
      D::Label("state_my", "my_box", 364, 184, 181, 133, "state_my").Fnt(F::Gothic, 13, cl::White, true).Wrap());
  v.push_back(
      D::Label("f_moji", "my_box", 7, 320, 210, 53, "・・・・・").Clear().Fnt(F::Gothic, 12, cl::White, true).Wrap());
  v.push_back(D::Button("bokujyo_b", "my_box", 372, 332, 85, 37, "ペット").Hidden().OnClick("bokujyo_bClick"));
  v.push_back(D::Button("Button24", "my_box", 460, 332, 85, 37, "出る").OnClick("Button24Click"));

  // Covers the whole area of the panels, 705 by 377 from the corner, and holds nothing with a
  // click handler. ShowEnding shows it last, after it has tried to set end_cg2 and end_l.
  v.push_back(D::Panel("end_box", "", 0, 0, 705, 377, "").Hidden());
  v.push_back(D::Image("end_cg", "end_box", 4, 8, 541, 365).Stretch());
  v.push_back(D::Label("star_cl", "end_box", 16, 16, 400, 16, "star_cl").Clear().Fnt(16, cl::White, true));
  v.push_back(D::Label("Label60", "end_box", 16, 36, 16, 16, "↑").Clear().Fnt(16, cl::White, true));
  v.push_back(D::Label("Label59", "end_box", 16, 52, 16, 16, "↑").Clear().Fnt(16, cl::White, true));
  v.push_back(D::Label("Label58", "end_box", 16, 68, 16, 16, "↑").Clear().Fnt(16, cl::White, true));
  // ShowEnding replaces this picture with that of the ending drawn. If the file cannot be loaded,
  // the picture from the design stays, together with the caption below.
  v.push_back(D::Image("end_cg2", "end_box", 548, 8, 153, 261).Stretch().Pic("end2.bmp"));
  // The same text as the first entry of the endings table. The spaces inside it belong to the
  // layout: they push the description onto the next line of this 149 pixel wide label, so changing
  // the width or the font breaks the line elsewhere.
  v.push_back(
      D::Label(
          "end_l", "end_box", 548, 272, 149, 77,
          "ソラミン・スターダンス： 　通称ルモと呼ばれた男。宇宙150億年周期を改定させた創世主スターダンスの末裔。「全生命は星となって昇れ」が遺言。")
          .Clear()
          .Fnt(F::Gothic, 12, cl::White, true)
          .Wrap());

  v.push_back(D::Panel("item_box", "", 548, 452, 345, 205, "アイテム").Hidden());
  // The list reacts to the mouse button going down instead of a click, so its handler name goes
  // into a field of its own.
  D list = D::Make(Kind::ListBox, "item_list", "item_box", 4, 12, 181, 189, "");
  list.font = Font{Face::PGothic, 13, true, false, cl::Teal};
  list.color = cl::White;
  list.onMouseDown = "item_listMouseDown";
  v.push_back(list);
  v.push_back(D::Label("item_about", "item_box", 188, 36, 153, 133, "-----------------")
                  .Bg(cl::Navy)
                  .Fnt(F::Mincho, 15, cl::White, true)
                  .Wrap());
  // Starts hidden.
  v.push_back(D::Label("item_mark", "item_box", 256, 148, 21, 21, "▼").Clear().Fnt(21, cl::Aqua, true).Hidden());
  v.push_back(D::Button("item_use", "item_box", 188, 172, 153, 29, "アイテム使用")
                  .OnClick("item_useClick")
                  .Hint("左一覧から選択したｱｲﾃﾑを下の選択中のｷｬﾗに使用します"));
  v.push_back(D::Button("Button17", "item_box", 188, 12, 153, 25, "Cancel")
                  .OnClick("Button17Click")
                  .Hint("左一覧から選択したｱｲﾃﾑを下の選択中のｷｬﾗに使用します"));
}

// The help with its two settings, music and text speed, and the panel of the opening. Both are as
// large as the play area, so either one covers it when placed at the corner.
void HelpAndOpening(std::vector<ControlDesign>& v) {
  v.push_back(D::Panel("help_box", "", 612, 452, 705, 377, "ＡＶＯＵＴ").Hidden());
  // Each text has its own rectangle, since the texts flow around one another in uneven columns. A
  // text made longer has to fit its rectangle or have h raised, and then the entries beneath it
  // must move.
  struct Text {
    const char* name;
    int l, t, w, h;
    const char* text;
    bool heading;
  };
  const Text texts[] = {
      {"Label44", 8, 16, 76, 16, "ｍａｐ移動", true},
      {"Label49", 84, 16, 268, 48,
       "マップの中には「おうち」と「ショップ」の他に、５つのダンジョンがあります。下にあるダンジョン程強い敵がでるよん。",
       false},
      {"Label77", 356, 16, 184, 40, "ソラミナ・スター１ではレベルを２００以上も上げた人がいたんだよ、すごいね！",
       false},
      {"Label65", 544, 17, 60, 16, "ペット", true},
      {"Label66", 544, 40, 156, 118,
       "あることをするとペットができるよ。ペットは戦闘時に助けに来てくれたりするよ。発生率は友情に比例しているからね。またペット（フィギュアなども）は、敵を殺すことはできないので、トドメは君が刺さなきゃいけないよ",
       false},
      {"Label43", 8, 64, 110, 16, "ダンジョンの中", true},
      {"Label54", 120, 64, 410, 44,
       "ダンジョンの中では、時々白く光る事があるけど、この時にすぐ「調べる」をすると宝物が手に入るよん。また、赤く光った時はトラップがあるから「ワザの解除」を押そう。うっかりして「すすむ」とダメだよん",
       false},
      {"Label37", 8, 112, 38, 16, "戦闘", true},
      {"Label45", 48, 112, 272, 52,
       "戦闘は「こうげき」と「まほう」をうまく使おう。「まほう」は最初おぼえてないよん。また、技によってはＭＰが必要なのもあるよん。",
       false},
      {"Label55", 324, 112, 200, 16, "属性と攻撃力・魔力・防御", true},
      {"Label56", 324, 132, 204, 30, "なにかのアイテムを使ったりすると、これらのパラメーターがあがるよ。", false},
      {"Label63", 532, 160, 60, 16, "特殊技", true},
      {"Label64", 532, 184, 168, 30, "おもちゃやヒミツの店で特殊技が修得できたりするよ", false},
      {"Label51", 8, 168, 72, 16, "技の修得", true},
      {"Label50", 84, 168, 440, 56,
       "技は使うほどに熟練度がＵＰするよ。熟練度があがった技は威力も高いよ。また、これらの技は、全て【精霊】の数だけ威力が大きくなるよ。でも、【精霊】は使う程へったり、死ぬと敵に奪われたり、敵を倒すと奪えたりするんだ。",
       false},
      {"Label23", 532, 217, 50, 16, "ＢＧＭ", true},
      {"Label52", 8, 228, 126, 16, "カード、剣の交換", true},
      {"Label42", 136, 228, 316, 48,
       "カードや剣を手に入れたら、カードショップ、ソードショップにもっていこう。そこで鑑定してもらうと、何かと交換してくれるんだ。でもどっちの店も最初はないんだ。",
       false},
      {"Label48", 532, 261, 100, 16, "文字スピード", true},
      {"Label53", 8, 280, 86, 16, "星のひみつ", true},
      {"Label57", 96, 280, 356, 44,
       "この世界にはいくつもの星がちらばってるんだ。これらを集めたら、きっといいコトがあるとおもうよ。あと、おもちゃの中には、戦えるおもちゃもあるかも・・・",
       false},
  };
  for (const Text& t : texts) {
    D d = D::Label(t.name, "help_box", t.l, t.t, t.w, t.h, t.text);
    // Headings are dark on white and stay on one line, so w must hold the full caption; the
    // explanations are white and wrap within their width.
    if (t.heading) d.Bg(cl::White).Fnt(16, cl::Teal, true);
    else d.Fnt(13, cl::White, true).Wrap();
    v.push_back(d);
  }
  // These two belong to the heading "ＢＧＭ" in the table above, which stands to their left at almost
  // the same height.
  v.push_back(D::BitButton("BitBtn8", "help_box", 584, 220, 53, 29, "ON").OnClick("BitBtn8Click"));
  v.push_back(D::BitButton("BitBtn9", "help_box", 636, 220, 53, 29, "OFF").OnClick("BitBtn9Click"));
  // Has the same rectangle as the star label after it, so the two read as one framed emblem and
  // have to be moved together.
  D frame = D::Make(Kind::Shape, "Shape2", "help_box", 456, 236, 66, 64, "");
  frame.pen = cl::White, frame.hollow = true, frame.rounded = true;
  v.push_back(frame);
  v.push_back(D::Label("Label76", "help_box", 456, 236, 66, 64, "★").Clear().Centre().Fnt(64, cl::White));
  // Runs from 0 to 10 and starts in the middle. The labels beneath put "はやい" at the left end and
  // "おそい" at the right, so a lower value means faster text.
  D slider = D::Make(Kind::TrackBar, "e_sp_l", "help_box", 536, 280, 157, 25, "");
  slider.maxValue = 10, slider.value = 5, slider.onChange = "e_sp_lChange";
  v.push_back(slider);
  v.push_back(D::Label("Label61", "help_box", 532, 305, 40, 13, "はやい").Fnt(12, cl::White, false, true));
  v.push_back(D::Label("Label62", "help_box", 664, 305, 40, 13, "おそい").Fnt(12, cl::White, false, true));
  v.push_back(D::Label("Label46", "help_box", 8, 340, 540, 13,
                       "つくったひ、１９９９／７　ものすごくＬＶＵＰしたりしたらメールしてね")
                  .Fnt(13, cl::White, true, true)
                  .Wrap());
  v.push_back(D::Label("Label47", "help_box", 8, 352, 540, 13, "プログラム・絵・音楽：ソラミナ工房のみんな")
                  .Fnt(13, cl::White, true)
                  .Wrap());
  v.push_back(
      D::Label("Label75", "help_box", 384, 324, 170, 21, "ソラミナ工房").Bg(cl::White).Fnt(21, cl::Teal, true, true));
  v.push_back(D::BitButton("BitBtn2", "help_box", 560, 340, 141, 33, "とじる").OnClick("BitBtn2Click"));

  v.push_back(D::Panel("open_box", "", 666, 452, 705, 377, "OPENING").Hidden());
  // back() is the panel just added, so this line has to stay directly behind it: a control pushed
  // in between would be turned black instead.
  v.back().color = cl::Black;
  // The size is tied to the opening's code, which fills 690 by 360, shifts that area up by a pixel
  // each tick and writes new lines at y 330. A smaller canvas would cut the text off. It is also
  // the area to click for skipping the scroll.
  v.push_back(D::Image("open_cg", "open_box", 8, 8, 690, 360).OnClick("open_cgClick"));
}

// Buttons without a handler of their own in the tables above use the one named after them
// (Button26 -> Button26Click); the toy shop's goods also report the pointer (Button42MouseMove).
void NameHandlers(std::vector<ControlDesign>& v) {
  // The design stores bare pointers, so the composed names need an owner that lives as long as it
  // does, hence static. A deque leaves its elements where they are when it grows at the end; a
  // vector would move the strings and could leave earlier pointers dangling.
  static std::deque<std::string> names;
  // Stores the string first and then takes the pointer from the stored copy, not from the
  // argument, which is gone after the call.
  auto keep = [](std::string s) { return names.emplace_back(std::move(s)).c_str(); };
  for (ControlDesign& d : v) {
    bool button = d.kind == Kind::Button || d.kind == Kind::BitButton;
    // The first character tells whether a handler was given, so an unset name has to be an empty
    // string and not a null pointer. For example, s_out gets s_outClick, while Button60 keeps
    // Button1Click.
    if (button && !*d.onClick && std::string_view(d.name) != "BitBtn4") d.onClick = keep(std::string(d.name) + "Click");
    // Button41 is the way out of the shop and describes no toy, so it is left out. The hidden
    // variants are included: f_b gets f_bMouseMove.
    if (button && std::string_view(d.parent) == "toy_box" && std::string_view(d.name) != "Button41")
      d.onMouseMove = keep(std::string(d.name) + "MouseMove");
  }
}

// Puts the groups together in the order in which they are to stand in the list.
std::vector<ControlDesign> Build() {
  std::vector<ControlDesign> v;
  // The form comes first, and the two lines after it change it through back(), so they must run
  // before any group adds a control.
  v.push_back(D::Make(Kind::Form, "form", "", 0, 0, kClientWidth, kDesignHeight,
                      "ソラミナ★スター４　　presented by ソラミナ工房 1999/7"));
  v.back().color = cl::Teal;
  v.back().onMouseMove = "FormMouseMove";
  WindowControls(v);
  TechniquePanels(v);
  CommandPanels(v);
  ShopPanels(v);
  StartPanel(v);
  HomePanels(v);
  HelpAndOpening(v);
  // Must come after all the groups: a button added later would keep an empty click name and do
  // nothing when pressed.
  NameHandlers(v);
  return v;
}

}  // namespace

// Built on the first call and shared afterwards, so callers get the same list each time and cannot
// change it. The language guarantees that a local static is initialised once, even if two threads
// ask for it at the same moment. The reference stays valid until the program ends.
const std::vector<ControlDesign>& WindowDesign() {
  static const std::vector<ControlDesign> design = Build();
  return design;
}

}  // namespace sora
