// The hero's home: the figures bought, the beaten mark on the fought ones, the plant that grows
// with each boss, the collection summary, and a description of each figure under the pointer.
#include <string>

#include "core/text.h"
#include "ui/messages.h"
#include "ui/sound.h"
#include "world/shop_pattern.h"
#include "world/town.h"
#include "world/world.h"

namespace sora {

namespace {

// A text chosen by the range a value falls in; "なし" where no range fits.
struct Band {
  i32 low, high;
  const char* text;
};

std::string Pick(const Band* bands, std::size_t count, i32 v) {
  for (std::size_t i = 0; i < count; ++i)
    if (v >= bands[i].low && v <= bands[i].high) return ToSjis(bands[i].text);
  return SJ("なし");
}

// The award stand, by level.
const Band kAwards[] = {
    {50, 99, "【ｷｰﾎﾙﾀﾞｰ】\r　　　　(Lv50達成)"},           {100, 149, "【名前入り鉛筆】\r　　　　(Lv100達成)"},
    {150, 199, "【くろい立て】\r　　　　(Lv150達成)"},     {200, 249, "【立派な彰状】\r　　　　(Lv200達成)"},
    {250, 299, "【金トロフィー】\r　　　　(Lv250達成)"},   {300, 349, "【きみの銅像】\r　　　　(Lv300達成)"},
    {350, 399, "【英雄の言い伝え】\r　　　　(Lv350達成)"}, {400, 599, "【星の名残..】\r　　　　(Lv400達成)"},
    {700, 998, "【幻となった..】\r　　　　(Lv700達成)"},   {999, 999, "【さよなら！】\r　　　　(Lv999達成!!)"},
};

// The title, by stars gathered.
const Band kTitles[] = {
    {50, 99, "【探検家】\r　　　　(☆50達成)"},
    {100, 499, "【コレクター】\r　　　　(☆100達成)"},
    {500, 999, "【マニアック】\r　　　　(☆500達成)"},
    {1000, 1999, "【星士】\r　　　　(☆1000達成)"},
    {2000, 2999, "【ｽﾍﾟｼｬﾘｽﾄ】\r　　　　(☆2000達成)"},
    {3000, 3999, "【ミサイリスト】\r　　　　(☆3000達成)"},
    {4000, 4999, "【天帝】\r　　　　(☆4000達成)"},
    {5000, 6999, "【幻の創世として..】\r　　　　(☆5000以上達成)"},
    {7000, 9998, "【過去のこと..】\r　　　　(☆7000以上達成)"},
    {9999, 9999, "【さよなら！】\r　　　　(☆9999達成!!)"},
};

// The plant's picture, by growth: hana1 up to 4, one more picture every 5, hana7 from 30 on.
std::string PlantPicture(i32 plant) {
  const i32 step = plant >= 0 && plant < 30 ? Div(plant, 5) + 1 : 7;
  return "hana" + std::to_string(step) + ".bmp";
}

// The home pictures of the figures, and what they say under the pointer. The form binds the
// pictures' mouse-move handlers in its own order (Image2 runs Image3MouseMove, and so on).
struct Figure {
  const char* picture;
  const char* handler;
  const char* text;
};

const Figure kFigures[16] = {
    {"Image1", "Image1MouseMove", "グーグー\r月にぶらさがって住む夢の住人。眠る事を何よりも好み、太陽の光を嫌うという"},
    {"Image2", "Image3MouseMove",
     "ビジョン\r宇宙創世時代、魔王に仕えたとされる暗殺兄妹の妹。その無邪気さ故とは裏腹に残虐さが怖れられた"},
    {"Image3", "Image5MouseMove",
     "ｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰ\r宇宙に３３人いるというスペシャリストの１人であり、宇宙最高の弓矢の名手。"},
    {"Image4", "Image7MouseMove",
     "マクベス\rアケローンを統治していた頃の財政王Ｍの若き頃の姿。彼が纏うのはダナエ国の王子の衣装"},
    {"Image5", "Image9MouseMove",
     "オクタビアン\rいまや全宇宙を支配するのはオクタビアン率いるエウテルペ一族だというが。"},
    {"Image6", "Image2MouseMove", "ﾊｼﾞﾒﾛﾎﾞｯﾄ血しぶきver.\r財政王Ｍに荷担した科学者ﾋﾞｳﾞｧﾙﾃﾞｨ竹原が造った謎のロボット"},
    {"Image7", "Image4MouseMove", "イチゴ\rイチゴがだいすきな女の子？"},
    {"Image8", "Image6MouseMove", "ハリー中尉\r黒の時代を終えた地球時代の名コマンド。"},
    {"Image9", "Image8MouseMove", "ｵｸﾀﾋﾞｱﾝ女王ver.\rｴｳﾃﾙﾍﾟ王子ﾒﾌｨｽﾄの落却後、王位を継承したオクタビアン"},
    {"Image10", "Image10MouseMove", "ロラン\r黒の時代を終えた地球時代の名パイロット。"},
    {"Image11", "Image11MouseMove",
     "ヂャウ最終形態バージョン\rﾉｰｽﾄﾘﾘｱに生息していた羊型動物の進化系だと言われる知能動物"},
    {"Image12", "Image12MouseMove",
     "ビクトリー変色前バージョン\rかつて宇宙をまたにかけ正義のために戦い滅んだとされる猫"},
    {"Image13", "Image13MouseMove",
     "オーロラ\r宇宙創世時代、魔王に仕えたとされる暗殺兄妹の兄。その無邪気さ故とは裏腹に残虐さが怖れられた"},
    {"Image14", "Image14MouseMove",
     "ｵｸﾀﾋﾞｱﾝ若き日ver.\r宇宙開拓時代、科学の幻星ﾉｰｽﾄﾘﾘｱをＭ達と共に宇宙を探索していた頃のｵｸﾀﾋﾞｱﾝ"},
    {"Image15", "Image15MouseMove",
     "Ｍ・機械人間ver.\rアケローンを統治していた頃の財政王Ｍ。エウテルペ戦争から数百年後頃の姿だという"},
    {"Image16", "Image16MouseMove", "ﾊｼﾞﾒﾛﾎﾞｯﾄﾉｰﾏﾙver.\r？？？？？？？？？？"},
};

void ShowFigures(Game& g) {
  for (i32 k = 0; k < 10; ++k)
    if (ToyByte(g, k) == 1) g.c(kFigures[k].picture).Show();
  // The figures of the star shop; a fought one carries the beaten mark.
  for (i32 k = 10; k < 16; ++k) {
    Ctl picture = g.c(kFigures[k].picture);
    if (ToyByte(g, k) != 0) picture.Show();
    if (ToyByte(g, k) == 2) picture.CopyRect({0, 0, 64, 64}, g.c("bak5"), {0, 0, 64, 64});
  }
}

void ShowPlant(Game& g) {
  Ctl hana = g.c("hana");
  if (!hana.LoadPicture(g.paths.Cg(PlantPicture(g.my.plant)))) hana.LoadPicture(g.paths.Cg("hana1.bmp"));
}

void ShowSummary(Game& g) {
  i32 seen = 0, catalogue = 0;
  for (u8 s : g.my.seen) seen += s == 1;
  for (const titem& item : g.tables.item) catalogue += !item.name.empty();
  const std::string award = Pick(kAwards, std::size(kAwards), g.my.lv);
  const std::string title = Pick(kTitles, std::size(kTitles), g.my.star);
  g.c("state_my")
      .SetCaption(SJ("アイテム取得\r達成率：") + Num(seen) + "/" + Num(catalogue) + "\r" + "\r" + SJ("表彰台：") +
                  award + "\r" + SJ("　称号：") + title + "\r" + "\r" + SJ("ﾌﾟﾚｰ時間：") + Num(g.my.play_time) +
                  SJ("ｸﾞｰｸﾞｰ"));
}

void Button23Click(Game& g, ControlId) {
  PlaySound(g, "1.wav");
  PlayMusic(g, "lumo1.mid");
  g.c("map_box").Hide();
  g.c("my_box").Show();
  ShowFigures(g);
  ShowPlant(g);
  RefreshItemList(g);  // every held item counts as seen from here on
  ShowSummary(g);
}

void Button24Click(Game& g, ControlId) {
  PlaySound(g, "1.wav");
  g.c("my_box").Hide();
  g.c("map_box").Show();
  PlayMusic(g, "lumo5.mid");
}

}  // namespace

void RegisterHomeHandlers(Game& game) {
  game.Register("Button23Click", Button23Click);
  game.Register("Button24Click", Button24Click);
  game.Register("my_boxMouseMove", [](Game& g, ControlId) { g.c("f_moji").SetCaption(""); });
  for (const Figure& f : kFigures) {
    const char* text = f.text;
    game.Register(f.handler, [text](Game& g, ControlId) { g.c("f_moji").SetCaption(ToSjis(text)); });
  }
}

}  // namespace sora
