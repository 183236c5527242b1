// The seventeen bosses: the holy warriors who serve M, Mephisto at the top of
// the tower, the slap king below it, the four specialists, and the six
// figures that come alive when challenged at home.
#include <cmath>

#include "chibi.h"
#include "sprite.h"

namespace mk {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kGold = rgb(0xf0c040);

// Bosses stand a size larger than ordinary enemies, grown from their feet.
constexpr double kGrand = 1.12;
// The fixed point of the enlargement: grand() returns (32, 58) unchanged, so a larger boss still
// stands on the same ground line.
constexpr double kFootX = 32, kFootY = 58;
// Gives the place where a point of the unscaled figure ends up once big() has drawn it. Props
// drawn outside big() need it to meet the enlarged hand: a point at (42, 38) goes to x = 32 + 10 *
// 1.12 = 43.2 and y = 58 - 20 * 1.12 = 35.6.
QPointF grand(QPointF p) { return {kFootX + (p.x() - kFootX) * kGrand, kFootY + (p.y() - kFootY) * kGrand}; }
template <class F>
void big(Pix& px, F&& f) {
  // Factor and centre have to stay the same as in grand(), or banners, swords and orbs placed
  // through grand() drift away from the hands.
  px.scaled(kGrand, kFootX, kFootY, f);
}

// 聖戦士・祖国: a white knight carrying the banner of his homeland.
void homeland(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.hair = rgb(0xc89040);
  c.eyes = rgb(0x2060c0);
  c.outfit = rgb(0xf0f0f8);
  c.trim = kGold;
  c.legs = rgb(0xc0c8d8);
  c.shoes = rgb(0x8890a8);
  c.sleeves = rgb(0xd8dce8);
  c.arms = Arms::RightUp;
  c.mouth = Mouth::Flat;
  // Taken only after the pose is set in c, since the hand is worked out from c. The banner is
  // painted before the body, so cape and knight overlap it.
  const QPointF h = grand(rightHand(c));
  px.line(rgb(0x905820), h.x(), 3, h.x(), 60, 2);
  px.poly(rgb(0x3060d0), {{h.x() + 1, 5}, {h.x() + 14, 7}, {h.x() + 10, 14}, {h.x() + 14, 21}, {h.x() + 1, 21}});
  px.star(kWhite, h.x() + 7, 13, 4);
  px.ball(kGold, h.x() - 2, 1, 5, 5);
  big(px, [&] {
    cape(px, c, rgb(0x3060d0));
    chibi(px, c);
    helmet(px, c, rgb(0xe8ecf4), QColor());
    wings(px, 32, 12, kWhite, 15);
    px.star(kGold, 32, 42, 4);
  });
}

// 聖戦士・月光: a dark knight with a crescent crest and a long blade.
void moonlight(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.hair = rgb(0x303850);
  c.eyes = rgb(0xf0e060);
  c.angry = true;
  c.outfit = rgb(0x403870);
  c.trim = rgb(0xc0c8f0);
  c.legs = rgb(0x302850);
  c.shoes = rgb(0x181428);
  c.sleeves = rgb(0x585080);
  c.arms = Arms::RightUp;
  c.mouth = Mouth::Flat;
  big(px, [&] {
    cape(px, c, rgb(0x181030));
    chibi(px, c);
    helmet(px, c, rgb(0x5a5890), QColor());
    px.crescent(rgb(0xfff0a0), 32, 5, 9, -90);
  });
  // Only the grip goes through grand(); the blade keeps its length of 34. Moved inside big(), this
  // call would have to use the plain rightHand(c), or the hand would be enlarged twice.
  sword(px, grand(rightHand(c)), rgb(0xd8e0ff), rgb(0x806030), 34, -130);
}

// 聖戦士・滅びの人: a hooded figure of ruin with a great scythe.
void ruin(Pix& px) {
  // This figure uses neither Chibi nor big(), so its coordinates are final. Paint order does the
  // layering: scythe, cloak, hood, the dark opening of the hood, eyes, and last the hands, which
  // must lie over the shaft.
  const QColor cloak = rgb(0x585a68);
  px.line(rgb(0x6a4a30), 52, 4, 40, 62, 3);
  px.poly(rgb(0xc8d0e0), {{52, 4}, {40, 0}, {22, 2}, {10, 10}, {24, 6}, {40, 6}, {50, 10}});
  px.poly(cloak, {{16, 24}, {48, 24}, {56, 62}, {8, 62}});
  px.poly(darker(cloak, 140), {{38, 24}, {48, 24}, {56, 62}, {44, 62}});
  // Six dark notches along the hem, at x = 10, 18, 26, 34, 42 and 50, each 8 wide so that
  // neighbours touch. The cast is needed because a braced point does not accept a non-constant int
  // as a double.
  for (int x = 10; x < 56; x += 8) px.poly(darker(cloak, 160), {{double(x), 62}, {x + 4.0, 56}, {x + 8.0, 62}});
  px.ell(cloak, 14, 6, 36, 32);
  px.ell(rgb(0x101018), 20, 14, 24, 22);
  px.ell(rgb(0x80ff90), 25, 22, 5, 4);
  px.ell(rgb(0x80ff90), 35, 22, 5, 4);
  px.dot(kWhite, 26, 23);
  px.dot(kWhite, 36, 23);
  px.ball(rgb(0xd8d0c0), 44, 34, 7, 7);  // a bony hand on the shaft
  px.ball(rgb(0xd8d0c0), 38, 48, 7, 7);
}

// 聖戦士・魔王: the demon king in horns, crown and a crimson cape.
void demonKing(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.skin = rgb(0xa880d0);
  c.hair = rgb(0x201030);
  c.hairStyle = Hair::Spiky;
  c.eyes = rgb(0xff2020);
  c.angry = true;
  c.blush = false;
  c.mouth = Mouth::Fang;
  c.outfit = rgb(0x282030);
  c.trim = rgb(0xd02030);
  c.legs = rgb(0x181018);
  c.shoes = rgb(0x401020);
  c.arms = Arms::Out;
  big(px, [&] {
    cape(px, c, rgb(0xc01828));
    // These side flaps widen the cape and come before chibi(), so that the body covers their inner
    // edges.
    px.poly(rgb(0xc01828), {{17, 36}, {6, 58}, {18, 50}});
    px.poly(rgb(0xc01828), {{47, 36}, {58, 58}, {46, 50}});
    chibi(px, c);
    px.poly(rgb(0xf0e8d0), {{20, 14}, {10, 2}, {14, 14}});
    px.poly(rgb(0xf0e8d0), {{44, 14}, {54, 2}, {50, 14}});
    crown(px, c, kGold, rgb(0xff2040));
  });
  // Both orbs are drawn after big() and keep their size. Each is 8 wide and starts 4 left of the
  // hand and 10 above it, so it floats 2 clear of the hand; the inner 4 by 4 glow has the same
  // centre.
  const QPointF r = grand(rightHand(c)), l = grand(leftHand(c));
  px.ell(rgb(0xff4080), r.x() - 4, r.y() - 10, 8, 8);
  px.ell(rgb(0xffb0d0), r.x() - 2, r.y() - 8, 4, 4);
  px.ell(rgb(0xff4080), l.x() - 4, l.y() - 10, 8, 8);
  px.ell(rgb(0xffb0d0), l.x() - 2, l.y() - 8, 4, 4);
}

// Here (x, y) is the upper left corner of the whole note, which takes up 8 by 10: the head lies at
// the lower left, the stem rises from its right side and the flag points right from the top.
void note(Pix& px, QColor c, double x, double y) {
  px.ell(c, x, y + 6, 5, 4);
  px.box(c, x + 4, y, 1, 8);
  px.box(c, x + 4, y, 4, 2);
}

// 聖戦士・別れの曲: a bard of farewells with her harp.
void farewell(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.hair = rgb(0x40b8d8);
  c.hairStyle = Hair::Long;
  c.eyes = rgb(0x2040a0);
  c.outfit = rgb(0x3060c0);
  c.trim = rgb(0xc0f0ff);
  c.robe = true;
  c.shoes = rgb(0x203060);
  c.arms = Arms::Front;
  c.mouth = Mouth::Flat;
  big(px, [&] {
    chibi(px, c);
    px.box(rgb(0xa0e0ff), 22, 29, 1, 4);  // a tear
    px.box(rgb(0xffffff), 24, 11, 16, 2);
  });
  // The harp held before her.
  px.poly(kGold, {{36, 30}, {52, 26}, {50, 30}, {40, 34}, {40, 56}, {36, 56}});
  // The harp lies outside big(), so it is painted over the enlarged body at final coordinates and
  // does not follow a change of kGrand.
  px.line(kGold, 52, 26, 52, 52, 2);
  px.line(kGold, 38, 56, 52, 52, 2);
  // Four strings at x = 42, 45, 48 and 51. Their tops rise with the slanting neck, y = 33, 32, 31
  // and 30; the step of 3 keeps the integer division exact.
  for (int x = 42; x < 52; x += 3) px.line(rgb(0xfff8e0), x, 33 - (x - 42) / 3, x, 53);
  note(px, rgb(0xa0f0ff), 4, 6);
  note(px, rgb(0xa0f0ff), 52, 6);
  note(px, rgb(0xa0f0ff), 6, 30);
}

// メフィスト: the prince in a tall hat, puffing his pipe.
void mephisto(Pix& px) {
  Chibi c;
  c.hy = 26;
  c.skin = rgb(0xf0dcd0);
  c.hair = rgb(0x181018);
  c.eyes = rgb(0xc02040);
  c.angry = true;
  c.blush = false;
  c.mouth = Mouth::Flat;
  c.outfit = rgb(0x401020);
  c.trim = rgb(0xf0c040);
  c.legs = rgb(0x181018);
  c.shoes = rgb(0x100808);
  c.sleeves = rgb(0x281018);
  c.gloves = kWhite;
  c.arms = Arms::Front;
  big(px, [&] {
    cape(px, c, rgb(0x602880));
    chibi(px, c);
    px.poly(rgb(0x181018), {{29, 35}, {35, 35}, {32, 41}});  // the goatee
    px.box(rgb(0x3a1850), 15, 11, 34, 3);                    // the tall hat
    // The crown of the hat ends at -4 + 15 = 11, just where the brim begins. The red band covers y
    // 7 to 10, so it must be painted after this box and its highlight.
    px.box(rgb(0x3a1850), 21, -4, 22, 15);
    px.box(lighter(rgb(0x3a1850), 140), 22, -4, 3, 15);
    px.box(rgb(0xe02040), 21, 7, 22, 3);
  });
  // The pipe and its smoke.
  px.line(rgb(0x7a4a20), 36, 35, 46, 37, 2);
  px.box(rgb(0x7a4a20), 45, 31, 5, 6);
  // The puffs climb to the right from the bowl, later ones larger and a little darker.
  px.ell(rgb(0xe0e0e8), 46, 22, 6, 6);
  px.ell(rgb(0xd0d0e0), 50, 14, 8, 7);
  px.ell(rgb(0xc0c0d0), 54, 4, 8, 8);
}

// ビンタ・キング: the crowned king of slaps.
void slapKing(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.skin = rgb(0xe8a878);
  c.hair = rgb(0x803010);
  c.hairStyle = Hair::Spiky;
  c.eyes = rgb(0x202020);
  c.angry = true;
  c.mouth = Mouth::Grin;
  c.outfit = rgb(0x8020a0);
  c.trim = kGold;
  c.legs = rgb(0x401050);
  c.shoes = rgb(0x402010);
  c.arms = Arms::Out;
  big(px, [&] {
    cape(px, c, rgb(0xd02030));
    chibi(px, c);
    px.poly(rgb(0x803010), {{22, 32}, {42, 32}, {38, 40}, {32, 42}, {26, 40}});
    crown(px, c, kGold, rgb(0x40c0ff));
  });
  // One raised hand on each side: s = -1 puts its centre at x = 10, s = 1 at x = 54. The palm is
  // 18 wide, so the hands cover 1 to 19 and 45 to 63 and stay inside a width of 64.
  for (int s = -1; s <= 1; s += 2) {
    const double hx = 32 + s * 22;
    px.ball(c.skin, hx - 9, 22, 18, 20);
    // Fingers are 3 wide at steps of 4, which leaves a gap of 1. The first and last start 3 lower,
    // at y = 17 instead of 14, to round off the hand.
    for (int f = 0; f < 4; ++f) px.box(c.skin, hx - 8 + f * 4, 14 + (f == 0 || f == 3 ? 3 : 0), 3, 10);
    px.box(kGold, hx - 8, 38, 16, 3);
    px.star(rgb(0xfff080), hx + s * 8, 14, 3);
  }
}

// スターダスト: the golden specialist who scatters star dust.
void stardust(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.hair = rgb(0xffd040);
  c.hairStyle = Hair::Spiky;
  c.eyes = rgb(0xe06010);
  c.mouth = Mouth::Grin;
  c.outfit = rgb(0xfff0c0);
  c.trim = rgb(0xe07010);
  c.legs = rgb(0xe07010);
  c.shoes = rgb(0xa04010);
  c.gloves = rgb(0xffd040);
  c.arms = Arms::Out;
  big(px, [&] {
    cape(px, c, rgb(0xff8020));
    chibi(px, c);
    px.star(rgb(0xff6010), 32, 40, 4);
  });
  // The seed is a constant, so the scatter does not depend on when the tool is run.
  Rng rng(9);
  for (int i = 0; i < 18; ++i) {
    // Both numbers are drawn on every pass, before the choice of shape, so changing what is
    // painted leaves the later positions alone. Of the 18 specks, i = 0, 3, 6, 9, 12 and 15 become
    // stars; the other twelve are dots, half white and half yellow.
    const int x = rng.range(64), y = 4 + rng.range(40);
    if (i % 3 == 0) px.star(rgb(0xfff080), x, y, 2);
    else px.dot(i % 2 ? rgb(0xffffff) : rgb(0xffe060), x, y);
  }
}

// ｳﾞｧﾝﾊﾟｲｱ･ｳﾞﾗｯﾃﾞｨ･ｽﾀｰ: a vampire lord with a blood-red star.
void bloodyStar(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.skin = rgb(0xf0eef8);
  c.hair = rgb(0x101020);
  c.eyes = rgb(0xff1030);
  c.angry = true;
  c.blush = false;
  c.mouth = Mouth::Fang;
  c.outfit = rgb(0x181828);
  c.trim = rgb(0xc01020);
  c.legs = rgb(0x101018);
  c.shoes = rgb(0x080808);
  c.arms = Arms::Out;
  // The cape spread open like wings, red inside.
  px.poly(rgb(0x101018), {{32, 26}, {2, 8}, {6, 30}, {0, 56}, {32, 52}, {64, 56}, {58, 30}, {62, 8}});
  // The lining follows the black outline a few units further in, which leaves a dark rim. Both
  // shapes precede big(), so the body stands in front of the open cape.
  px.poly(rgb(0xb01020), {{32, 30}, {7, 14}, {10, 32}, {6, 50}, {32, 48}, {58, 50}, {54, 32}, {57, 14}});
  big(px, [&] {
    chibi(px, c);
    // The two collar points mirror each other about x = 32: 19, 24 and 26 here become 45, 40 and
    // 38 below. Change them as a pair.
    px.poly(rgb(0x101018), {{19, 36}, {24, 28}, {26, 37}});
    px.poly(rgb(0x101018), {{45, 36}, {40, 28}, {38, 37}});
  });
  px.star(rgb(0xff2040), 32, 42, 5);
  px.star(rgb(0xffa0b0), 31, 41, 2);
  // Bats.
  for (auto [x, y] : {std::pair{8.0, 4.0}, {50.0, 2.0}}) {
    // Each bat is drawn from its upper left corner and spans 12 by 6.
    px.poly(rgb(0x301828), {{x, y + 2}, {x + 4, y}, {x + 6, y + 3}, {x + 8, y}, {x + 12, y + 2}, {x + 6, y + 6}});
  }
}

// スターダンス: heir of the creator, dancing in a ring of stars.
void stardance(Pix& px) {
  Chibi c;
  c.hy = 26;
  c.hair = rgb(0xfff4c8);
  c.hairStyle = Hair::Long;
  c.eyes = rgb(0x40a0ff);
  c.mouth = Mouth::Open;
  c.outfit = rgb(0xffffff);
  c.trim = kGold;
  c.skirt = true;
  c.legs = rgb(0xffe8d0);
  c.shoes = kGold;
  c.arms = Arms::BothUp;
  // Both pairs of wings are painted before the body to stay behind it, and outside big(), so their
  // sizes are not enlarged.
  wings(px, 32, 34, rgb(0xfff8e0), 26);
  wings(px, 32, 42, rgb(0xe0f0ff), 18);
  big(px, [&] { chibi(px, c); });
  for (int i = 0; i < 8; ++i) {
    // Eight steps of 45 degrees close the ring. With radii of 14 and 5 it looks tilted: i = 0 lies
    // at (46, 10), i = 2 at (32, 15).
    const double a = i * M_PI / 4;
    px.star(i % 2 ? rgb(0xfff080) : kWhite, 32 + 14 * std::cos(a), 10 + 5 * std::sin(a), 2.5);
  }
  px.star(rgb(0x40a0ff), 32, 43, 3);
}

// Ｍ・機械人間: the finance king M rebuilt as a machine, missiles on his back.
void machineM(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.skin = rgb(0xf0d0b0);
  c.hair = rgb(0x303030);
  c.hairStyle = Hair::Short;
  c.eyes = rgb(0x202020);
  c.blush = false;
  c.mouth = Mouth::Flat;
  c.outfit = rgb(0x606c80);
  c.trim = rgb(0xe03030);
  c.legs = rgb(0x485060);
  c.shoes = rgb(0x303640);
  c.sleeves = rgb(0x8894a8);
  c.gloves = rgb(0xa8b4c4);
  c.arms = Arms::Out;
  // The devil's missiles.
  for (double x : {8.0, 50.0}) {
    // Bodies at 8 to 14 and 50 to 56 are symmetrical about x = 32, and the fins reach 2 further on
    // each side. Painting them before big() keeps them behind the cape.
    px.box(rgb(0xe8e8f0), x, 10, 6, 26);
    px.poly(rgb(0xe03030), {{x, 10}, {x + 3, 2}, {x + 6, 10}});
    px.poly(rgb(0xe03030), {{x - 2, 36}, {x, 30}, {x, 36}});
    px.poly(rgb(0xe03030), {{x + 8, 36}, {x + 6, 30}, {x + 6, 36}});
  }
  big(px, [&] {
    cape(px, c, rgb(0x202020));
    chibi(px, c);
    // The plate starts on the centre line x = 32, which the enlargement does not move, so it hides
    // one half of the face only. It has to follow chibi(), and the seam and red eye have to follow
    // the plate.
    px.box(rgb(0xa8b4c4), 32, 14, 11, 16);  // the machine half of his face
    px.box(rgb(0x707c90), 32, 14, 1, 16);
    px.box(rgb(0xff2020), 35, 21, 4, 3);
    px.dot(rgb(0xffd0d0), 36, 21);
  });
  // An M on his breastplate.
  blockText(px, rgb(0xffe040), 29, 40, 1, "M");
}

}  // namespace

