// The world map: entering places, and the map's buttons to the shops.
#include "core/text.h"
#include "ui/messages.h"
#include "ui/sound.h"
#include "world/exploration.h"
#include "world/places.h"
#include "world/world.h"

namespace sora {

void EnterPlace(Game& g, u8 n) {
  PlaySound(g, "walk.wav");
  PlayMusic(g, g.Random(2) == 0 ? "lumo0.mid" : "lumo2.mid");
  g.c("map_box").Hide();
  g.c("my_box").Hide();

  // A black square grows from the centre until it covers the picture.
  Ctl cg = g.c("cg");
  for (int i = 0; i <= 25; ++i) {
    cg.SetBrush(cl::Black);
    cg.FillRect(CentreSquare(i));
    g.Repaint();
    g.Sleep(1);
  }
  g.c("d_state").Show();

  g.d.pos = 1;
  g.d.place = n;
  // A number that names no place keeps the last place's description.
  if (auto row = FindPlace(n)) FillPlace(g.d, *row);

  SayNoPause(g, SJ("････") + g.my.name + SJ("は") + g.d.name + SJ("に侵入した"));
  g.c("danjyon_box").Show();
}

void HomeFigureClick(Game& g, int j) {
  // Only a figure bought and not yet beaten can be fought.
  if (g.my.toy[static_cast<std::size_t>(10 + j)] == 1) EnterPlace(g, static_cast<u8>(13 + j));
}

void map0Click(Game& g) {
  // The small star shop shows only its first column.
  PlaySound(g, "1.wav");
  Ctl star = g.c("star_box");
  star.Show();
  g.c("map_box").Hide();
  star.SetWidth(201);
  star.Move(156, star.Top());
  Ctl out = g.c("s_out");
  out.Move(124, out.Top());
}

void map1Click(Game& g) {
  PlaySound(g, "1.wav");
  Ctl star = g.c("star_box");
  star.SetWidth(549);
  Ctl out = g.c("s_out");
  out.Move(464, out.Top());
  star.Show();
  g.c("map_box").Hide();
  star.Move(0, star.Top());
}

void Button14Click(Game& g) {
  PlaySound(g, "1.wav");
  PlayMusic(g, "lumo_s4.mid");
  g.c("map_box").Hide();
  g.c("shop_box").Show();
}

}  // namespace sora
