#pragma once
// A hero ready to explore, and helpers to enter places and stand in a dungeon.
#include <QImage>

#include <string>

#include "core/text.h"
#include "fixture.h"
#include "platform/qt/picture_image.h"
#include "world/exploration.h"
#include "world/world.h"

namespace sora::test {

class ExploreTest : public GameTest {
 protected:
  ExploreTest() {
    g.my.name = Sj("ソラ");
    g.my.lv = 1;
    g.my.hp = g.my.max_hp = 500;
    g.my.mp = g.my.max_mp = 80;
    g.my.sp = 40;
    g.my.life = 100;
    g.my.money = 1000;
    g.my.bgm = 1;
    // The panels start-up brings into the window.
    g.c("my_box").Move(156, 0);
    g.c("star_box").Move(0, 0);
  }

  // Stands in place p at step pos with the dungeon panel up, as after walking there.
  void StandIn(i32 place, i32 pos) {
    Draws({0});
    EnterPlace(g, static_cast<u8>(place));
    g.d.pos = pos;
    for (const char* glow : {"sira_b", "wana_b", "d_wana_b"}) g.c(glow).Hide();
    host.ClearTranscript();
  }

  void SetItem(i32 row, const std::string& utf8Name, i32 kind = 1) {
    g.tables.item[static_cast<std::size_t>(row)].name = Sj(utf8Name);
    g.tables.item[static_cast<std::size_t>(row)].kind = kind;
  }

  // The picture cg as it stands now.
  QImage Picture() { return ImageOf(g.c("cg").get().picture); }
  static bool AllOf(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) return false;
    return true;
  }
};

}  // namespace sora::test