// Returns one named picture for each place from 2 to 18, in that order. A new boss needs a drawing
// function and one add() line here.
std::vector<Named> bossPictures() {
  std::vector<Named> out;
  // The place gives both the file name and the last argument of bossSprite: place 2 yields
  // boss2.bmp and 302. Places must therefore be unique, or two pictures share a name.
  auto add = [&](int place, const Backdrop& bd, QColor aura, const DrawFn& fn) {
    out.push_back({"boss" + std::to_string(place) + ".bmp", bossSprite(bd, aura, fn, 300 + place)});
  };
  // Derives the floor from one of the backdrop's own colours: the second one for places 2 and 13,
  // the first one for the others.
  auto floorOf = [](unsigned c) { return darker(rgb(c), 170); };
  add(2, {rgb(0x5090e0), rgb(0x204080), floorOf(0x204080)}, rgb(0xfff0a0), homeland);
  // The empty QColor() only fills the fifth field so that the sixth can be given; place 10 does
  // the same. Shorter lists leave the remaining fields at their defaults.
  add(3, {rgb(0x181838), rgb(0x080818), floorOf(0x181838), 12, QColor(), rgb(0xfff0a0)}, rgb(0x8060ff), moonlight);
  add(4, {rgb(0x283028), rgb(0x080c08), floorOf(0x283028)}, rgb(0x60c070), ruin);
  add(5, {rgb(0x401018), rgb(0x100408), floorOf(0x401018)}, rgb(0xff3020), demonKing);
  add(6, {rgb(0x104060), rgb(0x041020), floorOf(0x104060), 6}, rgb(0x60e0ff), farewell);
  add(7, {rgb(0x301040), rgb(0x080410), floorOf(0x301040)}, rgb(0xc040ff), mephisto);
  add(8, {rgb(0x603010), rgb(0x200c04), floorOf(0x603010)}, rgb(0xffa020), slapKing);
  add(9, {rgb(0x804010), rgb(0x301004), floorOf(0x804010), 8}, rgb(0xffe040), stardust);
  add(10, {rgb(0x300818), rgb(0x080008), floorOf(0x300818), 10, QColor(), rgb(0xffc0c0)}, rgb(0xff1030), bloodyStar);
  // This drawing function is shared with the toy figures and does not go through big(), so kGrand
  // has no effect on it.
  add(11, {rgb(0x602848), rgb(0x200818), floorOf(0x602848)}, rgb(0xff80c0), drawShootingFlower);
  add(12, {rgb(0x203070), rgb(0x081030), floorOf(0x203070), 20}, rgb(0xffffff), stardance);
  add(13, {rgb(0x70a0d0), rgb(0x304870), floorOf(0x304870)}, rgb(0xfff4c0),
      [](Pix& px) { drawJau(px, 32, 34, 1.0, 3); });
  add(14, {rgb(0x102048), rgb(0x040818), floorOf(0x102048), 16}, rgb(0xffd040), drawVictory);
  add(15, {rgb(0x0c2030), rgb(0x040810), floorOf(0x0c2030), 6}, rgb(0x40ffb0),
      [](Pix& px) { drawAssassin(px, false); });
  // A drawing function with extra parameters is wrapped in a lambda that fixes them. Version 2
  // selects the space suit; in the same way, false picks the brother with two swords for place 15
  // and the robot without splashes for place 18.
  add(16, {rgb(0x101838), rgb(0x04060c), floorOf(0x101838), 22}, rgb(0xa0c0ff), [](Pix& px) { drawOctavian(px, 2); });
  add(17, {rgb(0x303840), rgb(0x0c1014), floorOf(0x303840)}, rgb(0x60a0ff), machineM);
  add(18, {rgb(0x705020), rgb(0x281804), floorOf(0x705020)}, rgb(0xffc040),
      [](Pix& px) { drawHajimeRobot(px, false); });
  return out;
}

}  // namespace mk
