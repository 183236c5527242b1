// The window's design, row by row: every panel and control with its kind, parent, place, size,
// caption, start visibility, look and handlers, and the order in which the panels lie.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/design.h"

namespace sora::test {
namespace {

// Finds a control's design by name with a linear walk and hands back the address of the row
// itself, not a copy. The tests below pair each expected row with the design through this lookup,
// so a control renamed in the design shows up as a null result here. Names compare by content and
// case, and if two rows shared a name the first would win.
const ControlDesign* Row(std::string_view name) {
  // The loop variable must stay a reference. With a copy per step, the address returned below
  // would point at a local that dies with the function.
  for (const ControlDesign& d : WindowDesign())
    if (name == d.name) return &d;
  // Null tells the caller that the design has no such control. The table-driven tests assert on it
  // before they read a field.
  return nullptr;
}

// Gives a control's position in the design instead of its row. The order test compares these
// positions, since a later control lies over an earlier one. Like Row, it stops at the first
// match.
int Index(std::string_view name) {
  const auto& v = WindowDesign();
  for (std::size_t i = 0; i < v.size(); ++i)
    if (name == v[i].name) return static_cast<int>(i);
  // A missing name gives a number that is no valid position. This is why the result is a signed
  // int although the loop counts in std::size_t.
  return -1;
}

// Used for widths and heights in kPlaces and for the pixel size in kLooks. It works as a mark
// because no row states a negative size. Left and top have no such mark: every place row fixes
// both.
constexpr int kAny = -1;            // a size the window leaves open
// Null and the empty string mean different things in the caption column. "cg" has "" and must
// really have an empty caption, while "d_state" has kFree and passes with any caption.
const char* const kFree = nullptr;  // a placeholder, or a text of the game's own

// Unscoped, so the table rows can end in a bare Shown or Hidden. The value is compared with the
// design's visible flag and says nothing about what the game shows later.
enum Start { Shown, Hidden };

// One expected row of the layout. The table fills it by position, so the fields must keep this
// order. Left, top, width and height are all ints, and swapping two of them would still compile.
struct Place {
  // The key for Row. It must match the design's name exactly, including case.
  const char* name;
  Kind kind;
  // The name of the panel that holds the control, or "" when it stands on the window itself. It is
  // never null in the table, because the test compares it as a C string with the design's own.
  const char* parent;
  // In pixels, with left and top counted from the parent's corner. That is why "Button19" and
  // "Button27" can both stand at 4, 12: one is in shop_box, the other in danjyon_box.
  int left, top, width, height;
  // UTF-8 text that must match in full, down to full-width spaces and half-width kana. Only kFree
  // turns the check off.
  const char* caption;
  Start start;
};

// clang-format off
const Place kPlaces[] = {
    // On the window itself.
    {"cg", Kind::Image, "", 157, 4, 200, 200, "", Shown},
    {"d_state", Kind::Label, "", 160, 172, 193, 33, kFree, Hidden},
    {"e_state", Kind::Label, "", 2, 4, 152, 84, kFree, Hidden},
    {"e_state2", Kind::Label, "", 2, 92, 152, 84, kFree, Hidden},
    {"e_state3", Kind::Label, "", 2, 180, 152, 84, kFree, Hidden},
    {"e_state4", Kind::Label, "", 2, 268, 152, 84, kFree, Hidden},
    {"Shape1", Kind::Shape, "", 552, 360, 153, 17, "", Shown},
    {"moji_l", Kind::Label, "", 156, 208, 201, 169, "どこへ行きますか？", Shown},
    {"state_l", Kind::Label, "", 360, 208, 189, 157, kFree, Shown},
    {"hp_l", Kind::Gauge, "", 388, 247, 157, 13, "", Shown},
    {"mp_l", Kind::Gauge, "", 388, 272, 157, 13, "", Shown},
    {"star_l", Kind::Label, "", 460, 208, 89, 13, kFree, Shown},
    {"moji_l2", Kind::Label, "", 156, 364, 201, 13, "", Hidden},
    {"z_l", Kind::Label, "", 360, 364, 189, 13, kFree, Shown},
    {"state_l2", Kind::Label, "", 600, 360, 105, 17, kFree, Shown},
    {"Label16", Kind::Label, "", 552, 360, 49, 15, "お金：", Shown},
    {"state_state", Kind::Label, "", 360, 324, 45, 13, kFree, Shown},
    {"mark", Kind::Label, "", 156, 4, 23, 21, "▼", Shown},
    {"mark2", Kind::Shape, "", 156, 4, 100, 100, "", Shown},
    {"BitBtn3", Kind::BitButton, "", 360, 4, 57, 49, "ＡVＯＵＴ", Shown},
    {"BitBtn5", Kind::BitButton, "", 416, 4, 65, 49, "ペット", Shown},
    {"BitBtn1", Kind::BitButton, "", 480, 4, 69, 49, "アイテム", Shown},
    {"bak", Kind::Image, "", 4, 392, 37, 37, "", Hidden},
    {"bak2", Kind::Image, "", 4, 392, 37, 37, "", Hidden},
    {"bak3", Kind::Image, "", 4, 392, 37, 37, "", Hidden},
    {"bak4", Kind::Image, "", 4, 392, 37, 37, "", Hidden},
    {"bak5", Kind::Image, "", 8, 392, 37, 37, "", Hidden},
    {"bakmap", Kind::Image, "", 2, 392, 37, 37, "", Hidden},
    {"cg_bak", Kind::Image, "", 4, 432, 37, 37, "", Hidden},
    {"f_bak", Kind::Image, "", 48, 432, 37, 33, "", Shown},
    {"mid_p", Kind::Media, "", 57, 488, 29, 29, "", Hidden},
    {"first_b", Kind::Button, "", 248, 420, 57, 33, "マップへ", Shown},
    {"BitBtn4", Kind::BitButton, "", 4, 488, 41, 53, "新しい勇者をつくる", Shown},

    // Panels, at their designed places.
    {"about_box", Kind::Panel, "", 552, 216, 153, 141, "", Shown},
    {"w_box", Kind::Panel, "", 552, 0, 153, 213, "こうげき", Hidden},
    {"e_who_box", Kind::Panel, "", 552, 0, 153, 213, "ＷＨＯ", Hidden},
    {"m_box", Kind::Panel, "", 552, 0, 153, 213, "まほう", Hidden},
    {"t_box", Kind::Panel, "", 552, 0, 153, 217, "とくしゅ", Hidden},
    {"p_box", Kind::Panel, "", 0, 0, 153, 377, "FRIEND JAU", Hidden},
    {"battle_box", Kind::Panel, "", 360, 52, 189, 153, "BATTLE", Hidden},
    {"danjyon_box", Kind::Panel, "", 360, 52, 189, 153, "DANJYON", Hidden},
    {"shop_box", Kind::Panel, "", 552, 0, 153, 213, "しょっぷ", Hidden},
    {"map_box", Kind::Panel, "", 360, 52, 189, 153, "MAP", Hidden},
    {"yado_box", Kind::Panel, "", 96, 457, 201, 205, "やどや", Hidden},
    {"toy_box", Kind::Panel, "", 136, 456, 549, 205, "おもちゃ屋さん", Hidden},
    {"star_box", Kind::Panel, "", 176, 456, 549, 205, "星屋", Hidden},
    {"dougu_box", Kind::Panel, "", 216, 457, 201, 205, "こびとのどうぐや", Hidden},
    {"ken_box", Kind::Panel, "", 264, 457, 201, 205, "SWORD SHOP", Hidden},
    {"card_box", Kind::Panel, "", 320, 460, 201, 205, "CARD SHOP", Hidden},
    {"start_box", Kind::Panel, "", 384, 456, 705, 377, "STARTER", Shown},
    {"my_box", Kind::Panel, "", 432, 456, 549, 377, "わがや", Hidden},
    {"end_box", Kind::Panel, "", 0, 0, 705, 377, "", Hidden},
    {"item_box", Kind::Panel, "", 548, 452, 345, 205, "アイテム", Hidden},
    {"help_box", Kind::Panel, "", 612, 452, 705, 377, "ＡＶＯＵＴ", Hidden},
    {"open_box", Kind::Panel, "", 666, 452, 705, 377, "OPENING", Hidden},

    // Technique information.
    {"Label1", Kind::Label, "about_box", 4, 10, kAny, kAny, "じゅくれんど", Shown},
    {"w_lv", Kind::Label, "about_box", 88, 16, 61, 25, kFree, Shown},
    {"w_name", Kind::Label, "about_box", 4, 24, 145, 37, kFree, Shown},
    {"w_exp2", Kind::Gauge, "about_box", 4, 60, 109, 13, "", Shown},
    {"w_exp", Kind::Label, "about_box", 100, 56, 49, 17, kFree, Shown},
    {"w_about", Kind::Label, "about_box", 4, 76, 145, 61, kFree, Shown},

    // Technique lists.
    {"w1", Kind::Button, "w_box", 4, 16, 145, 25, "でこぴん", Hidden},
    {"w2", Kind::Button, "w_box", 4, 40, 145, 25, "剣術", Hidden},
    {"w3", Kind::Button, "w_box", 4, 64, 145, 25, "弓矢狼", Hidden},
    {"w4", Kind::Button, "w_box", 4, 88, 145, 25, "機械", Hidden},
    {"w5", Kind::Button, "w_box", 4, 112, 145, 25, "暗黒剣", Hidden},
    {"w6", Kind::Button, "w_box", 4, 136, 145, 25, "けもの", Hidden},
    {"w7", Kind::Button, "w_box", 4, 160, 145, 25, "スターソード", Hidden},
    {"w8", Kind::Button, "w_box", 4, 184, 145, 25, "ビンタ", Hidden},
    {"w9", Kind::Button, "m_box", 4, 16, 145, 25, "まじゅつ", Hidden},
    {"w10", Kind::Button, "m_box", 4, 40, 145, 25, "占星術", Hidden},
    {"w11", Kind::Button, "m_box", 4, 64, 145, 25, "りゅうげんごまほう", Hidden},
    {"w12", Kind::Button, "m_box", 4, 88, 145, 25, "猫しょうかん", Hidden},
    {"w13", Kind::Button, "m_box", 4, 112, 145, 25, "ｳﾞｧﾝﾊﾟｲｱ･ﾌﾞﾗｯﾃﾞｨｰ", Hidden},
    {"w14", Kind::Button, "m_box", 4, 136, 145, 25, "Ｍ法", Hidden},
    {"w15", Kind::Button, "m_box", 4, 160, 145, 25, "ようせい術", Hidden},
    {"w16", Kind::Button, "m_box", 4, 184, 145, 25, "ダンス", Hidden},
    {"w17", Kind::Button, "t_box", 4, 16, 145, 25, "でこぴん２", Hidden},
    {"w18", Kind::Button, "t_box", 4, 40, 145, 25, "タマネギ剣", Hidden},
    {"w19", Kind::Button, "t_box", 4, 64, 145, 25, "シルヴィア剣", Hidden},
    {"w20", Kind::Button, "t_box", 4, 88, 145, 25, "盗む", Hidden},
    {"w21", Kind::Button, "t_box", 4, 112, 145, 25, "泣く", Hidden},
    {"w22", Kind::Button, "t_box", 4, 136, 145, 25, "カード化", Hidden},
    {"w23", Kind::Button, "t_box", 4, 160, 145, 25, "食べる", Hidden},
    {"w24", Kind::Button, "t_box", 4, 184, 145, 25, "星を見上げる", Hidden},

    // Target choice.
    {"e1", Kind::Button, "e_who_box", 4, 16, 73, 45, kFree, Shown},
    {"e2", Kind::Button, "e_who_box", 76, 16, 73, 45, kFree, Hidden},
    {"e3", Kind::Button, "e_who_box", 4, 60, 73, 45, kFree, Hidden},
    {"e4", Kind::Button, "e_who_box", 76, 60, 73, 45, kFree, Hidden},
    {"Button8", Kind::Button, "e_who_box", 4, 168, 145, 37, "Cancel", Shown},

    // Pet.
    {"p_state_l", Kind::Label, "p_box", 4, 20, 145, 149, kFree, Shown},
    {"jau_cg", Kind::Image, "p_box", 6, 184, 140, 140, "", Shown},
    {"BitBtn6", Kind::BitButton, "p_box", 68, 328, 81, 41, "閉じる", Shown},

    // Battle commands.
    {"Button50", Kind::Button, "battle_box", 4, 12, 33, 137, "逃亡", Shown},
    {"w1_b", Kind::Button, "battle_box", 36, 12, 149, 49, "こうげき", Hidden},
    {"w2_b", Kind::Button, "battle_box", 36, 60, 149, 45, "まほう", Hidden},
    {"w3_b", Kind::Button, "battle_box", 36, 104, 149, 45, "とくしゅ", Shown},

    // Dungeon.
    {"Button27", Kind::Button, "danjyon_box", 4, 12, 181, 53, "すすむ", Shown},
    {"Button16", Kind::Button, "danjyon_box", 4, 64, 181, 53, "さがる", Shown},
    {"sira_b", Kind::Button, "danjyon_box", 4, 116, 93, 33, "調べる", Hidden},
    {"wana_b", Kind::Button, "danjyon_box", 96, 116, 89, 33, "ワナ解除", Hidden},
    {"d_wana_b", Kind::Button, "danjyon_box", 96, 116, 89, 33, "ﾄﾗｯﾌﾟ箱", Hidden},

    // Shop menu.
    {"Button19", Kind::Button, "shop_box", 4, 12, 145, 41, "やどや", Shown},
    {"Button21", Kind::Button, "shop_box", 4, 52, 145, 41, "こびとのどうぐや", Shown},
    {"card_b", Kind::Button, "shop_box", 4, 96, 145, 29, "ｃａｒｄショップ", Hidden},
    {"ken_b", Kind::Button, "shop_box", 4, 124, 145, 29, "ｓｗｏｒｄショップ", Hidden},
    {"toy_b", Kind::Button, "shop_box", 4, 152, 145, 29, "おもちゃ屋", Hidden},
    {"Button15", Kind::Button, "shop_box", 68, 184, 81, 25, "出る", Shown},

    // Map.
    {"map2", Kind::Button, "map_box", 4, 12, 89, 25, "愛の町", Shown},
    {"map3", Kind::Button, "map_box", 96, 12, 89, 25, "煌きロンド", Hidden},
    {"map4", Kind::Button, "map_box", 4, 40, 89, 25, "眩惑セルバ", Hidden},
    {"map5", Kind::Button, "map_box", 96, 40, 89, 25, "希望の丘", Hidden},
    {"map6", Kind::Button, "map_box", 4, 68, 89, 25, "ﾋﾞｼﾞｮﾝｼﾃｨｰ", Hidden},
    {"map7", Kind::Button, "map_box", 96, 68, 89, 25, "伝説地球塔", Hidden},
    {"map0", Kind::Button, "map_box", 4, 96, 89, 25, "星屋見習い", Hidden},
    {"map1", Kind::Button, "map_box", 4, 96, 89, 25, "スターストア", Hidden},
    {"map8", Kind::Button, "map_box", 96, 96, 89, 25, "地球塔地下", Hidden},
    {"Button23", Kind::Button, "map_box", 4, 124, 89, 25, "わがや", Shown},
    {"Button14", Kind::Button, "map_box", 96, 124, 89, 25, "ショップ", Shown},
    {"map9", Kind::Button, "map_box", 4, 12, 89, 25, "ｽﾍﾟｼｬﾘｽﾄ１", Hidden},
    {"map10", Kind::Button, "map_box", 96, 12, 89, 25, "ｽﾍﾟｼｬﾘｽﾄ2", Hidden},
    {"map11", Kind::Button, "map_box", 4, 40, 89, 25, "ｽﾍﾟｼｬﾘｽﾄ3", Hidden},
    {"map12", Kind::Button, "map_box", 96, 40, 89, 25, "ｽﾍﾟｼｬﾘｽﾄ4", Hidden},

    // Inn.
    {"Label4", Kind::Label, "yado_box", 8, 17, kAny, kAny, "▼泊まる部屋を選んでね", Shown},
    {"Button26", Kind::Button, "yado_box", 8, 40, 85, 29, "小さな部屋", Shown},
    {"Button29", Kind::Button, "yado_box", 8, 72, 85, 29, "癒しの部屋", Shown},
    {"Button28", Kind::Button, "yado_box", 8, 104, 85, 29, "スイート", Shown},
    {"Button22", Kind::Button, "yado_box", 8, 136, 85, 29, "スタールーム", Shown},
    {"Label2", Kind::Label, "yado_box", 96, 40, 101, 25, "10円／Hpを完全回復、Mpは少し", Shown},
    {"Label3", Kind::Label, "yado_box", 96, 72, 101, 25, "50円／Hp・Mpともに完全回復", Shown},
    {"Label5", Kind::Label, "yado_box", 96, 104, 101, 25, "100円／完全回復、寿命回復付", Shown},
    {"Label8", Kind::Label, "yado_box", 96, 136, 101, 25, "500円／いい夢が見れるかも。", Shown},
    {"yado_b", Kind::Button, "yado_box", 8, 168, 101, 29, "グーグーの夢", Hidden},
    {"Button20", Kind::Button, "yado_box", 116, 176, kAny, kAny, "出る", Shown},

    // Tool shop.
    {"Label10", Kind::Label, "dougu_box", 8, 17, kAny, kAny, "▼持てるアイテムは１種類１コ", Shown},
    {"Button32", Kind::Button, "dougu_box", 4, 40, 89, 29, "ｽﾃｨｯｸﾊﾟﾝ", Shown},
    {"Button35", Kind::Button, "dougu_box", 4, 72, 89, 29, "Ｌ・ｽﾃｨｯｸﾊﾟﾝ", Shown},
    {"Button33", Kind::Button, "dougu_box", 4, 104, 89, 29, "スミレ草", Shown},
    {"Button34", Kind::Button, "dougu_box", 4, 136, 89, 29, "ﾊﾞﾀｰｽﾃｨｯｸ", Shown},
    {"Label9", Kind::Label, "dougu_box", 96, 40, kAny, kAny, "10円／Hpを20回復させられる", Shown},
    {"Label11", Kind::Label, "dougu_box", 96, 72, kAny, kAny, "30円／Hpを30回復。", Shown},
    {"Label13", Kind::Label, "dougu_box", 96, 104, kAny, kAny, "20円／Mpを10回復。", Shown},
    {"Label14", Kind::Label, "dougu_box", 96, 136, kAny, kAny, "300円／Hpを100回復。", Shown},
    {"dougu_b", Kind::Button, "dougu_box", 4, 168, 105, 29, "ヂャウ・ﾌﾚﾝｽﾞ", Hidden},
    {"Button31", Kind::Button, "dougu_box", 116, 176, kAny, kAny, "出る", Shown},

    // Toy shop.
    {"Label33", Kind::Label, "toy_box", 8, 17, kAny, kAny, "▼全部ＳＲフィギュアだよ", Shown},
    {"cg_f", Kind::Image, "toy_box", 384, 12, 160, 160, "", Shown},
    {"Button42", Kind::Button, "toy_box", 4, 36, 109, 21, "グーグー", Shown},
    {"Label32", Kind::Label, "toy_box", 4, 60, kAny, kAny, "100円／夢のけもの", Shown},
    {"Button43", Kind::Button, "toy_box", 4, 76, 109, 21, "ビジョン", Shown},
    {"Label34", Kind::Label, "toy_box", 4, 100, kAny, kAny, "200円／暗殺者兄妹の妹", Shown},
    {"Button45", Kind::Button, "toy_box", 4, 116, 109, 21, "ｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰ", Shown},
    {"Label35", Kind::Label, "toy_box", 4, 140, kAny, kAny, "300円／ｽﾍﾟｼｬﾘｽﾄの1人", Shown},
    {"Button44", Kind::Button, "toy_box", 4, 156, 109, 21, "マクベス", Shown},
    {"Label36", Kind::Label, "toy_box", 4, 180, kAny, kAny, "500円／通称Ｍの若き日", Shown},
    {"Button48", Kind::Button, "toy_box", 176, 36, 109, 21, "オクタビアン", Shown},
    {"f_l", Kind::Label, "toy_box", 176, 60, kAny, kAny, "1000円／別ver.もあるらしい", Shown},
    {"f_b", Kind::Button, "toy_box", 176, 36, 161, 21, "オクタビアン女王継承ver.", Hidden},
    {"Button47", Kind::Button, "toy_box", 176, 76, 109, 21, "ハジメロボット", Shown},
    {"Label38", Kind::Label, "toy_box", 176, 100, kAny, kAny, "1000円／血しぶきver.", Shown},
    {"Button46", Kind::Button, "toy_box", 176, 116, 109, 21, "イチゴ", Shown},
    {"Label39", Kind::Label, "toy_box", 176, 140, kAny, kAny, "2000円／？？？？", Shown},
    {"Button49", Kind::Button, "toy_box", 176, 156, 109, 21, "ハリー", Shown},
    {"f_l2", Kind::Label, "toy_box", 176, 180, kAny, kAny, "2000円／？？？？", Shown},
    {"f_b2", Kind::Button, "toy_box", 176, 156, 109, 21, "ロラン", Hidden},
    {"Button41", Kind::Button, "toy_box", 464, 176, 81, 25, "出る", Shown},

    // Star shop.
    {"Label18", Kind::Label, "star_box", 8, 17, kAny, kAny, "▼すきなだけ星を買うといい", Shown},
    {"Button13", Kind::Button, "star_box", 4, 40, 89, 29, "星", Shown},
    {"Label17", Kind::Label, "star_box", 96, 40, kAny, kAny, "1000円／星１つ", Shown},
    {"Button38", Kind::Button, "star_box", 4, 72, 89, 29, "太陽", Shown},
    {"Label19", Kind::Label, "star_box", 96, 72, kAny, kAny, "3000円／ 属性の<太陽>を1増加", Shown},
    {"Button36", Kind::Button, "star_box", 4, 104, 89, 29, "天使", Shown},
    {"Label20", Kind::Label, "star_box", 96, 104, kAny, kAny, "3000円／ 属性の<天使>を1増加", Shown},
    {"Button37", Kind::Button, "star_box", 4, 136, 89, 29, "Ｍ", Shown},
    {"Label21", Kind::Label, "star_box", 96, 136, kAny, kAny, "5000円／防御力を1上げる", Shown},
    {"Button7", Kind::Button, "star_box", 4, 168, 89, 29, "？？？？", Shown},
    {"Button9", Kind::Button, "star_box", 212, 40, 89, 29, "ヂャウfin.", Shown},
    {"Label67", Kind::Label, "star_box", 304, 40, kAny, kAny, "10000円／ヂャウの最終進化形態", Shown},
    {"Button11", Kind::Button, "star_box", 212, 72, 89, 29, "ビクトリー", Shown},
    {"Label69", Kind::Label, "star_box", 304, 72, kAny, kAny, "10000円／ビクトリー変色前ｖｅｒ．", Shown},
    {"Button12", Kind::Button, "star_box", 212, 104, 89, 29, "オーロラ", Shown},
    {"Label70", Kind::Label, "star_box", 304, 104, kAny, kAny, "10000円／ｱｻｼﾝ兄妹の兄オーロラ", Shown},
    {"Button51", Kind::Button, "star_box", 212, 136, 89, 29, "ｵｸﾀﾋﾞｱﾝ･Yn.", Shown},
    {"Label71", Kind::Label, "star_box", 304, 136, kAny, kAny, "10000円／ｵｸﾀﾋﾞアﾝ・若き日ｖｅｒ．", Shown},
    {"Button52", Kind::Button, "star_box", 212, 168, 89, 29, "Ｍ", Shown},
    {"Label68", Kind::Label, "star_box", 304, 168, kAny, kAny, "10000円／       Ｍ・機械人間ｖｅｒ．", Shown},
    {"Button53", Kind::Button, "star_box", 420, 40, 89, 29, "ハジメロボット", Shown},
    {"Label72", Kind::Label, "star_box", 420, 72, kAny, kAny, "10000円／ハジメロボットNomalver.", Shown},
    {"Button56", Kind::Button, "star_box", 420, 104, 89, 29, "水", Shown},
    {"Label73", Kind::Label, "star_box", 420, 136, kAny, kAny, "500円／植物用", Shown},
    {"s_out", Kind::Button, "star_box", 124, 176, 73, 25, "出る", Shown},

    // Sword shop.
    {"Label7", Kind::Label, "ken_box", 8, 17, kAny, kAny, "▼選択中の剣", Shown},
    {"ken_l", Kind::Label, "ken_box", 8, 32, kAny, kAny, "ソード名", Shown},
    {"ken_l2", Kind::Label, "ken_box", 8, 48, kAny, kAny, "交換料金", Shown},
    {"Label6", Kind::Label, "ken_box", 8, 68, 189, 81,
     "＜？＞剣にはそれぞれ霊が宿っていて、あたいはそれを解放してやるのが仕事さ。【剣】を手に入れたら、いつでもおいで。剣の霊を解放してやるから。中にはすごい剣もあるからなっ。",
     Shown},
    {"Image19", Kind::Image, "ken_box", 8, 136, kAny, kAny, "", Shown},
    {"Button18", Kind::Button, "ken_box", 116, 176, kAny, kAny, "出る", Shown},

    // Card shop.
    {"Label15", Kind::Label, "card_box", 8, 17, kAny, kAny, "▼選択中のカード", Shown},
    {"card_l", Kind::Label, "card_box", 8, 32, kAny, kAny, "カード名", Shown},
    {"card_l2", Kind::Label, "card_box", 8, 48, kAny, kAny, "交換料金", Shown},
    {"Label12", Kind::Label, "card_box", 8, 68, 189, 81,
     "＜？＞世界中の珍しいカードを集めているんだ。もしｃａｒｄを手に入れたら、是非ぼくの所に持ってきておくれよ。もしレアカードだったら、お礼に君の潜在能力を引き出してあげるね。",
     Shown},
    {"Image20", Kind::Image, "card_box", 12, 140, kAny, kAny, "", Shown},
    {"Button30", Kind::Button, "card_box", 116, 176, kAny, kAny, "出る", Shown},

    // Start panel.
    {"start_cg", Kind::Image, "start_box", 277, 8, 150, 150, "", Shown},
    {"Label40", Kind::Label, "start_box", 255, 94, kAny, kAny, "ソラミナ・スター", Shown},
    {"Label22", Kind::Label, "start_box", 253, 92, kAny, kAny, "ソラミナ・スター", Shown},
    {"Label79", Kind::Label, "start_box", 139, 121, 429, kAny, kFree, Shown},
    {"Label27", Kind::Label, "start_box", 138, 120, 429, kAny, kFree, Shown},
    {"Button39", Kind::Button, "start_box", 242, 160, 225, 25, "コンティニュー", Shown},
    {"Label30", Kind::Label, "start_box", 230, 188, kAny, kAny,
     "続きからプレーする場合はコレを選んでね。（ソフトを閉じると自動的にセーブします）", Shown},
    {"Button1", Kind::Button, "start_box", 242, 220, 225, 25, "初期化して最初からプレイ", Shown},
    {"Label31", Kind::Label, "start_box", 234, 248, kAny, kAny,
     "はじめてプレーする時はこれを選んでね。全てのデータが初期化されます。", Shown},
    {"BitBtn7", Kind::BitButton, "start_box", 240, 280, 229, 25, "オープニング", Shown},
    {"Label26", Kind::Label, "start_box", 146, 324, kAny, kAny,
     "（※WINDOWSの画面プロパティのフォント設定が「大きいフォント」になっている場合正常に表示されません。「小さいフォント」を選択しプレーして下さい。）",
     Shown},
    {"Label28", Kind::Label, "start_box", 138, 348, kAny, kAny, kFree, Shown},
    {"Label29", Kind::Label, "start_box", 130, 356, kAny, kAny, kFree, Shown},

    // Home.
    {"Label41", Kind::Label, "my_box", 8, 17, kAny, kAny, "▼ここには、きみの買ったおもちゃが並ぶよ", Shown},
    {"Image1", Kind::Image, "my_box", 8, 36, 64, 64, "", Hidden},
    {"Image2", Kind::Image, "my_box", 8, 108, 64, 64, "", Hidden},
    {"Image3", Kind::Image, "my_box", 80, 36, 64, 64, "", Hidden},
    {"Image4", Kind::Image, "my_box", 80, 108, 64, 64, "", Hidden},
    {"Image5", Kind::Image, "my_box", 152, 36, 64, 64, "", Hidden},
    {"Image6", Kind::Image, "my_box", 152, 108, 64, 64, "", Hidden},
    {"Image7", Kind::Image, "my_box", 224, 36, 64, 64, "", Hidden},
    {"Image8", Kind::Image, "my_box", 224, 108, 64, 64, "", Hidden},
    {"Image9", Kind::Image, "my_box", 296, 36, 64, 64, "", Hidden},
    {"Image10", Kind::Image, "my_box", 296, 108, 64, 64, "", Hidden},
    {"Image11", Kind::Image, "my_box", 8, 180, 64, 65, "", Hidden},
    {"Image12", Kind::Image, "my_box", 80, 180, 64, 64, "", Hidden},
    {"Image13", Kind::Image, "my_box", 152, 180, 64, 64, "", Hidden},
    {"Image14", Kind::Image, "my_box", 8, 252, 64, 64, "", Hidden},
    {"Image15", Kind::Image, "my_box", 80, 252, 64, 64, "", Hidden},
    {"Image16", Kind::Image, "my_box", 152, 252, 64, 64, "", Hidden},
    {"room", Kind::Image, "my_box", 376, 12, 160, 160, "", Shown},
    {"hana", Kind::Image, "my_box", 224, 180, 137, 137, "", Shown},
    {"Label74", Kind::Label, "my_box", 223, 324, kAny, kAny, "▼家のそとに落ちてた手袋だよ", Shown},
    {"state_my", Kind::Label, "my_box", 364, 184, 181, 133, kFree, Shown},
    {"f_moji", Kind::Label, "my_box", 7, 320, 210, 53, "・・・・・", Shown},
    {"bokujyo_b", Kind::Button, "my_box", 372, 332, 85, 37, "ペット", Hidden},
    {"Button24", Kind::Button, "my_box", 460, 332, 85, 37, "出る", Shown},

    // Ending.
    {"end_cg", Kind::Image, "end_box", 4, 8, 541, 365, "", Shown},
    {"star_cl", Kind::Label, "end_box", 16, 16, kAny, kAny, kFree, Shown},
    {"Label60", Kind::Label, "end_box", 16, 36, kAny, kAny, "↑", Shown},
    {"Label59", Kind::Label, "end_box", 16, 52, kAny, kAny, "↑", Shown},
    {"Label58", Kind::Label, "end_box", 16, 68, kAny, kAny, "↑", Shown},
    {"end_cg2", Kind::Image, "end_box", 548, 8, 153, 261, "", Shown},
    {"end_l", Kind::Label, "end_box", 548, 272, 149, 77,
     "ソラミン・スターダンス： 　通称ルモと呼ばれた男。宇宙150億年周期を改定させた創世主スターダンスの末裔。「全生命は星となって昇れ」が遺言。",
     Shown},

    // Items.
    {"item_list", Kind::ListBox, "item_box", 4, 12, 181, 189, "", Shown},
    {"item_about", Kind::Label, "item_box", 188, 36, 153, 133, "-----------------", Shown},
    {"item_mark", Kind::Label, "item_box", 256, 148, kAny, kAny, "▼", Hidden},
    {"item_use", Kind::Button, "item_box", 188, 172, 153, 29, "アイテム使用", Shown},
    {"Button17", Kind::Button, "item_box", 188, 12, 153, 25, "Cancel", Shown},

    // Help.
    {"Label44", Kind::Label, "help_box", 8, 16, kAny, kAny, "ｍａｐ移動", Shown},
    {"Label49", Kind::Label, "help_box", 84, 16, kAny, kAny,
     "マップの中には「おうち」と「ショップ」の他に、５つのダンジョンがあります。下にあるダンジョン程強い敵がでるよん。", Shown},
    {"Label77", Kind::Label, "help_box", 356, 16, kAny, kAny,
     "ソラミナ・スター１ではレベルを２００以上も上げた人がいたんだよ、すごいね！", Shown},
    {"Label65", Kind::Label, "help_box", 544, 17, kAny, kAny, "ペット", Shown},
    {"Label66", Kind::Label, "help_box", 544, 40, kAny, kAny,
     "あることをするとペットができるよ。ペットは戦闘時に助けに来てくれたりするよ。発生率は友情に比例しているからね。またペット（フィギュアなども）は、敵を殺すことはできないので、トドメは君が刺さなきゃいけないよ",
     Shown},
    {"Label43", Kind::Label, "help_box", 8, 64, kAny, kAny, "ダンジョンの中", Shown},
    {"Label54", Kind::Label, "help_box", 120, 64, kAny, kAny,
     "ダンジョンの中では、時々白く光る事があるけど、この時にすぐ「調べる」をすると宝物が手に入るよん。また、赤く光った時はトラップがあるから「ワザの解除」を押そう。うっかりして「すすむ」とダメだよん",
     Shown},
    {"Label37", Kind::Label, "help_box", 8, 112, kAny, kAny, "戦闘", Shown},
    {"Label45", Kind::Label, "help_box", 48, 112, kAny, kAny,
     "戦闘は「こうげき」と「まほう」をうまく使おう。「まほう」は最初おぼえてないよん。また、技によってはＭＰが必要なのもあるよん。", Shown},
    {"Label55", Kind::Label, "help_box", 324, 112, kAny, kAny, "属性と攻撃力・魔力・防御", Shown},
    {"Label56", Kind::Label, "help_box", 324, 132, kAny, kAny,
     "なにかのアイテムを使ったりすると、これらのパラメーターがあがるよ。", Shown},
    {"Label63", Kind::Label, "help_box", 532, 160, kAny, kAny, "特殊技", Shown},
    {"Label64", Kind::Label, "help_box", 532, 184, kAny, kAny, "おもちゃやヒミツの店で特殊技が修得できたりするよ", Shown},
    {"Label51", Kind::Label, "help_box", 8, 168, kAny, kAny, "技の修得", Shown},
    {"Label50", Kind::Label, "help_box", 84, 168, kAny, kAny,
     "技は使うほどに熟練度がＵＰするよ。熟練度があがった技は威力も高いよ。また、これらの技は、全て【精霊】の数だけ威力が大きくなるよ。でも、【精霊】は使う程へったり、死ぬと敵に奪われたり、敵を倒すと奪えたりするんだ。",
     Shown},
    {"Label23", Kind::Label, "help_box", 532, 217, kAny, kAny, "ＢＧＭ", Shown},
    {"BitBtn8", Kind::BitButton, "help_box", 584, 220, 53, 29, "ON", Shown},
    {"BitBtn9", Kind::BitButton, "help_box", 636, 220, 53, 29, "OFF", Shown},
    {"Label52", Kind::Label, "help_box", 8, 228, kAny, kAny, "カード、剣の交換", Shown},
    {"Label42", Kind::Label, "help_box", 136, 228, kAny, kAny,
     "カードや剣を手に入れたら、カードショップ、ソードショップにもっていこう。そこで鑑定してもらうと、何かと交換してくれるんだ。でもどっちの店も最初はないんだ。",
     Shown},
    {"Label76", Kind::Label, "help_box", 456, 236, 66, 64, "★", Shown},
    {"Shape2", Kind::Shape, "help_box", 456, 236, 66, 64, "", Shown},
    {"Label48", Kind::Label, "help_box", 532, 261, kAny, kAny, "文字スピード", Shown},
    {"e_sp_l", Kind::TrackBar, "help_box", 536, 280, 157, 25, "", Shown},
    {"Label61", Kind::Label, "help_box", 532, 305, kAny, kAny, "はやい", Shown},
    {"Label62", Kind::Label, "help_box", 664, 305, kAny, kAny, "おそい", Shown},
    {"Label53", Kind::Label, "help_box", 8, 280, kAny, kAny, "星のひみつ", Shown},
    {"Label57", Kind::Label, "help_box", 96, 280, kAny, kAny,
     "この世界にはいくつもの星がちらばってるんだ。これらを集めたら、きっといいコトがあるとおもうよ。あと、おもちゃの中には、戦えるおもちゃもあるかも・・・",
     Shown},
    {"Label46", Kind::Label, "help_box", 8, 340, kAny, kAny,
     "つくったひ、１９９９／７　ものすごくＬＶＵＰしたりしたらメールしてね", Shown},
    {"Label47", Kind::Label, "help_box", 8, 352, kAny, kAny, kFree, Shown},
    {"Label75", Kind::Label, "help_box", 384, 324, kAny, kAny, kFree, Shown},
    {"BitBtn2", Kind::BitButton, "help_box", 560, 340, 141, 33, "とじる", Shown},

    // Opening.
    {"open_cg", Kind::Image, "open_box", 8, 8, 690, 360, "", Shown},
};
// clang-format on

TEST(WindowDesign, EveryControlHasItsKindParentPlaceCaptionAndStart) {
  // Walks the expected rows, not the design, so a control in the design that has no row here is
  // not looked at. For "Label79" the loop checks kind, parent, left 139, top 121, width 429 and
  // visibility, and passes over the open height and the free caption.
  for (const Place& p : kPlaces) {
    // Adds the control's name to each failure in this round. The checks below print only values,
    // and hundreds of rows share the same lines.
    SCOPED_TRACE(p.name);
    const ControlDesign* d = Row(p.name);
    // An ASSERT, because the lines below read through the pointer. It leaves the whole test at the
    // first missing control, so the rows after that one are not checked in that run. The EXPECTs
    // further down report and carry on.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, p.kind);
    // Compares the characters. EXPECT_EQ on two C strings would compare their addresses, which may
    // differ for equal text.
    EXPECT_STREQ(d->parent, p.parent);
    EXPECT_EQ(d->left, p.left);
    EXPECT_EQ(d->top, p.top);
    // Width and height are open independently of each other: "Label79" fixes its width of 429 and
    // leaves its height open.
    if (p.width != kAny) {
      EXPECT_EQ(d->width, p.width);
    }
    if (p.height != kAny) {
      EXPECT_EQ(d->height, p.height);
    }
    // This tests the pointer, not the text, so an empty expected caption still goes through the
    // comparison.
    if (p.caption) {
      // Wrapping one side in std::string makes this a comparison by content. It needs a caption
      // that is not null in the design; a control without text carries "".
      EXPECT_EQ(std::string(d->caption), p.caption);
    }
    // Turns the two-valued Start into a bool, so one line covers both cases: a Hidden row demands
    // visible == false just as firmly as a Shown row demands true.
    EXPECT_EQ(d->visible, p.start == Shown);
  }
}

// The window has no row in kPlaces, so its own values are checked here: kind, size, colour, font,
// title and mouse handler.
TEST(WindowDesign, TheWindowCarriesTheTitleATealBackgroundAndTheDefaultFont) {
  // Relies on the form being the first row of the design, ahead of all its controls. The kind
  // check on the next line fails if another row is put in front of it.
  const ControlDesign& form = WindowDesign().front();
  EXPECT_EQ(form.kind, Kind::Form);
  EXPECT_EQ(form.width, 707);
  EXPECT_EQ(form.height, 562);
  EXPECT_EQ(form.color, cl::Teal);
  // Compares the whole font in one go: face, size, both style flags and text colour. The extra
  // parentheses keep the commas inside the braces from being read as further macro arguments.
  EXPECT_EQ(form.font, (Font{Face::PGothic, 12, false, false, cl::Black}));
  // Copied into a std::string for starts_with and size, which a plain C string does not have.
  std::string caption = form.caption;
  // Only the beginning is fixed, including the two full-width spaces that part the title from what
  // follows. The caption is streamed so that a failure shows the text found.
  EXPECT_TRUE(caption.starts_with("ソラミナ★スター４　　")) << caption;
  // A caption equal to the bare title would pass the line above and must fail here. Both sizes
  // count bytes: in UTF-8 the title is 11 characters of three bytes, 33 in all, so the caption
  // needs at least 34.
  EXPECT_GT(caption.size(), std::string("ソラミナ★スター４　　").size()) << "a credit follows the title";
  // Handlers are bound by name in the design, so this checks the text of the name and calls
  // nothing.
  EXPECT_STREQ(form.onMouseMove, "FormMouseMove");
}

// Most of these buttons appear in no other table; first_b and BitBtn4 also have place rows. The
// check is for parent, caption, click handler and a top low enough to clear the panels that start
// at the window's top edge.
TEST(WindowDesign, TheDeveloperStripLiesBelowThePanelsWithItsCaptionsAndHandlers) {
  struct Dev {
    // The handler is the one for clicks. An empty string demands that the control has none, as for
    // BitBtn4.
    const char *name, *caption, *handler;
  };
  // Handler names mostly follow the button's name, but not always: Button60 is bound to
  // Button1Click, the handler that the start panel's Button1 also uses. Deriving the names from
  // the buttons would lose that.
  const Dev devs[] = {{"Button2", "全技", "Button2Click"},         {"Button3", "敵出現", "Button3Click"},
                      {"Button4", "戦闘終了", "Button4Click"},     {"Button5", "敵のターン", "Button5Click"},
                      {"Button6", "味方のターン", "Button6Click"}, {"Button10", "star", "Button10Click"},
                      {"Button54", "かね", "Button54Click"},       {"Button55", "lv:=100;", "Button55Click"},
                      {"Button57", "w.lv", "Button57Click"},       {"Button58", "exp", "Button58Click"},
                      {"Button59", "d", "Button59Click"},          {"Button40", "lvup", "Button40Click"},
                      {"Button25", "フシギュア", "Button25Click"}, {"Button60", "初期化", "Button1Click"},
                      {"first_b", "マップへ", "first_bClick"},     {"BitBtn4", "新しい勇者をつくる", ""}};
  for (const Dev& dev : devs) {
    SCOPED_TRACE(dev.name);
    const ControlDesign* d = Row(dev.name);
    ASSERT_NE(d, nullptr);
    // An empty parent puts the button on the window itself. Its top is then in window pixels,
    // which the position checks below depend on.
    EXPECT_STREQ(d->parent, "");
    EXPECT_EQ(std::string(d->caption), dev.caption);
    // An empty handler must be stored as "", since EXPECT_STREQ treats a null pointer and an empty
    // string as different.
    EXPECT_STREQ(d->onClick, dev.handler);
    // The tallest panels designed at top 0, such as end_box, are 377 high and so end at row 377. A
    // top of 392 or more leaves them clear of the strip.
    EXPECT_GE(d->top, 392);
    // The prefix picks the controls that stand in two fixed rows, at 396 and 420. "BitBtn4" starts
    // differently and is left out; its place row puts it at 488. first_b is left out too, and its
    // place row fixes it at 420.
    if (std::string_view(dev.name).starts_with("Button")) {
      EXPECT_TRUE(d->top == 396 || d->top == 420) << d->top;
    }
  }
}

// A later panel lies over an earlier one.
TEST(WindowDesign, ThePanelsComeInTheirOrder) {
  // The full list of panels from bottom to top. A new panel needs an entry here at the position it
  // has in the design, even if it overlaps nothing.
  const char* order[] = {"about_box",  "w_box",       "e_who_box", "m_box",    "t_box",     "p_box",
                         "battle_box", "danjyon_box", "shop_box",  "map_box",  "yado_box",  "toy_box",
                         "star_box",   "dougu_box",   "ken_box",   "card_box", "start_box", "my_box",
                         "end_box",    "item_box",    "help_box",  "open_box"};
  // Strings, not C string pointers, so that comparing the two vectors compares names and not
  // addresses.
  std::vector<std::string> panels;
  // Keeps the design's own order and takes only panels. Controls may stand between them without
  // disturbing the result.
  for (const ControlDesign& d : WindowDesign())
    if (d.kind == Kind::Panel) panels.push_back(d.name);
  // One comparison covers count, names and order: a missing, added, repeated or swapped panel
  // makes the vectors differ.
  EXPECT_EQ(panels, std::vector<std::string>(std::begin(order), std::end(order)));
  // The top buttons lie under the full-window panels.
  for (const char* top : {"BitBtn3", "BitBtn5", "BitBtn1"}) EXPECT_LT(Index(top), Index("start_box")) << top;
  // Buttons that share a place: the later one covers the earlier.
  const std::pair<const char*, const char*> covers[] = {
      {"map1", "map0"},  {"map9", "map2"},    {"map10", "map3"},    {"map11", "map4"},
      {"map12", "map5"}, {"f_b", "Button48"}, {"f_b2", "Button49"}, {"d_wana_b", "wana_b"}};
  // In each pair the first name must come later in the design. For example, "map9" and "map2" both
  // stand at 4, 12 with 89 x 25, so when both are visible only the order decides which one is
  // seen. "f_b" is 161 wide and covers the 109 of "Button48" completely.
  for (auto [over, under] : covers) EXPECT_GT(Index(over), Index(under)) << over << " over " << under;
}

// The look of a control, as far as the window fixes it; what is left open is not checked.
struct Look {
  // The only field every row gives. The others start unset, and a row names just those it wants
  // checked: "Label4" gives only a background, so its font and alignment stay open. Designated
  // initialisers must follow the order of the fields, so moving a field here means reordering the
  // rows.
  const char* name;
  std::optional<Face> face = {};
  int px = kAny;
  std::optional<bool> bold = {}, italic = {};
  std::optional<Color> color = {};       // of the text
  std::optional<Color> background = {};  // its own colour, not its parent's
  std::optional<bool> transparent = {};
  std::optional<Align> align = {};
  std::optional<bool> wrap = {};
};

// Short forms for the face column of kLooks, which keep each look on one line.
constexpr Face PG = Face::PGothic, G = Face::Gothic, M = Face::Mincho;
// Only centre and right are needed, as no row asks for left alignment. A row without an alignment
// leaves it open and does not imply left.
constexpr Align C = Align::Center, R = Align::Right;

// clang-format off
const Look kLooks[] = {
    // On the window.
    {.name = "d_state", .face = G, .px = 12, .bold = true, .italic = false, .color = cl::Yellow, .transparent = true, .wrap = true},
    {.name = "e_state", .face = G, .px = 12, .bold = true, .italic = false, .color = cl::Yellow, .background = cl::Rgb(0, 64, 64), .transparent = true, .wrap = true},
    {.name = "e_state2", .face = G, .px = 12, .bold = true, .italic = false, .color = cl::Yellow, .background = cl::Rgb(0, 64, 64), .transparent = true, .wrap = true},
    {.name = "e_state3", .face = G, .px = 12, .bold = true, .italic = false, .color = cl::Yellow, .background = cl::Rgb(0, 64, 64), .transparent = true, .wrap = true},
    {.name = "e_state4", .face = G, .px = 12, .bold = true, .italic = false, .color = cl::Yellow, .background = cl::Rgb(0, 64, 64), .transparent = true, .wrap = true},
    {.name = "moji_l", .face = M, .px = 16, .bold = true, .italic = false, .color = cl::Teal, .background = cl::White, .transparent = false, .wrap = true},
    {.name = "state_l", .face = G, .px = 13, .bold = true, .italic = false, .color = cl::White, .background = cl::Black, .transparent = false, .wrap = true},
    {.name = "star_l", .face = PG, .px = 13, .bold = true, .italic = false, .color = cl::Yellow, .transparent = true, .align = R},
    {.name = "moji_l2", .color = cl::Navy, .background = cl::Rgb(255, 128, 255), .transparent = false},
    {.name = "z_l", .face = G, .px = 12, .bold = true, .italic = false, .color = cl::Aqua, .background = cl::Rgb(0, 0, 103), .transparent = false},
    {.name = "state_l2", .face = G, .px = 15, .bold = true, .italic = false, .color = cl::White, .transparent = true, .align = R},
    {.name = "Label16", .face = G, .px = 15, .bold = true, .italic = false, .color = cl::White, .transparent = true},
    {.name = "state_state", .face = PG, .px = 13, .bold = true, .italic = false, .color = cl::Red, .transparent = true},
    {.name = "mark", .face = PG, .px = 21, .bold = true, .italic = false, .color = cl::White, .transparent = true},
    // Technique information.
    {.name = "w_lv", .face = PG, .px = 24, .bold = true, .italic = true, .color = cl::Lime, .align = C},
    {.name = "w_name", .face = M, .px = 16, .bold = true, .italic = false, .color = cl::Aqua, .wrap = true},
    {.name = "w_exp", .face = PG, .px = 16, .bold = true, .italic = true, .color = cl::White, .align = R},
    {.name = "w_about", .face = PG, .px = 12, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    // Pet, battle, dungeon, map.
    {.name = "p_state_l", .face = G, .px = 15, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    {.name = "w1_b", .px = 29, .bold = true},
    {.name = "w2_b", .px = 29, .bold = true},
    {.name = "w3_b", .px = 29, .bold = true},
    {.name = "Button27", .px = 27, .bold = true},
    {.name = "Button16", .px = 27, .bold = true},
    {.name = "Button14", .color = cl::Navy},
    // Shops.
    {.name = "Label4", .background = cl::Rgb(255, 255, 128)},
    {.name = "Label2", .color = cl::White},
    {.name = "Label3", .color = cl::White},
    {.name = "Label5", .color = cl::White},
    {.name = "Label8", .color = cl::White},
    {.name = "Label10", .background = cl::Rgb(255, 128, 128)},
    {.name = "Label33", .background = cl::Rgb(255, 128, 255)},
    {.name = "Label18", .background = cl::Rgb(255, 128, 0)},
    {.name = "Label17", .color = cl::White},
    {.name = "Label19", .color = cl::White},
    {.name = "Label20", .color = cl::White},
    {.name = "Label21", .color = cl::White},
    {.name = "Label67", .color = cl::White},
    {.name = "Label69", .color = cl::White},
    {.name = "Label70", .color = cl::White},
    {.name = "Label71", .color = cl::White},
    {.name = "Label68", .color = cl::White},
    {.name = "Label72", .color = cl::White},
    {.name = "Label73", .color = cl::White},
    {.name = "Label7", .background = cl::Rgb(128, 255, 128)},
    {.name = "Label6", .background = cl::Rgb(0, 255, 128)},
    {.name = "Image19", .transparent = true},
    {.name = "Label15", .background = cl::Aqua},
    {.name = "Label12", .background = cl::Rgb(128, 255, 255)},
    {.name = "Image20", .transparent = true},
    // Start panel: the title and the credit as shadowed pairs, black under white.
    {.name = "start_cg", .transparent = true},
    {.name = "Label40", .px = 27, .bold = true, .color = cl::Black},
    {.name = "Label22", .px = 27, .bold = true, .color = cl::White},
    {.name = "Label79", .bold = true, .italic = true, .color = cl::Black, .align = C},
    {.name = "Label27", .bold = true, .italic = true, .color = cl::White, .align = C},
    {.name = "Label26", .px = 11, .color = cl::Silver},
    {.name = "Label28", .align = C},
    {.name = "Label29", .align = C},
    // Home.
    {.name = "Label41", .background = cl::White},
    {.name = "Label74", .color = cl::White, .background = cl::Black, .transparent = true},
    {.name = "state_my", .face = G, .px = 13, .bold = true, .italic = false, .color = cl::White},
    {.name = "f_moji", .face = G, .px = 12, .bold = true, .italic = false, .color = cl::White, .transparent = true},
    // Ending.
    {.name = "star_cl", .px = 16, .bold = true, .color = cl::White, .transparent = true},
    {.name = "Label60", .px = 16, .bold = true, .color = cl::White, .transparent = true},
    {.name = "Label59", .px = 16, .bold = true, .color = cl::White, .transparent = true},
    {.name = "Label58", .px = 16, .bold = true, .color = cl::White, .transparent = true},
    {.name = "end_l", .px = 12, .bold = true, .color = cl::White, .transparent = true, .wrap = true},
    // Items.
    {.name = "item_list", .px = 13, .bold = true, .color = cl::Teal},
    {.name = "item_about", .face = M, .px = 15, .bold = true, .italic = false, .color = cl::White, .background = cl::Navy, .wrap = true},
    {.name = "item_mark", .px = 21, .bold = true, .color = cl::Aqua, .transparent = true},
    // Help: headings and texts.
    {.name = "Label44", .px = 16, .bold = true, .color = cl::Teal, .background = cl::White},
    {.name = "Label65", .px = 16, .bold = true, .color = cl::Teal, .background = cl::White},
    {.name = "Label43", .px = 16, .bold = true, .color = cl::Teal, .background = cl::White},
    {.name = "Label37", .px = 16, .bold = true, .color = cl::Teal, .background = cl::White},
    {.name = "Label55", .px = 16, .bold = true, .color = cl::Teal, .background = cl::White},
    {.name = "Label63", .px = 16, .bold = true, .color = cl::Teal, .background = cl::White},
    {.name = "Label51", .px = 16, .bold = true, .color = cl::Teal, .background = cl::White},
    {.name = "Label23", .px = 16, .bold = true, .color = cl::Teal, .background = cl::White},
    {.name = "Label52", .px = 16, .bold = true, .color = cl::Teal, .background = cl::White},
    {.name = "Label48", .px = 16, .bold = true, .color = cl::Teal, .background = cl::White},
    {.name = "Label53", .px = 16, .bold = true, .color = cl::Teal, .background = cl::White},
    {.name = "Label49", .px = 13, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    {.name = "Label77", .px = 13, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    {.name = "Label66", .px = 13, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    {.name = "Label54", .px = 13, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    {.name = "Label45", .px = 13, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    {.name = "Label56", .px = 13, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    {.name = "Label64", .px = 13, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    {.name = "Label50", .px = 13, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    {.name = "Label42", .px = 13, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    {.name = "Label57", .px = 13, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    {.name = "Label46", .px = 13, .bold = true, .italic = true, .color = cl::White, .wrap = true},
    {.name = "Label47", .px = 13, .bold = true, .italic = false, .color = cl::White, .wrap = true},
    {.name = "Label76", .px = 64, .color = cl::White},
    {.name = "Label61", .px = 12, .italic = true, .color = cl::White},
    {.name = "Label62", .px = 12, .italic = true, .color = cl::White},
    {.name = "Label75", .px = 21, .bold = true, .italic = true, .color = cl::Teal, .background = cl::White},
};
// clang-format on

TEST(WindowDesign, ControlsCarryTheirFontsAndColours) {
  // Each field is compared only if the row states it. For "Button14" that leaves a single check,
  // the navy text colour.
  for (const Look& l : kLooks) {
    SCOPED_TRACE(l.name);
    const ControlDesign* d = Row(l.name);
    // Stops the test before the null pointer is read. Later rows are then not reached in this run.
    ASSERT_NE(d, nullptr);
    // An optional in a condition asks whether it holds a value. The star in the next line takes
    // that value out and is valid only inside this branch.
    if (l.face) {
      EXPECT_EQ(d->font.face, *l.face);
    }
    // The size is a plain int and uses the kAny mark where the other fields use an empty optional.
    if (l.px != kAny) {
      EXPECT_EQ(d->font.px, l.px);
    }
    // True when the row states a weight at all, not when the weight is bold. A row with .bold =
    // false would come in here too and demand a regular font.
    if (l.bold) {
      EXPECT_EQ(d->font.bold, *l.bold);
    }
    // Here both cases occur: "w_lv" states true and must be italic, "d_state" states false and
    // must be upright, and "Label40" states nothing and passes either way.
    if (l.italic) {
      EXPECT_EQ(d->font.italic, *l.italic);
    }
    // The text colour belongs to the font. The control's own colour field is its background and is
    // checked separately below.
    if (l.color) {
      EXPECT_EQ(d->font.color, *l.color);
    }
    // A stated background takes two checks. The colour field alone is not enough, because a
    // control that takes its parent's colour does not show its own.
    if (l.background) {
      EXPECT_FALSE(d->parentColor);
      // Checked even where the label is transparent. "e_state" carries both the dark teal of 0,
      // 64, 64 and transparent = true, so its colour is part of the design although its background
      // starts see-through.
      EXPECT_EQ(d->color, *l.background);
    }
    // False is a real demand here: "moji_l" must be opaque, while a row without the field accepts
    // both.
    if (l.transparent) {
      EXPECT_EQ(d->transparent, *l.transparent);
    }
    // Decides where text stands in a label wider than itself. "star_l" and "w_exp" must be
    // right-aligned, and the two halves of each shadowed title must agree.
    if (l.align) {
      EXPECT_EQ(d->align, *l.align);
    }
    // Every row that states this asks for wrapping. Labels that must stay on one line are not
    // marked as such; their rows leave the field out.
    if (l.wrap) {
      EXPECT_EQ(d->wordWrap, *l.wrap);
    }
  }
}

// The expected handler names of one control. The click handler is always checked, and "" demands
// that there is none. The move handler has a third state: null skips the check, while "" demands
// that none is bound, as for "Button41".
struct Handlers {
  const char* name;
  // Has no default, but a row that left it out would get null, which never equals the design's "".
  // Controls without a click handler must therefore say "" openly.
  const char* click;
  const char* move = nullptr;  // nullptr: left open
};

// Builds the full list in two parts: a fixed table for controls with names of their own, then
// loops for the numbered families. The rows hold only pointers, so each name put together at run
// time goes through keep before it is stored. String literals need no keeping.
std::vector<Handlers> HandlerRows() {
  // Written out in full because names and handlers do not always match. "BitBtn6", the pet panel's
  // close button, shares BitBtn5Click with the pet button on the window.
  std::vector<Handlers> rows = {
      {"BitBtn3", "BitBtn3Click"},
      {"BitBtn5", "BitBtn5Click"},
      {"BitBtn1", "BitBtn1Click"},
      {"BitBtn6", "BitBtn5Click"},
      {"BitBtn4", ""},
      {"w_box", "", "FormMouseMove"},
      {"e_who_box", "", "FormMouseMove"},
      {"Button8", "Button8Click"},
      {"Button50", "Button50Click"},
      {"w1_b", "w1_bClick"},
      {"w2_b", "w2_bClick"},
      {"w3_b", "w3_bClick"},
      {"Button27", "Button27Click"},
      {"Button16", "Button16Click"},
      {"sira_b", "sira_bClick"},
      {"wana_b", "wana_bClick"},
      {"d_wana_b", "d_wana_bClick"},
      {"Button19", "Button19Click"},
      {"Button21", "Button21Click"},
      {"card_b", "card_bClick"},
      {"ken_b", "ken_bClick"},
      {"toy_b", "toy_bClick"},
      {"Button15", "Button15Click"},
      {"Button23", "Button23Click"},
      {"Button14", "Button14Click"},
      {"Button26", "Button26Click"},
      {"Button29", "Button29Click"},
      {"Button28", "Button28Click"},
      {"Button22", "Button22Click"},
      {"yado_b", "yado_bClick"},
      {"Button20", "Button20Click"},
      {"Button32", "Button32Click"},
      {"Button35", "Button35Click"},
      {"Button33", "Button33Click"},
      {"Button34", "Button34Click"},
      {"dougu_b", "dougu_bClick"},
      {"Button31", "Button31Click"},
      {"Button41", "Button41Click", ""},
      {"Button13", "Button13Click"},
      {"Button38", "Button38Click"},
      {"Button36", "Button36Click"},
      {"Button37", "Button37Click"},
      {"Button7", "Button7Click"},
      {"Button9", "Button9Click"},
      {"Button11", "Button11Click"},
      {"Button12", "Button12Click"},
      {"Button51", "Button51Click"},
      {"Button52", "Button52Click"},
      {"Button53", "Button53Click"},
      {"Button56", "Button56Click"},
      {"s_out", "s_outClick"},
      {"Button18", "Button18Click"},
      {"Button30", "Button30Click"},
      {"Button39", "Button39Click"},
      {"Button1", "Button1Click"},
      {"BitBtn7", "BitBtn7Click"},
      {"my_box", "", "my_boxMouseMove"},
      {"bokujyo_b", "bokujyo_bClick"},
      {"Button24", "Button24Click"},
      {"item_use", "item_useClick"},
      {"Button17", "Button17Click"},
      {"BitBtn8", "BitBtn8Click"},
      {"BitBtn9", "BitBtn9Click"},
      {"BitBtn2", "BitBtn2Click"},
      {"open_cg", "open_cgClick"},
  };
  // Static, because the returned rows point into these strings after the function has ended. A
  // deque, because adding at its end leaves the existing elements where they are. A growing vector
  // would move its strings, and short ones hold their characters inside the object, so earlier
  // pointers would dangle. Each further call adds its names again and leaves the old ones in
  // place.
  static std::deque<std::string> names;  // keeps the built names alive
  // Moves the string into the deque and returns a pointer to the stored characters. The pointer
  // holds as long as that string is not changed or removed, and nothing here does either.
  auto keep = [](std::string s) { return names.emplace_back(std::move(s)).c_str(); };
  // The 24 technique buttons share one click handler but have a mouse-move handler each. For n = 9
  // the row is "w9", "w1Click", "w9MouseMove".
  for (int n = 1; n <= 24; ++n) {
    std::string w = "w" + std::to_string(n);
    // The local w is gone after this round, so its name needs keeping as much as the text built
    // from it.
    rows.push_back({keep(w), "w1Click", keep(w + "MouseMove")});
  }
  // Unlike the techniques, each of the four target buttons has its own click handler: "e3" goes
  // with "e3Click" and "e3MouseMove".
  for (int k = 1; k <= 4; ++k) {
    std::string e = "e" + std::to_string(k);
    rows.push_back({keep(e), keep(e + "Click"), keep(e + "MouseMove")});
  }
  // The names are literals and can be stored as they are; only the click handler is built. The
  // move handler is not given, so it stays null and is not checked.
  for (const char* m :
       {"map0", "map1", "map2", "map3", "map4", "map5", "map6", "map7", "map8", "map9", "map10", "map11", "map12"})
    rows.push_back({m, keep(std::string(m) + "Click")});
  // The toy shop's goods, including f_b and f_b2, which cover other buttons there. All have both
  // handlers under their own name, so "f_b" expects "f_bClick" and "f_bMouseMove".
  for (const char* toy :
       {"Button42", "Button43", "Button45", "Button44", "Button48", "Button47", "Button46", "Button49", "f_b", "f_b2"})
    rows.push_back({toy, keep(std::string(toy) + "Click"), keep(std::string(toy) + "MouseMove")});
  // The home's figures: the form binds the mouse-move handlers out of order.
  const char* moves[] = {"Image1MouseMove", "Image3MouseMove", "Image5MouseMove", "Image7MouseMove",
                         "Image9MouseMove", "Image2MouseMove", "Image4MouseMove", "Image6MouseMove",
                         "Image8MouseMove", "Image10MouseMove"};
  // The 16 figures fall into two groups. Up to Image10 the move handler comes from the table above
  // and no click is allowed; from Image11 on both handlers carry the figure's own name.
  for (int k = 1; k <= 16; ++k) {
    std::string image = "Image" + std::to_string(k);
    // The table starts at 0 and the figures at 1, hence k - 1: Image2 takes moves[1],
    // "Image3MouseMove", and Image6 takes moves[5], "Image2MouseMove". The limit of 10 is also the
    // table's length, so a larger k must not reach it.
    if (k <= 10) rows.push_back({keep(image), "", moves[k - 1]});
    else rows.push_back({keep(image), keep(image + "Click"), keep(image + "MouseMove")});
  }
  // The vector leaves by value, but its pointers stay good because they lead to literals or to the
  // static deque.
  return rows;
}

// Compares names only. It shows that the design binds each control to the expected handler name,
// not that a handler of that name exists or what it does.
TEST(WindowDesign, EveryControlCallsItsHandlers) {
  // The loop keeps the returned vector alive until it ends, so h can be a reference into it.
  for (const Handlers& h : HandlerRows()) {
    SCOPED_TRACE(h.name);
    const ControlDesign* d = Row(h.name);
    ASSERT_NE(d, nullptr);
    // Always compared, so a control listed only for its move handler, such as "w_box", must also
    // have no click handler.
    EXPECT_STREQ(d->onClick, h.click);
    // Skips only null. An empty string passes this test and is compared, which is how "Button41"
    // is held to having no move handler.
    if (h.move) {
      EXPECT_STREQ(d->onMouseMove, h.move);
    }
  }
  // The item list reacts to the mouse button going down and the slider to a change of value.
  // Handlers has no field for either event, so both are checked here directly, and both names must
  // be present in the design.
  EXPECT_STREQ(Row("item_list")->onMouseDown, "item_listMouseDown");
  EXPECT_STREQ(Row("e_sp_l")->onChange, "e_sp_lChange");
  // Both buttons of the item panel carry the same hint, although one uses an item and the other
  // cancels. The control's name is streamed because the failing line is the same for both.
  for (const char* name : {"item_use", "Button17"})
    EXPECT_EQ(std::string(Row(name)->hint), "左一覧から選択したｱｲﾃﾑを下の選択中のｷｬﾗに使用します") << name;
}

// Covers the fields that neither kPlaces nor kLooks has a column for: stretching, outlines, gauge
// and slider values, the list's row height and some panel colours. The names are used without a
// null check, so each must be in the design.
TEST(WindowDesign, PicturesShapesGaugesAndTheSliderHaveTheirDesign) {
  // These pictures are scaled to the size of their control. For them the width and height in
  // kPlaces decide how large the picture appears, whatever the size of the image.
  for (const char* stretched : {"start_cg", "jau_cg", "room", "hana", "end_cg", "end_cg2"})
    EXPECT_TRUE(Row(stretched)->stretch) << stretched;
  // Frames: outlines without a brush.
  EXPECT_TRUE(Row("Shape1")->hollow);
  // Held in a pointer because three properties are checked. It is designed at 156, 4, the same
  // corner as the "mark" label.
  const ControlDesign* mark2 = Row("mark2");
  EXPECT_TRUE(mark2->hollow);
  // Without a brush the pen is all that a hollow shape draws, so its colour and width decide
  // whether the frame can be seen.
  EXPECT_EQ(mark2->pen, cl::White);
  EXPECT_EQ(mark2->penWidth, 2);
  // Has the same place and size as the star "Label76": 456, 236 with 66 x 64. The rounded white
  // outline therefore frames that star.
  const ControlDesign* frame = Row("Shape2");
  EXPECT_TRUE(frame->rounded);
  EXPECT_EQ(frame->pen, cl::White);
  // Gauges until the game sets them: no text, maximum 9, progress 3.
  struct Bar {
    // The gauges differ only in name and bar colour. Their numbers are the same and are written
    // once in the loop.
    const char* name;
    Color bar;
  };
  // Hit points red, magic points orange, technique experience blue. The first two stand on the
  // window, the third in about_box.
  for (Bar b : {Bar{"hp_l", cl::Red}, Bar{"mp_l", cl::Rgb(255, 128, 0)}, Bar{"w_exp2", cl::Rgb(0, 128, 255)}}) {
    SCOPED_TRACE(b.name);
    const ControlDesign* d = Row(b.name);
    // The bar's colour is a field apart from the control's background colour, which is checked for
    // "hp_l" below.
    EXPECT_EQ(d->barColor, b.bar);
    // With the value of 3 below, the bar starts a third full. The two numbers only mean something
    // together, so changing one changes the filled share.
    EXPECT_EQ(d->maxValue, 9);
    EXPECT_EQ(d->value, 3);
    // The caption must be empty, so that no text stands over the bar.
    EXPECT_STREQ(d->caption, "");
  }
  // The background has the bar's own colour, so the design alone shows no edge between the filled
  // and the empty part.
  EXPECT_EQ(Row("hp_l")->color, cl::Red) << "red bar on red";
  const ControlDesign* slider = Row("e_sp_l");
  // The start value of 5 is half of this maximum. The slider's ends are labelled はやい on the left
  // and おそい on the right, so a higher value lies towards slow if it grows to the right.
  EXPECT_EQ(slider->maxValue, 10);
  EXPECT_EQ(slider->value, 5);
  // Equal to the 13 pixels of the list's font, so the rows have no extra space between them. At a
  // height of 189 the list has room for at most 14 whole rows, as 14 x 13 is 182.
  EXPECT_EQ(Row("item_list")->itemHeight, 13);
  // The picture "open_cg" does not fill its panel. It is 690 x 360 at 8, 8 in a panel of 705 x
  // 377, which leaves a border of 8 left and above, 7 right and 9 below, and this colour shows
  // there.
  EXPECT_EQ(Row("open_box")->color, cl::Black);
  // The same teal as the window's own background, so the shop panel blends in with what lies
  // around it.
  EXPECT_EQ(Row("shop_box")->color, cl::Teal);
}

}  // namespace
}  // namespace sora::test
