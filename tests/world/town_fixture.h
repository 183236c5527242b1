#pragma once
// The town on the headless host: the panels where the game's start-up puts them, a hero with
// room to grow, and small helpers for the item list, pictures and catalogue rows.
#include <QImage>

#include <string>
#include <vector>

#include "fixture.h"
#include "platform/qt/picture_image.h"

namespace sora::test {

class TownTest : public GameTest {
 protected:
  TownTest() {
    const std::pair<const char*, std::pair<int, int>> places[] = {
        {"item_box", {360, 0}}, {"star_box", {0, 0}},  {"yado_box", {156, 0}}, {"dougu_box", {156, 0}},
        {"card_box", {156, 0}}, {"ken_box", {156, 0}}, {"toy_box", {156, 0}},  {"my_box", {156, 0}}};
    for (const auto& [panel, at] : places) g.c(panel).Move(at.first, at.second);
    g.c("start_box").Hide();
    tmy& my = g.my;
    my.name = Sj("ソラ");
    my.lv = 10;
    my.hp = 100, my.max_hp = 500;
    my.mp = 20, my.max_mp = 200;
    my.life = 40;
    my.sp = 10;
    my.bgm = 1;
    my.waza[1].lv = 1;
    my.waza[22].lv = 1;  // so that many stars do not teach the card technique in between
  }

  // The star shop in its full form, as the map's "スターストア" opens it.
  void OpenStarStore() {
    g.c("star_box").SetBounds(0, 0, 549, 205);
    g.c("s_out").Move(464, 176);
    g.c("star_box").Show();
  }

  // A catalogue row of our own.
  void SetItem(i32 row, const std::string& name, i32 kind, i32 value = 0, const std::string& about = "") {
    g.tables.item[static_cast<std::size_t>(row)] = titem{Sj(name), Sj(about), kind, value};
  }

  // A press and release of the mouse over entry index of the item list (-1: below the entries).
  void Select(int index) {
    ControlId list = g.form.Id("item_list");
    runner.Input({InputEvent::MouseDown, list, index});
    runner.Input({InputEvent::MouseUp, list, index});
  }

  // Opens the item panel, picks the entry with that name and presses the use button.
  void UseFromList(const std::string& name) {
    if (!Showing("item_box")) Click("BitBtn1");
    Select(Index(name));
    Click("item_use");
  }

  int Index(const std::string& name) {
    Ctl list = g.c("item_list");
    for (int i = 0; i < list.ItemCount(); ++i)
      if (list.Item(i) == Sj(name)) return i;
    ADD_FAILURE() << "no entry " << name;
    return -1;
  }

  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    Ctl list = g.c("item_list");
    for (int i = 0; i < list.ItemCount(); ++i) out.push_back(SjisToUtf8(list.Item(i)));
    return out;
  }

  // Pictures of one colour, written into a game folder of the test's own.
  void UseOwnGameFolder() {
    std::filesystem::create_directories(temp.path / "cg");
    std::filesystem::create_directories(temp.path / "dat");
    g.paths.gameDir = temp.path;
  }
  void WritePicture(const std::string& file, QRgb colour, int w = 8, int h = 8) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString((temp.path / "cg" / file).string()), "BMP")) << file;
    Picture::ForgetFiles();
  }
  void RemovePicture(const std::string& file) {
    std::filesystem::remove(temp.path / "cg" / file);
    Picture::ForgetFiles();
  }
  QRgb Pixel(const std::string& control, int x = 0, int y = 0) {
    const QImage& p = ImageOf(g.c(control).get().picture);
    if (p.isNull()) return 0;
    return p.pixel(x, y) & 0xFFFFFF;
  }

  // Messages said since the last call.
  std::vector<std::string> NewSaid() {
    std::vector<std::string> all = Said();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
    seen_ = all.size();
    return fresh;
  }
  std::vector<std::string> NewSounds() {
    std::vector<std::string> all = Lines("sound");
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(sounds_), all.end());
    sounds_ = all.size();
    return fresh;
  }
  void Forget() {
    NewSaid();
    NewSounds();
  }

 private:
  std::size_t seen_ = 0, sounds_ = 0;
};

}  // namespace sora::test
