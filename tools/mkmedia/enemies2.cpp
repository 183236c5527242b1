// Enemies of the deeper places (jobs 14..26) and the three special pictures.
#include "chibi.h"
#include "sprite.h"

namespace mk {

namespace {

const QColor kWhite(255, 255, 255);

Backdrop cave(unsigned top, unsigned bottom) { return {rgb(top), rgb(bottom), darker(rgb(bottom), 150)}; }
Backdrop night(unsigned top, unsigned bottom, int stars, bool moon = false) {
  return {rgb(top), rgb(bottom), darker(rgb(bottom), 150), stars, QColor(), moon ? rgb(0xfff0a0) : QColor()};
}

void catBody(Pix& px);

// Job 14: the cat king, who summons every kind of cat, with two kittens.
void catKing(Pix& px) {
  px.scaled(0.9, 32, 58, [&] { catBody(px); });
  Chibi head;
  head.hy = 22;
  crown(px, head, rgb(0xf0c040), rgb(0x40a0ff));
}

void catBody(Pix& px) {
  const QColor fur = rgb(0xf09838), stripe = rgb(0xb05810);
  px.arc(fur, 40, 26, 22, 30, 270, 180, 4);
  px.ball(fur, 14, 26, 36, 30);
  px.ell(rgb(0xfff0d8), 22, 36, 20, 18);
  px.poly(fur, {{14, 18}, {14, 0}, {28, 10}});
  px.poly(fur, {{50, 18}, {50, 0}, {36, 10}});
  px.poly(rgb(0xffc0a0), {{17, 12}, {17, 5}, {24, 10}});
  px.poly(rgb(0xffc0a0), {{47, 12}, {47, 5}, {40, 10}});
  px.ball(fur, 12, 4, 40, 30);
  for (int i = 0; i < 3; ++i) px.box(stripe, 26 + i * 5, 5, 2, 6);
  px.box(stripe, 13, 16, 5, 2);
  px.box(stripe, 46, 16, 5, 2);
  px.closedEye(kInk, 20, 17, 7);
  px.closedEye(kInk, 37, 17, 7);
  px.poly(rgb(0xff8090), {{30, 22}, {34, 22}, {32, 24}});
  px.box(kInk, 29, 26, 6, 1);
  px.box(rgb(0xe02030), 20, 32, 24, 3);  // collar
  px.ball(rgb(0xffe040), 29, 33, 6, 6);
  // The kittens it sends out: a black one and a white one.
  px.ball(rgb(0x282828), 0, 46, 14, 12);
  px.poly(rgb(0x282828), {{1, 49}, {1, 42}, {5, 47}});
  px.poly(rgb(0x282828), {{12, 49}, {12, 42}, {8, 47}});
  px.dot(rgb(0xf0e030), 4, 51);
  px.dot(rgb(0xf0e030), 9, 51);
  px.ball(rgb(0xf8f8f8), 50, 46, 14, 12);
  px.poly(rgb(0xf8f8f8), {{51, 49}, {51, 42}, {55, 47}});
  px.poly(rgb(0xf8f8f8), {{62, 49}, {62, 42}, {58, 47}});
  px.dot(rgb(0x3060e0), 54, 51);
  px.dot(rgb(0x3060e0), 59, 51);
}

// Job 15: a high priestess who heals fully and blesses her side.
void priestess(Pix& px) {
  Chibi c;
  c.hy = 24;
  c.hair = rgb(0xf8d860);
  c.hairStyle = Hair::Long;
  c.eyes = rgb(0x4080e0);
  c.outfit = rgb(0xfafaff);
  c.trim = rgb(0xe0b030);
  c.robe = true;
  c.shoes = rgb(0xe0b030);
  c.arms = Arms::RightUp;
  wings(px, 32, 32, rgb(0xf0f4ff), 22);
  chibi(px, c);
  halo(px, c, rgb(0xffe060));
  const QPointF h = rightHand(c);
  staff(px, h, rgb(0xe0b030), 4, 58);
  px.ball(rgb(0x60e0ff), h.x() - 4, 0, 9, 9);
  px.sparkle(kWhite, int(h.x() - 6), 3, 2);
}

// Job 16: a moon-shadow assassin with a crescent blade.
void moonAssassin(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.hair = rgb(0x1c2448);
  c.hairStyle = Hair::Hood;
  c.eyes = rgb(0xffe040);
  c.angry = true;
  c.blush = false;
  c.mouth = Mouth::Flat;
  c.outfit = rgb(0x263060);
  c.trim = rgb(0x8090d0);
  c.legs = rgb(0x1c2448);
  c.shoes = rgb(0x101428);
  c.arms = Arms::Out;
  chibi(px, c);
  px.box(rgb(0x1c2448), 20, 29, 24, 7);  // mask over the lower face
  px.box(rgb(0x384480), 20, 29, 24, 1);
  const QPointF r = rightHand(c), l = leftHand(c);
  px.crescent(rgb(0xe0e8ff), r.x() + 4, r.y() - 8, 9, 180);
  px.line(rgb(0x7a4a20), r.x(), r.y(), r.x() + 2, r.y() - 3, 2);
  sword(px, l, rgb(0xd0d8f0), rgb(0x303040), 10, -150);
}

// Job 17: a dragon knight: horned helm, dragon wings and a long lance.
void dragonKnight(Pix& px) {
  Chibi c;
  c.hy = 26;
  c.hair = rgb(0x204020);
  c.eyes = rgb(0xf0c020);
  c.angry = true;
  c.mouth = Mouth::Flat;
  c.outfit = rgb(0x2a8040);
  c.trim = rgb(0xe0c040);
  c.legs = rgb(0x206030);
  c.shoes = rgb(0x404040);
  c.sleeves = rgb(0x48a058);
  c.arms = Arms::RightUp;
  wings(px, 32, 34, rgb(0x307a38), 22, true);
  const QPointF h = rightHand(c);
  px.line(rgb(0xb0b8c8), h.x(), 60, h.x(), 4, 2);  // the lance
  px.poly(rgb(0xe0e8f8), {{h.x() - 3, 8}, {h.x(), -2}, {h.x() + 3, 8}});
  px.poly(rgb(0xe03030), {{h.x() + 1, 10}, {h.x() + 9, 13}, {h.x() + 1, 16}});
  chibi(px, c);
  helmet(px, c, rgb(0x3a9a48), QColor());
  px.poly(rgb(0xf0e0c0), {{21, 14}, {14, 2}, {24, 11}});
  px.poly(rgb(0xf0e0c0), {{43, 14}, {50, 2}, {40, 11}});
  for (int y = 40; y < 47; y += 3) px.box(rgb(0x1a6030), 25, y, 14, 1);  // scale mail
}

// Job 18: a mecha knight with a trolley gun for an arm.
void mechaKnight(Pix& px) {
  const QColor steel = rgb(0xa8b4c4), dark = rgb(0x58647a);
  px.box(dark, 20, 48, 8, 10);
  px.box(dark, 36, 48, 8, 10);
  px.box(steel, 18, 54, 12, 4);
  px.box(steel, 34, 54, 12, 4);
  px.slab(steel, 16, 28, 32, 22);
  px.box(rgb(0x3040a0), 24, 32, 16, 10);
  px.star(rgb(0xffe040), 32, 37, 4);
  px.line(rgb(0xff3040), 32, 0, 32, 8, 1);
  px.ball(rgb(0xff3040), 30, 0, 4, 4);
  px.slab(steel, 20, 6, 24, 20);
  px.box(rgb(0x202838), 22, 13, 20, 6);
  px.box(rgb(0xff3040), 24, 15, 16, 2);
  px.box(darker(steel, 130), 20, 22, 24, 2);
  // Gun arm on one side, a pincer on the other.
  px.box(dark, 46, 30, 6, 10);
  px.box(rgb(0x404850), 48, 36, 16, 6);
  px.box(rgb(0x8890a0), 48, 37, 16, 1);
  px.ball(steel, 44, 28, 8, 8);
  px.ball(steel, 12, 28, 8, 8);
  px.line(dark, 14, 34, 10, 44, 4);
  px.poly(steel, {{4, 44}, {10, 42}, {14, 48}, {10, 46}, {8, 52}});
  for (int x = 19; x < 46; x += 6) px.dot(rgb(0xe0e8f0), x, 47);
}

// Job 19: a shrine maiden of the moon, whose moonlight halves your life.
void moonMaiden(Pix& px) {
  Chibi c;
  c.hy = 24;
  c.hair = rgb(0x182040);
  c.hairStyle = Hair::Long;
  c.eyes = rgb(0xa02040);
  c.outfit = rgb(0xf8f8f8);
  c.trim = rgb(0xe02030);
  c.legs = rgb(0xd02030);
  c.shoes = rgb(0xf8f8f8);
  c.arms = Arms::RightUp;
  c.mouth = Mouth::Flat;
  chibi(px, c);
  // Red hakama over the legs.
  px.poly(rgb(0xd02030), {{23, 42}, {41, 42}, {44, 55}, {20, 55}});
  px.poly(rgb(0xa01020), {{32, 44}, {41, 42}, {44, 55}, {34, 55}});
  px.line(rgb(0xa01020), 27, 45, 26, 55);
  const QPointF h = rightHand(c);
  staff(px, h, rgb(0xd8c8a0), 8, 58);
  px.crescent(rgb(0xfff0a0), h.x(), 6, 7, 0);
  px.poly(kWhite,
          {{h.x() - 1, 14}, {h.x() - 6, 18}, {h.x() - 1, 20}, {h.x() - 5, 24}, {h.x(), 24}});  // paper streamers
  px.box(rgb(0xe02030), 22, 12, 20, 2);                                                        // a red ribbon
  px.poly(rgb(0xe02030), {{42, 12}, {48, 8}, {47, 15}});
}

// Job 20: an old star wizard: falling stars, fairy bursts and a magic wall.
void starWizard(Pix& px) {
  Chibi c;
  c.hy = 26;
  c.skin = rgb(0xf8d0b0);
  c.hairStyle = Hair::Bald;
  c.closedEyes = true;
  c.blush = false;
  c.mouth = Mouth::Flat;
  c.outfit = rgb(0x3048b0);
  c.trim = rgb(0xf0d040);
  c.robe = true;
  c.shoes = rgb(0x302010);
  c.arms = Arms::RightUp;
  chibi(px, c);
  px.poly(kWhite, {{22, 30}, {42, 30}, {38, 46}, {32, 52}, {26, 46}});  // the beard
  px.box(kWhite, 22, 24, 6, 3);
  px.box(kWhite, 36, 24, 6, 3);
  witchHat(px, c, rgb(0x2838a0), rgb(0xf0d040));
  px.star(rgb(0xffe040), 28, 7, 3);
  px.star(rgb(0xffe040), 37, 2, 2);
  const QPointF h = rightHand(c);
  staff(px, h, rgb(0x8a5a30), 10, 58);
  px.star(rgb(0xffe040), h.x(), 8, 7);
  px.star(rgb(0xfff8c0), h.x(), 8, 3);
  px.star(rgb(0xffd040), 6, 10, 3);
  px.line(rgb(0xffd040), 8, 8, 14, 2);
  px.star(rgb(0xffd040), 10, 30, 3);
  px.line(rgb(0xffd040), 12, 28, 18, 22);
}

// Job 21: the fairy king, a little crowned fairy of explosive power.
void fairy(Pix& px) {
  Chibi c;
  c.hy = 20;
  c.hair = rgb(0x60d070);
  c.hairStyle = Hair::Pony;
  c.eyes = rgb(0x2090a0);
  c.outfit = rgb(0x78d858);
  c.trim = rgb(0xfff080);
  c.skirt = true;
  c.legs = rgb(0xffd6ae);
  c.shoes = rgb(0x408030);
  c.arms = Arms::Out;
  c.mouth = Mouth::Open;
  for (int s = -1; s <= 1; s += 2) {
    px.ell(rgb(0xa0e8ff), 32 + s * 16 - 10, 14, 20, 16);
    px.ell(rgb(0xffb0e8), 32 + s * 12 - 7, 30, 14, 12);
    px.ell(lighter(rgb(0xa0e8ff), 150), 32 + s * 16 - 5, 17, 8, 6);
  }
  chibi(px, c);
  crown(px, c, rgb(0xf0c040), rgb(0xff60c0));
  px.sparkle(rgb(0xfff080), 8, 50, 2);
  px.sparkle(rgb(0xfff080), 56, 52, 2);
  px.sparkle(kWhite, 48, 6, 1);
  px.sparkle(kWhite, 14, 4, 1);
}

// Job 22: a wraith with a lantern: it heals its side and drinks your magic.
void wraith(Pix& px) {
  const QColor sheet = rgb(0xc8d4f0);
  px.poly(
      sheet,
      {{18, 20}, {46, 20}, {52, 52}, {47, 58}, {42, 52}, {37, 58}, {32, 52}, {27, 58}, {22, 52}, {17, 58}, {12, 52}});
  px.poly(darker(sheet, 125), {{40, 20}, {46, 20}, {52, 52}, {47, 58}, {42, 52}});
  px.ball(sheet, 16, 4, 32, 30);
  px.ell(rgb(0x182038), 21, 11, 22, 18);
  px.ell(rgb(0x60f0ff), 25, 17, 5, 5);
  px.ell(rgb(0x60f0ff), 34, 17, 5, 5);
  px.line(sheet, 46, 30, 54, 36, 4);
  px.line(rgb(0x605040), 55, 36, 55, 40);
  px.box(rgb(0x605040), 51, 40, 9, 2);
  px.ball(rgb(0x80e0ff), 51, 41, 9, 11);
  px.box(rgb(0x605040), 51, 51, 9, 2);
  px.ell(kWhite, 54, 44, 3, 4);
}

// Job 23: a sage who reads the stars through a brass telescope.
void starSage(Pix& px) {
  Chibi c;
  c.cx = 28;
  c.hy = 26;
  c.skin = rgb(0xf4d4b4);
  c.hair = rgb(0xd0d0d8);
  c.hairStyle = Hair::Long;
  c.eyes = rgb(0x304080);
  c.blush = false;
  c.mouth = Mouth::Flat;
  c.outfit = rgb(0x205848);
  c.trim = rgb(0xf0d040);
  c.robe = true;
  c.shoes = rgb(0x302010);
  c.arms = Arms::Front;
  chibi(px, c);
  px.arc(rgb(0x303030), c.cx - 8, c.hy - 1, 6, 6, 0, 360, 1);  // round glasses
  px.arc(rgb(0x303030), c.cx + 2, c.hy - 1, 6, 6, 0, 360, 1);
  for (auto [x, y] : {std::pair{22.0, 40.0}, {30.0, 46.0}, {24.0, 52.0}}) px.star(rgb(0xf0d040), x, y, 2);
  // The telescope, aimed at the sky.
  px.line(rgb(0xc89030), 30, 44, 56, 12, 5);
  px.line(rgb(0xf0c050), 30, 43, 56, 11, 1);
  px.box(rgb(0x806020), 53, 8, 7, 7);
  px.line(rgb(0x806020), 36, 46, 40, 58, 1);
  px.line(rgb(0x806020), 36, 46, 32, 58, 1);
  px.star(rgb(0xfff8c0), 60, 4, 3);
}

// Job 24: a master of slaps, palms the size of his head.
void slapMaster(Pix& px) {
  Chibi c;
  c.hy = 24;
  c.skin = rgb(0xe0a070);
  c.hair = rgb(0x202020);
  c.hairStyle = Hair::Spiky;
  c.eyes = rgb(0x202020);
  c.angry = true;
  c.mouth = Mouth::Grin;
  c.outfit = rgb(0xe8e8e8);
  c.trim = rgb(0x202020);
  c.legs = rgb(0xe8e8e8);
  c.shoes = rgb(0x402010);
  c.arms = Arms::Out;
  chibi(px, c);
  px.box(rgb(0xe02020), 19, 14, 26, 3);
  px.line(rgb(0xe02020), 19, 15, 12, 20, 2);
  // The palms.
  for (int s = -1; s <= 1; s += 2) {
    const double hx = 32 + s * 21;
    px.ball(c.skin, hx - 8, 24, 16, 18);
    for (int f = 0; f < 4; ++f) px.box(c.skin, hx - 7 + f * 4, 17 + (f == 0 || f == 3 ? 3 : 0), 3, 9);
    px.box(c.skin, hx + s * 7 - 1, 32, 4, 3);
    px.line(kWhite, hx + s * 10, 18, hx + s * 13, 14);
    px.line(kWhite, hx + s * 10, 44, hx + s * 13, 48);
  }
}

}  // namespace

// グーグー, who lives hanging from the moon: the toy shop's first figure.
void drawGuuguu(Pix& px) {
  const QColor body = rgb(0xb8a0e8), snout = rgb(0xe8d8ff);
  // The crescent it hangs from.
  px.ell(rgb(0xfff0a0), 30, 0, 28, 22);
  px.clearEll(36, -6, 26, 22);
  px.line(body, 30, 16, 34, 20, 3);
  px.line(body, 40, 14, 40, 20, 3);
  px.ball(body, 12, 18, 40, 30);
  px.ell(snout, 6, 30, 18, 12);
  px.ell(darker(snout, 125), 8, 34, 4, 3);
  px.ball(body, 38, 20, 12, 10);
  px.closedEye(kInk, 20, 28, 6);
  px.closedEye(kInk, 32, 28, 6);
  px.box(rgb(0xff90b0), 20, 34, 4, 2);
  px.box(rgb(0xff90b0), 34, 34, 4, 2);
  px.box(body, 18, 46, 6, 6);
  px.box(body, 38, 46, 6, 6);
  // A hummed note and a snore bubble.
  px.ell(rgb(0xfff080), 50, 46, 6, 5);
  px.box(rgb(0xfff080), 55, 36, 2, 12);
  px.box(rgb(0xfff080), 55, 36, 6, 2);
  px.ell(rgb(0xd0f0ff), 2, 12, 10, 10);
  px.ell(lighter(rgb(0xd0f0ff), 150), 4, 14, 3, 3);
}

namespace {

// Job 25: a dreaming bard in a nightcap, humming on a cloud.
void dreamBard(Pix& px) {
  Chibi c;
  c.hy = 22;
  c.hair = rgb(0xc090f0);
  c.hairStyle = Hair::Bob;
  c.closedEyes = true;
  c.mouth = Mouth::Open;
  c.outfit = rgb(0x9070d0);
  c.trim = rgb(0xfff0a0);
  c.legs = rgb(0x604890);
  c.shoes = rgb(0x403070);
  c.arms = Arms::Front;
  chibi(px, c);
  // The nightcap flops over to one side, a pompom at its end.
  px.poly(rgb(0x3050c0), {{19, 12}, {45, 12}, {40, 4}, {30, 0}, {52, 6}, {56, 16}, {50, 14}, {44, 6}});
  px.box(kWhite, 19, 11, 26, 3);
  px.ball(kWhite, 53, 14, 6, 6);
  px.star(rgb(0xfff080), 30, 6, 2);
  // The lute.
  px.ell(rgb(0xc07830), 24, 36, 14, 12);
  px.ell(rgb(0x603010), 29, 40, 4, 4);
  px.line(rgb(0x804820), 36, 38, 46, 30, 2);
  // A cloud to float on, and the hummed notes.
  for (int i = 0; i < 5; ++i) px.ell(rgb(0xf0f0ff), 10 + i * 9, 50 + (i % 2) * 2, 14, 10);
  for (auto [x, y] : {std::pair{6.0, 20.0}, {52.0, 30.0}}) {
    px.ell(rgb(0xfff080), x, y + 6, 5, 4);
    px.box(rgb(0xfff080), x + 4, y, 1, 8);
    px.box(rgb(0xfff080), x + 4, y, 4, 2);
  }
}

// Job 26: the flick hermit: an old master on a cloud, finger aglow with the
// secret flick, a magic wall shimmering before him.
void flickHermit(Pix& px) {
  Chibi c;
  c.hy = 22;
  c.skin = rgb(0xf4c8a0);
  c.hairStyle = Hair::Bald;
  c.closedEyes = true;
  c.blush = false;
  c.mouth = Mouth::Flat;
  c.outfit = rgb(0xe07820);
  c.trim = rgb(0xffe080);
  c.robe = true;
  c.shoes = rgb(0x603010);
  c.arms = Arms::RightUp;
  chibi(px, c);
  px.box(kWhite, 21, 16, 8, 2);  // long white eyebrows
  px.box(kWhite, 35, 16, 8, 2);
  px.poly(kWhite, {{17, 16}, {21, 16}, {15, 22}});
  px.poly(kWhite, {{47, 16}, {43, 16}, {49, 22}});
  px.poly(kWhite, {{24, 29}, {40, 29}, {36, 44}, {32, 50}, {28, 44}});  // the beard
  px.ell(rgb(0xffe8d0), 30, 2, 4, 4);                                   // a shine on the bald head
  const QPointF h = rightHand(c);
  px.box(c.skin, h.x() - 1, h.y() - 8, 2, 6);
  px.star(rgb(0xfff8a0), h.x(), h.y() - 11, 6, 0.35);
  px.star(kWhite, h.x(), h.y() - 11, 2, 0.5);
  px.ell(rgb(0xe0a040), 8, 36, 8, 10);  // his gourd
  px.ell(rgb(0xe0a040), 9, 32, 6, 6);
  for (int i = 0; i < 5; ++i) px.ell(rgb(0xf0f0ff), 8 + i * 10, 52 + (i % 2) * 2, 14, 10);
  for (int y = 24; y < 52; y += 4) px.box(rgb(0x80e0ff), 2, y, 2, 2);
}

// Job 27 and the fallback: what is left of a fallen warrior.
void remains(Pix& px) {
  px.line(rgb(0x8a5a30), 40, 58, 46, 18, 2);  // a broken spear
  px.poly(rgb(0xb0b8c8), {{44, 18}, {50, 8}, {48, 20}});
  px.line(rgb(0xd0d8e8), 22, 56, 30, 10, 3);  // the sword driven into the ground
  px.line(rgb(0xf0c040), 22, 16, 34, 20, 2);
  px.ball(rgb(0xf0c040), 30, 9, 4, 4);
  px.ball(rgb(0x8890a0), 6, 40, 22, 18);  // a dented helmet
  px.box(rgb(0x202838), 10, 48, 14, 3);
  px.box(rgb(0x5a6478), 6, 54, 22, 3);
  px.ell(rgb(0xf0ead8), 34, 52, 12, 5);  // bones
  px.ball(rgb(0xf0ead8), 32, 50, 5, 5);
  px.ball(rgb(0xf0ead8), 44, 50, 5, 5);
  px.poly(rgb(0xd02030), {{30, 20}, {44, 24}, {40, 32}, {34, 26}});  // a tattered pennant
  px.box(rgb(0x508030), 2, 58, 6, 2);
  px.box(rgb(0x508030), 52, 57, 8, 3);
}

// The will-o'-wisp: a blue flame with a face.
void wisp(Pix& px) {
  px.poly(rgb(0x3070ff), {{20, 38}, {26, 16}, {30, 24}, {34, 6}, {40, 22}, {46, 14}, {48, 38}});
  px.ell(rgb(0x3070ff), 16, 26, 36, 30);
  px.poly(rgb(0x70b8ff), {{24, 40}, {30, 22}, {34, 30}, {38, 16}, {42, 40}});
  px.ell(rgb(0x70b8ff), 20, 30, 28, 22);
  px.ell(rgb(0xe0f4ff), 26, 36, 16, 14);
  px.poly(rgb(0x70b8ff), {{44, 48}, {58, 58}, {50, 50}, {60, 50}, {48, 44}});
  px.eye(rgb(0x203080), 28, 38, 3, 5);
  px.eye(rgb(0x203080), 37, 38, 3, 5);
  px.box(rgb(0x203080), 31, 46, 5, 1);
}

// The mark of a beaten foe: a little grave with a star, and dizzy stars above.
void beaten(Pix& px) {
  px.ell(rgb(0x4a3420), 8, 50, 48, 10);
  px.poly(rgb(0x9098a8), {{16, 54}, {16, 24}, {20, 16}, {32, 12}, {44, 16}, {48, 24}, {48, 54}});
  px.poly(rgb(0x687080), {{38, 14}, {44, 16}, {48, 24}, {48, 54}, {40, 54}});
  px.star(rgb(0x505868), 30, 32, 9);
  px.star(rgb(0xffd840), 30, 31, 7);
  px.line(rgb(0xe03030), 6, 8, 58, 60, 4);
  px.line(rgb(0xe03030), 58, 8, 6, 60, 4);
  px.star(rgb(0xffe060), 10, 6, 4);
  px.star(rgb(0xffe060), 54, 4, 3);
}

}  // namespace

std::vector<Named> enemyPictures() {
  std::vector<Named> out = enemyPicturesA();
  auto add = [&](const std::string& file, const Backdrop& bd, const DrawFn& fn, std::uint32_t seed) {
    out.push_back({file, sprite(bd, fn, seed)});
  };
  auto job = [&](int j, const Backdrop& bd, const DrawFn& fn) {
    add("unit" + std::to_string(j) + ".bmp", bd, fn, 100 + j);
  };
  job(14, cave(0x806040, 0x403020), catKing);
  job(15, {rgb(0x90b8e0), rgb(0x5070a8), rgb(0x405880), 0, rgb(0xfff8d0)}, priestess);
  job(16, night(0x182848, 0x0c1020, 14, true), moonAssassin);
  job(17, cave(0x4a6048, 0x18281a), dragonKnight);
  job(18, cave(0x404858, 0x181c24), mechaKnight);
  job(19, night(0x201848, 0x080818, 20), moonMaiden);
  job(20, night(0x182040, 0x0c1028, 16), starWizard);
  job(21, {rgb(0x58a060), rgb(0x204828), QColor(), 0, rgb(0xe0ffc0)}, fairy);
  job(22, {rgb(0x283048), rgb(0x0c1018), QColor(), 8, rgb(0x4080c0)}, wraith);
  job(23, night(0x203060, 0x0c1028, 24), starSage);
  job(24, cave(0x905838, 0x402010), slapMaster);
  job(25, {rgb(0x302060), rgb(0x100828), QColor(), 18}, dreamBard);
  job(26, {rgb(0x70a0c8), rgb(0x385880), QColor(), 0, rgb(0xfff0c0)}, flickHermit);
  add("unit-1.bmp", cave(0x806858, 0x302418), remains, 200);
  add("ghost.bmp", {rgb(0x101830), rgb(0x040810), QColor(), 6, rgb(0x2050c0)}, wisp, 201);
  add("char-1.bmp", {rgb(0x202020), rgb(0x000000), QColor()}, beaten, 202);
  return out;
}

}  // namespace mk
