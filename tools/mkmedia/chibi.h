// The big-headed little people of the game: one builder, many costumes.
// Coordinates are in the 64-pixel sprite space; the head is centred at (cx, hy).
#pragma once

#include "pixelart.h"

namespace mk {

enum class Hair { Short, Spiky, Long, Bob, Pony, Twin, Bald, Hood };
enum class Arms { Down, RightUp, Out, BothUp, Front };
enum class Mouth { Smile, Open, Grin, Frown, Flat, Fang };

struct Chibi {
  double cx = 32, hy = 22;
  QColor skin = rgb(0xffd6ae);
  QColor hair = rgb(0x7a4420);
  Hair hairStyle = Hair::Short;
  QColor eyes = rgb(0x3050c0);
  bool closedEyes = false;
  bool angry = false;  // slanted brows
  bool blush = true;
  Mouth mouth = Mouth::Smile;
  QColor outfit = rgb(0x3070d0);
  QColor trim = rgb(0xf0f0f0);
  bool skirt = false;  // a flared skirt over the legs
  bool robe = false;   // a long robe to the feet
  QColor legs = rgb(0x404060);
  QColor shoes = rgb(0x603018);
  Arms arms = Arms::Down;
  QColor sleeves = QColor();  // defaults to the outfit
  QColor gloves = QColor();   // defaults to the skin
};

// Hair that hangs behind the body (long hair, twin tails, ponytail).
void chibiBack(Pix& px, const Chibi& c);
// Body, head, face and front hair. Call chibiBack first for long styles.
void chibiFront(Pix& px, const Chibi& c);
inline void chibi(Pix& px, const Chibi& c) {
  chibiBack(px, c);
  chibiFront(px, c);
}

// Where the hands end up for the chosen arm pose (viewer's left and right).
QPointF leftHand(const Chibi& c);
QPointF rightHand(const Chibi& c);

// Costume pieces that sit on the head.
void witchHat(Pix& px, const Chibi& c, QColor col, QColor band);
void crown(Pix& px, const Chibi& c, QColor gold, QColor gem);
void halo(Pix& px, const Chibi& c, QColor col);
void helmet(Pix& px, const Chibi& c, QColor metal, QColor plume);
void catEars(Pix& px, const Chibi& c, QColor col, QColor inner);
void hoodUp(Pix& px, const Chibi& c, QColor col);

// Props.
void sword(Pix& px, QPointF hand, QColor blade, QColor hilt, double len = 22, double angleDeg = -60);
void staff(Pix& px, QPointF hand, QColor wood, double top = 6, double bottom = 58);
void wings(Pix& px, double cx, double y, QColor feather, double span = 20, bool bat = false);
void cape(Pix& px, const Chibi& c, QColor col);

}  // namespace mk
