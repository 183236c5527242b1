// The pet: one click at home gives a small creature with a random name and values; its panel
// shows its values, a mood line and a picture by friendship. Holding item row 300 means having it.
#include <array>
#include <string>

#include "battle/names.h"
#include "core/text.h"
#include "ui/messages.h"
#include "ui/sound.h"
#include "ui/status_text.h"
#include "world/shop_pattern.h"
#include "world/town.h"

namespace sora {

namespace {

constexpr i32 kBond = 300;  // the item row of the bond with the pet

bool HasPet(const Game& g) { return ItemByte(g, kBond) != 0; }

void bokujyo_bClick(Game& g, ControlId) {
  if (ItemHeld(g, kBond)) {
    PlaySound(g, "off1.wav");
    Say(g, SJ("既にペットがいます。"));
    return;
  }
  PlaySound(g, "on1.wav");
  Say(g, SJ("ペットができた！！"));
  ItemByte(g, kBond) = 1;
  g.my.pet_friend = g.Random(10);
  g.my.pet_str = 1 + g.Random(5);
  g.my.pet_wis = 1;
  g.my.pet_name = MakeName(g);
  g.my.pet_life = 8 + g.Random(5);
}

// The picture grows with friendship: jau up to 14, jau2 up to 29, jau3 from 30 on.
const char* PetPicture(i32 friendship) {
  if (friendship <= 14) return "jau.bmp";
  if (friendship <= 29) return "jau2.bmp";
  return "jau3.bmp";
}

// The pet button at the top and the panel's own close button both open or close the panel.
void BitBtn5Click(Game& g, ControlId) {
  Ctl panel = g.c("p_box");
  if (HasPet(g)) {
    if (panel.Visible()) {
      panel.Hide();
    } else {
      panel.Show();
      g.c("jau_cg").LoadPicture(g.paths.Cg(PetPicture(g.my.pet_friend)));  // a failure keeps the old picture
    }
    return;
  }
  PlaySound(g, "off1.wav");
  Say(g, SJ("今はペットがいません"));
  panel.Hide();
}

const std::string& MoodLine(i32 friendship) {
  struct Mood {
    i32 low, high;
    const char* text;
  };
  static constexpr Mood kMoods[] = {
      {0, 4, "ご機嫌斜めのようだ"}, {5, 9, "あまりなついていない"},         {10, 14, "ニコニコしている"},
      {15, 19, "擦り寄ってくる。"}, {20, 24, "とても君のことが好きみたい"}, {25, 30, "目がハートマーク♪"},
  };
  static const std::array<std::string, std::size(kMoods)> lines = [] {
    std::array<std::string, std::size(kMoods)> sjis;
    for (std::size_t i = 0; i < sjis.size(); ++i) sjis[i] = ToSjis(kMoods[i].text);
    return sjis;
  }();
  static const std::string none;
  for (std::size_t i = 0; i < std::size(kMoods); ++i)
    if (friendship >= kMoods[i].low && friendship <= kMoods[i].high) return lines[i];
  return none;
}

// Every 50 ms, pet or not, panel shown or not: the pet's text, then its caps.
void Timer3Timer(Game& g, ControlId) {
  const tmy& my = g.my;
  std::string text;
  Join(text, SJ("▼"), my.pet_name, SJ("ちゃん-----------------"), "\r", SJ("友情："), my.pet_friend, "\r", SJ("強さ："),
       my.pet_str, "\r", SJ("賢さ："), my.pet_wis, "\r", SJ("生命："), my.pet_life, "\r\r", MoodLine(my.pet_friend));
  g.c("p_state_l").SetCaption(text);
  if (g.my.pet_wis > 9) g.my.pet_wis = 10;
  if (g.my.pet_friend >= 30) g.my.pet_friend = 30;
  if (g.my.pet_life >= 20) g.my.pet_life = 20;
}

}  // namespace

void RegisterPetHandlers(Game& g) {
  g.Register("bokujyo_bClick", bokujyo_bClick);
  g.Register("BitBtn5Click", BitBtn5Click);
  g.Register("Timer3Timer", Timer3Timer);
}

}  // namespace sora
