// The 27 kinds of ordinary enemy, one per job, plus the remains of a warrior,
// the will-o'-wisp summoned by fallen-angel water and the mark of a beaten foe.
// Each one shows at a glance what it does in battle.
#include "chibi.h"
#include "sprite.h"

namespace mk {

namespace {

const QColor kWhite(255, 255, 255);

Backdrop cave(unsigned top, unsigned bottom) { return {rgb(top), rgb(bottom), darker(rgb(bottom), 150)}; }

// Job 0: a flick kid, cap on backwards and a plaster on his nose.
void flickKid(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.hair = rgb(0x8a4a20);
  c.hairStyle = Hair::Spiky;
  c.eyes = rgb(0x303030);
  c.mouth = Mouth::Grin;
  c.outfit = rgb(0xf0c830);
  c.trim = rgb(0xe04020);
  c.legs = rgb(0x3058c0);
  c.shoes = rgb(0xe04020);
  c.arms = Arms::RightUp;
  chibi(px, c);
  // Cap worn back to front, its peak sticking out behind.
  px.ell(rgb(0xe03030), 19, 9, 26, 12);
  px.box(rgb(0xe03030), 19, 15, 26, 3);
  px.poly(rgb(0xb02020), {{20, 16}, {8, 19}, {10, 21}, {22, 19}});
  px.box(kWhite, 29, 28, 6, 3);  // the plaster
  px.dot(rgb(0xd0a080), 31, 29);
  px.dot(rgb(0xd0a080), 33, 29);
  const QPointF h = rightHand(c);
  px.box(c.skin, h.x() - 1, h.y() - 7, 2, 5);  // finger cocked for a flick
  px.sparkle(rgb(0xfff080), int(h.x() + 5), int(h.y() - 9), 2);
  px.line(rgb(0xfff080), h.x() + 4, h.y() - 2, h.x() + 8, h.y() - 1);
}

// Job 1: a monkey whose flick comes back stronger.
void monkey(Pix& px) {
  const QColor fur = rgb(0x9a5a28), face = rgb(0xf0c890);
  px.arc(fur, 2, 30, 20, 22, 90, 220, 3);  // curly tail
  px.ball(fur, 20, 34, 24, 20);
  px.ell(face, 25, 40, 14, 12);
  px.box(fur, 22, 52, 6, 5);
  px.box(fur, 36, 52, 6, 5);
  px.ball(fur, 11, 12, 10, 10);
  px.ball(fur, 43, 12, 10, 10);
  px.ell(rgb(0xd09070), 13, 15, 5, 5);
  px.ell(rgb(0xd09070), 46, 15, 5, 5);
  px.ball(fur, 16, 6, 32, 28);
  px.ell(face, 20, 14, 24, 18);
  px.eye(kInk, 25, 18, 3, 5);
  px.eye(kInk, 36, 18, 3, 5);
  px.ell(rgb(0xc89060), 27, 25, 10, 6);
  px.box(rgb(0x703020), 29, 28, 6, 1);
  px.line(fur, 42, 38, 54, 30, 4);
  px.ball(face, 51, 26, 7, 7);
  px.box(face, 56, 20, 2, 7);
  px.line(rgb(0xfff080), 59, 14, 62, 11);
  px.line(rgb(0xfff080), 60, 18, 63, 18);
  px.line(fur, 22, 40, 16, 48, 4);
}

// Job 2: a hot-tempered bull calf that flies into a fury.
void bull(Pix& px) {
  const QColor hide = rgb(0xb04828);
  px.box(darker(hide, 130), 18, 48, 5, 9);
  px.box(darker(hide, 130), 44, 48, 5, 9);
  px.ball(hide, 16, 28, 40, 24);
  px.box(hide, 23, 48, 5, 9);
  px.box(hide, 49, 46, 5, 9);
  px.box(kInk, 22, 55, 7, 2);
  px.box(kInk, 48, 54, 7, 2);
  px.line(hide, 55, 34, 61, 44, 2);
  px.ball(hide, 4, 18, 26, 24);
  px.ell(rgb(0xf0a090), 2, 32, 18, 10);
  px.box(rgb(0x602020), 6, 35, 2, 3);
  px.box(rgb(0x602020), 13, 35, 2, 3);
  px.poly(rgb(0xf8f0d8), {{8, 20}, {2, 8}, {6, 6}, {12, 18}});
  px.poly(rgb(0xf8f0d8), {{22, 18}, {30, 6}, {33, 9}, {26, 20}});
  px.eye(rgb(0xff2020), 9, 24, 3, 4);
  px.eye(rgb(0xff2020), 19, 24, 3, 4);
  px.line(kInk, 7, 22, 12, 24, 1);
  px.line(kInk, 22, 22, 17, 24, 1);
  // Snorting steam and an anger mark.
  px.ball(kWhite, 0, 44, 6, 5);
  px.ball(kWhite, 5, 46, 5, 4);
  px.box(rgb(0xff3030), 38, 14, 8, 2);
  px.box(rgb(0xff3030), 41, 11, 2, 8);
}

// Job 3: a rabbit swordsman with a star-tipped blade that cuts spirits.
void rabbitSword(Pix& px) {
  Chibi c;
  c.hy = 26;
  c.skin = rgb(0xfafafa);
  c.hairStyle = Hair::Bald;
  c.eyes = rgb(0xe02040);
  c.outfit = rgb(0x3840a0);
  c.trim = rgb(0xe0c040);
  c.legs = rgb(0x282860);
  c.shoes = rgb(0x282860);
  c.arms = Arms::RightUp;
  c.mouth = Mouth::Flat;
  c.angry = true;
  px.ell(c.skin, 21, 0, 8, 20);
  px.ell(c.skin, 35, 0, 8, 20);
  px.ell(rgb(0xffb0c0), 23, 3, 4, 14);
  px.ell(rgb(0xffb0c0), 37, 3, 4, 14);
  chibi(px, c);
  px.box(rgb(0xd02030), 19, 20, 26, 3);  // headband
  px.line(rgb(0xd02030), 45, 21, 52, 26, 2);
  const QPointF h = rightHand(c);
  sword(px, h, rgb(0xc8d8f0), rgb(0x8a5020), 20, -100);
  px.star(rgb(0xffe040), h.x() - 3, h.y() - 21, 5);
}

// Job 4: a mole in a mine trolley that fires its trolley gun.
void trolleyGun(Pix& px) {
  px.line(rgb(0x806040), 0, 60, 64, 60, 2);
  px.ball(rgb(0x8a5a34), 22, 8, 22, 20);
  px.ell(rgb(0xf0b0a0), 29, 20, 8, 5);
  px.box(rgb(0x505860), 22, 14, 22, 4);
  px.ell(rgb(0x90e0ff), 25, 13, 7, 6);
  px.ell(rgb(0x90e0ff), 34, 13, 7, 6);
  px.dot(kWhite, 27, 14);
  px.dot(kWhite, 36, 14);
  px.poly(rgb(0x707880), {{10, 28}, {56, 28}, {52, 50}, {14, 50}});
  px.box(rgb(0x9aa4b0), 10, 28, 46, 4);
  px.box(rgb(0x50585e), 40, 32, 12, 18);
  for (int x = 16; x < 52; x += 8) px.dot(rgb(0xd0d8e0), x, 41);
  // The gun barrel and its muzzle flash.
  px.box(rgb(0x404850), 0, 34, 14, 7);
  px.box(rgb(0x8890a0), 0, 35, 14, 2);
  px.star(rgb(0xffd040), 3, 37, 7, 0.4);
  px.star(rgb(0xfff8c0), 3, 37, 3, 0.5);
  px.ball(rgb(0x303030), 14, 46, 12, 12);
  px.ball(rgb(0x303030), 40, 46, 12, 12);
  px.ell(rgb(0xa0a0a0), 18, 50, 4, 4);
  px.ell(rgb(0xa0a0a0), 44, 50, 4, 4);
}

// Job 5: an apprentice magician: a healing drop on her wand, a book of
// first spells, and the cat she sends to make you sleep.
void apprentice(Pix& px) {
  Chibi c;
  c.hy = 24;
  c.hair = rgb(0xf08cb0);
  c.hairStyle = Hair::Bob;
  c.eyes = rgb(0x208060);
  c.outfit = rgb(0x70a8f0);
  c.trim = rgb(0xffffff);
  c.robe = true;
  c.shoes = rgb(0x3050a0);
  c.arms = Arms::RightUp;
  chibi(px, c);
  // A floppy apprentice's beret with a tassel.
  px.ell(rgb(0x6040b0), 16, 6, 32, 12);
  px.box(rgb(0x6040b0), 19, 12, 26, 3);
  px.line(rgb(0xffd040), 44, 10, 48, 18);
  px.ball(rgb(0xffd040), 46, 17, 4, 4);
  const QPointF h = rightHand(c);
  px.line(rgb(0x8a5a30), h.x(), h.y(), h.x() + 2, h.y() - 10, 1);
  px.ell(rgb(0x60d0ff), h.x() - 1, h.y() - 17, 7, 8);
  px.poly(rgb(0x60d0ff), {{h.x() - 1, h.y() - 13}, {h.x() + 6, h.y() - 13}, {h.x() + 2.5, h.y() - 21}});
  px.dot(kWhite, int(h.x() + 1), int(h.y() - 14));
  const QPointF l = leftHand(c);
  px.box(rgb(0xa03030), l.x() - 6, l.y() - 4, 10, 8);  // the spell book
  px.box(rgb(0xfff8e0), l.x() - 5, l.y() - 3, 8, 5);
  px.box(rgb(0xa03030), l.x() - 1, l.y() - 3, 1, 5);
  // Her sleepy cat.
  px.ball(rgb(0xe8e8e8), 44, 48, 16, 10);
  px.ball(rgb(0xe8e8e8), 52, 42, 10, 9);
  px.poly(rgb(0xe8e8e8), {{53, 44}, {53, 39}, {56, 43}});
  px.poly(rgb(0xe8e8e8), {{61, 44}, {61, 39}, {58, 43}});
  px.closedEye(kInk, 54, 46, 2);
  px.closedEye(kInk, 58, 46, 2);
  blockText(px, rgb(0xc0d0ff), 56, 30, 1, "Z");
}

// Job 6: a caped cat who brews poison for its summons.
void poisonCat(Pix& px) {
  const QColor fur = rgb(0x8a5ac8);
  px.arc(fur, 38, 30, 22, 26, 270, 200, 3);
  px.poly(rgb(0x302050), {{20, 32}, {44, 32}, {50, 56}, {14, 56}});
  px.ball(fur, 22, 34, 20, 20);
  px.box(fur, 24, 52, 6, 4);
  px.box(fur, 34, 52, 6, 4);
  px.poly(fur, {{14, 20}, {14, 2}, {26, 12}});
  px.poly(fur, {{50, 20}, {50, 2}, {38, 12}});
  px.poly(rgb(0xf0a0d0), {{17, 14}, {17, 6}, {23, 11}});
  px.poly(rgb(0xf0a0d0), {{47, 14}, {47, 6}, {41, 11}});
  px.ball(fur, 12, 8, 40, 30);
  px.ell(lighter(fur, 150), 22, 24, 20, 12);
  px.ell(rgb(0xf0e030), 19, 16, 8, 9);
  px.ell(rgb(0xf0e030), 37, 16, 8, 9);
  px.box(kInk, 22, 16, 2, 9);
  px.box(kInk, 40, 16, 2, 9);
  px.poly(rgb(0xff80a0), {{30, 27}, {34, 27}, {32, 29}});
  px.line(kInk, 12, 27, 4, 25);
  px.line(kInk, 12, 30, 4, 31);
  px.line(kInk, 52, 27, 60, 25);
  px.line(kInk, 52, 30, 60, 31);
  // A bubbling flask of poison held out.
  px.line(fur, 24, 40, 12, 44, 4);
  px.box(rgb(0xd0e8f0), 7, 34, 4, 5);
  px.ell(rgb(0x60e040), 3, 38, 12, 14);
  px.ell(lighter(rgb(0x60e040), 160), 5, 40, 3, 3);
  px.ball(rgb(0x80ff60), 6, 26, 5, 5);
  px.ball(rgb(0x80ff60), 11, 21, 3, 3);
}

// Job 7: a vampire bat that sucks magic points and spirits away.
void vampireBat(Pix& px) {
  const QColor body = rgb(0x503070);
  wings(px, 32, 24, rgb(0x302048), 26, true);
  px.poly(body, {{20, 16}, {22, 4}, {28, 14}});
  px.poly(body, {{44, 16}, {42, 4}, {36, 14}});
  px.ball(body, 18, 12, 28, 30);
  px.ell(lighter(body, 140), 24, 28, 16, 12);
  px.ell(rgb(0xff2030), 22, 20, 7, 6);
  px.ell(rgb(0xff2030), 35, 20, 7, 6);
  px.dot(rgb(0xfff0a0), 24, 21);
  px.dot(rgb(0xfff0a0), 37, 21);
  px.box(kInk, 27, 30, 10, 2);
  px.poly(kWhite, {{28, 32}, {30, 32}, {29, 36}});
  px.poly(kWhite, {{34, 32}, {36, 32}, {35, 36}});
  px.box(body, 26, 42, 3, 5);
  px.box(body, 35, 42, 3, 5);
  // Blue magic being drawn up into it.
  for (int i = 0; i < 4; ++i) px.sparkle(rgb(0x70b0ff), 10 + i * 14, 58 - (i % 2) * 6, 1 + (i % 2));
}

// Job 8: a travelling warrior monk: head wrapped in white, a glaive in hand.
void warriorMonk(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.hairStyle = Hair::Bald;
  c.eyes = rgb(0x302010);
  c.angry = true;
  c.mouth = Mouth::Flat;
  c.outfit = rgb(0x484858);
  c.trim = rgb(0xf0f0f0);
  c.robe = true;
  c.shoes = rgb(0xc8a060);
  c.arms = Arms::RightUp;
  const QPointF h = rightHand(c);
  // The glaive: a long shaft with a curved blade.
  px.line(rgb(0x7a4a20), h.x() - 12, 60, h.x() + 2, 6, 2);
  px.poly(rgb(0xd8e0f0), {{h.x() + 2, 7}, {h.x() + 1, -1}, {h.x() + 8, 2}, {h.x() + 6, 10}});
  px.box(rgb(0xe03030), h.x() - 1, 10, 4, 2);
  chibi(px, c);
  hoodUp(px, c, rgb(0xf4f4f4));
  px.box(rgb(0xf4f4f4), 19, 13, 26, 4);
  // A string of prayer beads on the chest.
  for (int i = 0; i < 7; ++i) px.ball(rgb(0x8a4a20), 23 + i * 3, 36 + (i < 4 ? i : 6 - i), 3, 3);
}

// Job 9: a fallen angel whose dark water revives the dead and calls up ghosts.
void fallenAngel(Pix& px) {
  Chibi c;
  c.hy = 24;
  c.hair = rgb(0xc8c8e0);
  c.hairStyle = Hair::Long;
  c.eyes = rgb(0xa02060);
  c.outfit = rgb(0x302040);
  c.trim = rgb(0x8050a0);
  c.skirt = true;
  c.legs = rgb(0x201828);
  c.shoes = rgb(0x201828);
  c.arms = Arms::Front;
  c.mouth = Mouth::Flat;
  wings(px, 32, 30, rgb(0x605070), 24);
  chibi(px, c);
  px.arc(rgb(0x9090a0), 22, 2, 20, 6, 200, 230, 2);  // the broken halo
  px.ell(rgb(0x6020a0), 28, 40, 8, 9);
  px.box(rgb(0xd0d0e0), 30, 37, 4, 3);
  px.dot(rgb(0xd080ff), 30, 42);
}

// Job 10: a skeleton grave keeper with a skull staff, by a tombstone.
void graveKeeper(Pix& px) {
  px.poly(rgb(0x8890a0), {{0, 58}, {0, 34}, {6, 30}, {12, 34}, {12, 58}});
  px.box(rgb(0x606878), 3, 38, 7, 1);
  px.box(rgb(0x606878), 6, 35, 1, 9);
  const QColor robe = rgb(0x502878);
  px.poly(robe, {{18, 30}, {46, 30}, {52, 58}, {12, 58}});
  px.poly(darker(robe, 140), {{38, 30}, {46, 30}, {52, 58}, {42, 58}});
  px.box(rgb(0xc0a040), 12, 56, 40, 2);
  px.ell(robe, 14, 4, 36, 34);
  px.ell(rgb(0xf0ead8), 20, 12, 24, 22);
  px.ell(kInk, 23, 18, 8, 8);
  px.ell(kInk, 33, 18, 8, 8);
  px.dot(rgb(0x60ff60), 26, 21);
  px.dot(rgb(0x60ff60), 36, 21);
  px.poly(kInk, {{31, 27}, {33, 27}, {32, 29}});
  for (int x = 25; x < 40; x += 3) px.box(kInk, x, 31, 1, 3);
  px.poly(robe, {{14, 20}, {22, 8}, {32, 4}, {42, 8}, {50, 20}, {44, 14}, {32, 10}, {20, 14}});
  // Staff crowned with a skull and a green flame.
  staff(px, {54, 0}, rgb(0x806040), 16, 60);
  px.ball(rgb(0xf0ead8), 49, 10, 11, 10);
  px.dot(kInk, 52, 14);
  px.dot(kInk, 56, 14);
  px.poly(rgb(0x60ff60), {{50, 10}, {54, 0}, {55, 5}, {58, 1}, {59, 10}});
  px.ball(rgb(0xf0ead8), 44, 36, 6, 6);
}

// Job 11: a witch who casts sleep, seals and confusion through her cats.
void witch(Pix& px) {
  Chibi c;
  c.hy = 28;
  c.hair = rgb(0xf08030);
  c.hairStyle = Hair::Twin;
  c.eyes = rgb(0x30a040);
  c.outfit = rgb(0x2c7040);
  c.trim = rgb(0xf0d060);
  c.skirt = true;
  c.legs = rgb(0x303030);
  c.shoes = rgb(0x702010);
  c.arms = Arms::RightUp;
  c.mouth = Mouth::Grin;
  chibi(px, c);
  witchHat(px, c, rgb(0x204830), rgb(0xa040c0));
  const QPointF h = rightHand(c);
  px.line(rgb(0x603010), h.x(), h.y(), h.x() + 6, h.y() - 12, 2);
  px.star(rgb(0xffe040), h.x() + 6, h.y() - 14, 5);
  px.ell(rgb(0x202020), 46, 50, 14, 8);
  px.ball(rgb(0x202020), 50, 42, 10, 9);
  px.poly(rgb(0x202020), {{51, 44}, {51, 38}, {54, 42}});
  px.poly(rgb(0x202020), {{59, 44}, {59, 38}, {56, 42}});
  px.dot(rgb(0xf0e030), 53, 46);
  px.dot(rgb(0xf0e030), 57, 46);
}

// Job 12: a speaker of the dragon tongue, hooded like a dragon,
// whose words take the shape of a dark dragon.
void dragonTongue(Pix& px) {
  Chibi c;
  c.cx = 26;
  c.hy = 26;
  c.hair = rgb(0x402060);
  c.hairStyle = Hair::Hood;
  c.eyes = rgb(0xffc020);
  c.blush = false;
  c.mouth = Mouth::Open;
  c.outfit = rgb(0x402060);
  c.trim = rgb(0xc0a040);
  c.robe = true;
  c.shoes = rgb(0x201030);
  c.arms = Arms::Out;
  chibiBack(px, c);
  chibiFront(px, c);
  hoodUp(px, c, rgb(0x5a3090));
  px.poly(rgb(0xf0e0c0), {{16, 14}, {10, 4}, {19, 10}});  // horns on the hood
  px.poly(rgb(0xf0e0c0), {{36, 14}, {42, 4}, {33, 10}});
  px.box(rgb(0xffc020), 21, 12, 2, 2);
  px.box(rgb(0xffc020), 29, 12, 2, 2);
  // The spoken dragon: a purple head with open jaws.
  px.poly(rgb(0x8040d0), {{44, 40}, {50, 30}, {60, 28}, {64, 32}, {56, 36}, {64, 40}, {56, 44}, {48, 46}});
  px.poly(rgb(0xd0a0ff), {{50, 32}, {54, 26}, {56, 30}});
  px.dot(rgb(0xffe040), 56, 31);
  px.line(rgb(0xd0a0ff), 40, 42, 46, 42);
  for (auto [x, y] : {std::pair{46, 14}, {54, 18}, {40, 22}}) {
    px.box(rgb(0xc0a0ff), x, y, 3, 1);
    px.box(rgb(0xc0a0ff), x + 1, y - 1, 1, 3);
  }
}

// Job 13: a star healer: a living star that heals everyone and, now and
// then, simply forgets to do anything.
void starHealer(Pix& px) {
  px.star(rgb(0xc08000), 32, 30, 27, 0.5);
  px.star(rgb(0xffd838), 31, 29, 25, 0.5);
  px.star(rgb(0xfff4a0), 26, 24, 9, 0.5);
  px.eye(kInk, 25, 26, 4, 6);
  px.eye(kInk, 35, 26, 4, 6);
  px.box(rgb(0xff8080), 20, 34, 4, 2);
  px.box(rgb(0xff8080), 40, 34, 4, 2);
  px.box(rgb(0xa03020), 29, 36, 6, 1);
  px.dot(rgb(0xa03020), 28, 35);
  px.dot(rgb(0xa03020), 35, 35);
  // Healing: a drop, a cross and a heart drifting up.
  px.ell(rgb(0x60d0ff), 4, 46, 8, 9);
  px.poly(rgb(0x60d0ff), {{4, 50}, {12, 50}, {8, 41}});
  px.box(rgb(0x60ff90), 53, 44, 8, 3);
  px.box(rgb(0x60ff90), 55.5, 41.5, 3, 8);
  px.heart(rgb(0xff70a0), 50, 8, 3);
  px.sparkle(kWhite, 10, 8, 2);
}

}  // namespace

std::vector<Named> enemyPicturesA() {
  std::vector<Named> out;
  auto add = [&](int job, const Backdrop& bd, const DrawFn& fn) {
    out.push_back({"unit" + std::to_string(job) + ".bmp", sprite(bd, fn, 100 + job)});
  };
  add(0, cave(0x3a5a30, 0x1a2a18), flickKid);
  add(1, cave(0x506a30, 0x283818), monkey);
  add(2, cave(0x704830, 0x302010), bull);
  add(3, cave(0x284068, 0x101830), rabbitSword);
  add(4, cave(0x5a4a3a, 0x2a2018), trolleyGun);
  add(5, cave(0x6888a8, 0x304860), apprentice);
  add(6, cave(0x3a2a4a, 0x181020), poisonCat);
  add(7, {rgb(0x504078), rgb(0x6a3050), QColor(), 10, QColor(), rgb(0xf0e0a0)}, vampireBat);
  add(8, cave(0x5878a0, 0x283850), warriorMonk);
  add(9, {rgb(0x402040), rgb(0x180818), rgb(0x100410), 0, rgb(0x8040a0)}, fallenAngel);
  add(10, {rgb(0x203020), rgb(0x081008), rgb(0x040804), 0, rgb(0x40a040)}, graveKeeper);
  add(11, cave(0x503060, 0x201028), witch);
  add(12, {rgb(0x402848), rgb(0x180c20), rgb(0x0c0610), 6, rgb(0x8040c0)}, dragonTongue);
  add(13, {rgb(0x283070), rgb(0x101838), QColor(), 20, rgb(0xffe080)}, starHealer);
  return out;
}

}  // namespace mk
