/*
 * Paints the figures as flat shapes on a Pix, working from back to front so that later shapes
 * cover earlier ones. Nearly all positions are offsets from the head centre (cx, hy), with y
 * growing downwards. The back hair goes down first, then the legs, torso, arms, head and face. The
 * hand positions are shared by the arms and by props held in them, so both follow the chosen pose.
 * Headgear and the cape take only the head centre from the Chibi, and nothing is remembered
 * between calls.
 */
#include "chibi.h"

#include <cmath>

namespace mk {

namespace {

// An invalid QColor means "not set" and falls back to the outfit. Black is a valid colour, so
// black sleeves stay black.
QColor sleeveOf(const Chibi& c) { return c.sleeves.isValid() ? c.sleeves : c.outfit; }
QColor gloveOf(const Chibi& c) { return c.gloves.isValid() ? c.gloves : c.skin; }

// The hand is painted after the sleeve to cover its end. Subtracting 2.5, half of the ball's size
// of 5, centres it on the hand point.
void arm(Pix& px, const Chibi& c, QPointF shoulder, QPointF hand) {
  px.line(sleeveOf(c), shoulder.x(), shoulder.y(), hand.x(), hand.y(), 4);
  px.ball(gloveOf(c), hand.x() - 2.5, hand.y() - 2.5, 5, 5);
}

}  // namespace

QPointF leftHand(const Chibi& c) {
  switch (c.arms) {
    case Arms::Out: return {c.cx - 16, c.hy + 16};
    case Arms::BothUp: return {c.cx - 16, c.hy + 3};
    case Arms::Front: return {c.cx - 4, c.hy + 19};
    // Down and RightUp both end here, since RightUp lifts only the other arm.
    default: return {c.cx - 12, c.hy + 21};
  }
}

QPointF rightHand(const Chibi& c) {
  switch (c.arms) {
    case Arms::Out: return {c.cx + 16, c.hy + 16};
    case Arms::RightUp:
    case Arms::BothUp: return {c.cx + 16, c.hy + 3};
    case Arms::Front: return {c.cx + 4, c.hy + 19};
    default: return {c.cx + 12, c.hy + 21};
  }
}

// Short, Spiky, Bob and Bald draw nothing here. What shows in the end is only what the body and
// head leave uncovered.
void chibiBack(Pix& px, const Chibi& c) {
  const double x = c.cx, y = c.hy;
  switch (c.hairStyle) {
    case Hair::Long:
      px.ell(c.hair, x - 15, y - 13, 30, 28);
      // The ends hang to y + 24 but the middle stops at y + 21. The narrower torso later hides the
      // centre, leaving a lock on each side.
      px.poly(c.hair, {{x - 15, y + 2}, {x + 15, y + 2}, {x + 14, y + 24}, {x, y + 21}, {x - 14, y + 24}});
      break;
    case Hair::Twin:
      px.ell(c.hair, x - 22, y - 6, 9, 24);
      // Mirroring a box means negating its far edge: the left tail spans -22 to -13, so the right
      // one starts at +13.
      px.ell(c.hair, x + 13, y - 6, 9, 24);
      px.ell(darker(c.hair, 130), x - 20, y + 6, 5, 10);
      px.ell(darker(c.hair, 130), x + 15, y + 6, 5, 10);
      break;
    case Hair::Pony:
      px.ell(c.hair, x + 6, y - 12, 13, 26);
      px.ell(darker(c.hair, 130), x + 11, y + 2, 6, 10);
      break;
    case Hair::Hood:
      // This is 3 pixels wider on each side than the 26-pixel head cap painted later, which leaves
      // a rim of hood around it.
      px.ell(c.hair, x - 16, y - 15, 32, 30);
      px.poly(c.hair, {{x - 14, y + 6}, {x + 14, y + 6}, {x + 12, y + 16}, {x - 12, y + 16}});
      break;
    default: break;
  }
}

// The order of the blocks matters: each part overlaps the one before it. Running chibiBack after
// this would paint hair over the finished figure.
void chibiFront(Pix& px, const Chibi& c) {
  const double x = c.cx, y = c.hy;
  const QColor shadowOutfit = darker(c.outfit, 140);

  // Legs and feet first, so the torso's hem covers their tops.
  if (c.robe) {
    // The robe's hem ends at y + 32, so only the lower part of the shoes peeps out and the legs
    // need no drawing.
    px.box(c.shoes, x - 7, y + 31, 5, 3);
    px.box(c.shoes, x + 2, y + 31, 5, 3);
  } else {
    px.box(c.legs, x - 6, y + 23, 4, 7);
    px.box(c.legs, x + 2, y + 23, 4, 7);
    px.box(c.shoes, x - 7, y + 29, 6, 3);
    px.box(c.shoes, x + 1, y + 29, 6, 3);
  }

  // Torso, skirt or robe.
  if (c.robe) {
    px.poly(c.outfit, {{x - 7, y + 11}, {x + 7, y + 11}, {x + 12, y + 32}, {x - 12, y + 32}});
    // The shaded strip shares the robe's right edge. If that edge moves, both polygons must change
    // together or the shadow will spill out or fall short.
    px.poly(shadowOutfit, {{x + 3, y + 11}, {x + 7, y + 11}, {x + 12, y + 32}, {x + 6, y + 32}});
    px.box(c.trim, x - 12, y + 30, 24, 2);
    px.box(c.trim, x - 1, y + 12, 2, 18);
  } else {
    px.poly(c.outfit, {{x - 7, y + 11}, {x + 7, y + 11}, {x + 9, y + 24}, {x - 9, y + 24}});
    px.poly(shadowOutfit, {{x + 3, y + 11}, {x + 7, y + 11}, {x + 9, y + 24}, {x + 5, y + 24}});
    px.box(c.trim, x - 9, y + 21, 18, 2);
    // The skirt flag counts only without a robe. The skirt starts above the belt and covers it, so
    // it brings its own trim at the hem.
    if (c.skirt) {
      px.poly(c.outfit, {{x - 8, y + 19}, {x + 8, y + 19}, {x + 12, y + 27}, {x - 12, y + 27}});
      px.poly(shadowOutfit, {{x + 3, y + 19}, {x + 8, y + 19}, {x + 12, y + 27}, {x + 6, y + 27}});
      px.box(c.trim, x - 12, y + 26, 24, 1);
    }
  }
  px.box(c.trim, x - 3, y + 11, 6, 2);

  // Arms.
  arm(px, c, {x - 6, y + 13}, leftHand(c));
  arm(px, c, {x + 6, y + 13}, rightHand(c));

  // Head: hair cap, then the face over its lower part.
  const bool bald = c.hairStyle == Hair::Bald;
  px.ell(bald ? c.skin : c.hair, x - 13, y - 13, 26, 25);
  if (!bald) px.ell(lighter(c.hair, 140), x - 8, y - 11, 8, 4);
  // The face is 4 pixels narrower than the cap and starts 6 lower, but both end at y + 12. Hair
  // therefore shows above and at the sides, not under the chin.
  px.ell(c.skin, x - 11, y - 7, 22, 19);
  px.box(darker(c.skin, 115), x + 6, y + 4, 3, 4);

  // The fringe must follow the face, which would hide it, and precede the eyes and brows, which
  // must stay visible on top of it.
  switch (c.hairStyle) {
    case Hair::Short:
    case Hair::Pony:
      px.box(c.hair, x - 11, y - 8, 22, 3);
      px.poly(c.hair, {{x - 11, y - 6}, {x - 5, y - 6}, {x - 10, y}});
      px.poly(c.hair, {{x - 6, y - 6}, {x + 2, y - 6}, {x - 3, y - 1}});
      px.poly(c.hair, {{x + 1, y - 6}, {x + 11, y - 6}, {x + 9, y + 1}});
      break;
    case Hair::Spiky:
      // The tallest spikes reach y - 20, well above the cap's top at y - 13. With hy = 25 they end
      // at row 5.
      px.poly(c.hair, {{x - 13, y - 6},
                       {x - 17, y - 14},
                       {x - 7, y - 12},
                       {x - 6, y - 20},
                       {x, y - 13},
                       {x + 5, y - 20},
                       {x + 7, y - 12},
                       {x + 17, y - 14},
                       {x + 13, y - 6}});
      px.box(c.hair, x - 11, y - 8, 22, 3);
      px.poly(c.hair, {{x - 11, y - 6}, {x - 4, y - 6}, {x - 9, y + 1}});
      px.poly(c.hair, {{x - 4, y - 6}, {x + 4, y - 6}, {x, y}});
      px.poly(c.hair, {{x + 4, y - 6}, {x + 11, y - 6}, {x + 9, y + 1}});
      break;
    case Hair::Long:
    case Hair::Twin:
    case Hair::Bob:
      px.box(c.hair, x - 11, y - 8, 22, 5);
      px.poly(c.hair, {{x - 11, y - 4}, {x - 6, y - 4}, {x - 9, y}});
      px.poly(c.hair, {{x + 6, y - 4}, {x + 11, y - 4}, {x + 9, y}});
      // The side locks start at y - 4, so a bob ends at y + 9 and the longer styles at y + 12.
      px.box(c.hair, x - 13, y - 4, 4, c.hairStyle == Hair::Bob ? 13 : 16);
      px.box(c.hair, x + 9, y - 4, 4, c.hairStyle == Hair::Bob ? 13 : 16);
      break;
    case Hair::Hood:
      px.box(c.hair, x - 11, y - 8, 22, 3);
      px.box(c.hair, x - 13, y - 6, 3, 16);
      px.box(c.hair, x + 10, y - 6, 3, 16);
      break;
    case Hair::Bald: break;
  }

  // Face.
  if (c.closedEyes) {
    px.closedEye(kInk, x - 8, y + 2, 5);
    px.closedEye(kInk, x + 3, y + 2, 5);
  } else {
    px.eye(c.eyes, x - 7, y, 3, 5);
    px.eye(c.eyes, x + 4, y, 3, 5);
  }
  if (c.angry) {
    // The inner ends sit 2 pixels lower than the outer ones, which makes the scowl. Closed eyes
    // can have brows too.
    px.line(kInk, x - 9, y - 3, x - 4, y - 1);
    px.line(kInk, x + 8, y - 3, x + 3, y - 1);
  }
  if (c.blush) {
    px.box(rgb(0xff9090), x - 10, y + 6, 3, 1);
    px.box(rgb(0xff9090), x + 7, y + 6, 3, 1);
  }
  const QColor lip = rgb(0xa03030);
  switch (c.mouth) {
    case Mouth::Smile:
      px.box(lip, x - 2, y + 8, 4, 1);
      // The corner dots sit just outside the 4-pixel lip. One row higher gives a smile, one row
      // lower a frown. The casts drop any fraction of the position.
      px.dot(lip, int(x - 3), int(y + 7));
      px.dot(lip, int(x + 2), int(y + 7));
      break;
    case Mouth::Open:
      px.box(lip, x - 2, y + 7, 4, 3);
      px.box(rgb(0xff7070), x - 1, y + 9, 2, 1);
      break;
    case Mouth::Grin:
      px.box(lip, x - 3, y + 7, 6, 3);
      px.box(QColor(255, 255, 255), x - 2, y + 7, 4, 1);
      break;
    case Mouth::Frown:
      px.box(lip, x - 2, y + 8, 4, 1);
      px.dot(lip, int(x - 3), int(y + 9));
      px.dot(lip, int(x + 2), int(y + 9));
      break;
    case Mouth::Flat: px.box(lip, x - 2, y + 8, 4, 1); break;
    case Mouth::Fang:
      px.box(lip, x - 3, y + 8, 6, 1);
      px.box(QColor(255, 255, 255), x - 2, y + 9, 1, 2);
      px.box(QColor(255, 255, 255), x + 1, y + 9, 1, 2);
      break;
  }
}

void witchHat(Pix& px, const Chibi& c, QColor col, QColor band) {
  const double x = c.cx, y = c.hy;
  px.ell(col, x - 19, y - 13, 38, 7);
  px.poly(col, {{x - 10, y - 10}, {x + 10, y - 10}, {x + 12, y - 30}, {x + 3, y - 22}});
  px.box(band, x - 10, y - 13, 20, 3);
  px.poly(lighter(col, 130), {{x - 8, y - 12}, {x - 4, y - 12}, {x + 4, y - 23}});
}

void crown(Pix& px, const Chibi& c, QColor gold, QColor gem) {
  // Here y is moved up 12 from the head centre, unlike in the other headgear. With hy = 22 the
  // middle point is at 22 - 12 - 9 = 1.
  const double x = c.cx, y = c.hy - 12;
  px.poly(
      gold,
      {{x - 10, y + 2}, {x - 11, y - 7}, {x - 5, y - 2}, {x, y - 9}, {x + 5, y - 2}, {x + 11, y - 7}, {x + 10, y + 2}});
  px.box(darker(gold, 130), x - 10, y, 20, 2);
  px.box(gem, x - 1, y - 3, 3, 3);
  px.dot(lighter(gold, 170), int(x - 9), int(y - 5));
}

void halo(Pix& px, const Chibi& c, QColor col) { px.arc(col, c.cx - 10, c.hy - 20, 20, 6, 0, 360, 2); }

void helmet(Pix& px, const Chibi& c, QColor metal, QColor plume) {
  const double x = c.cx, y = c.hy;
  // An invalid plume colour means no plume. It is painted first so that the dome covers its root.
  if (plume.isValid()) px.poly(plume, {{x - 2, y - 14}, {x + 3, y - 22}, {x + 14, y - 20}, {x + 4, y - 12}});
  // The dome stops above the eyes; guards cover the cheeks.
  px.ell(metal, x - 14, y - 15, 28, 14);
  px.box(metal, x - 14, y - 8, 28, 5);
  px.ell(lighter(metal, 150), x - 9, y - 13, 9, 4);
  px.box(metal, x - 14, y - 4, 3, 14);
  px.box(metal, x + 11, y - 4, 3, 14);
  px.box(darker(metal, 130), x - 11, y - 4, 22, 2);
}

void catEars(Pix& px, const Chibi& c, QColor col, QColor inner) {
  const double x = c.cx, y = c.hy;
  px.poly(col, {{x - 13, y - 6}, {x - 12, y - 19}, {x - 3, y - 11}});
  px.poly(col, {{x + 13, y - 6}, {x + 12, y - 19}, {x + 3, y - 11}});
  px.poly(inner, {{x - 11, y - 9}, {x - 11, y - 15}, {x - 6, y - 11}});
  px.poly(inner, {{x + 11, y - 9}, {x + 11, y - 15}, {x + 6, y - 11}});
}

void hoodUp(Pix& px, const Chibi& c, QColor col) {
  const double x = c.cx, y = c.hy;
  // One outline runs up the outside and back along the inside, forming an arch. The opening
  // between x - 11 and x + 11 lets the hood go on after the face without hiding it.
  px.poly(col, {{x - 15, y + 8},
                {x - 15, y - 6},
                {x - 6, y - 16},
                {x + 6, y - 16},
                {x + 15, y - 6},
                {x + 15, y + 8},
                {x + 11, y + 8},
                {x + 11, y - 6},
                {x, y - 10},
                {x - 11, y - 6},
                {x - 11, y + 8}});
  px.box(lighter(col, 130), x - 4, y - 15, 8, 2);
}

// Because y grows downwards, negative angles point the blade up. The defaults, length 22 at -60
// degrees, put the tip about 11 right of and 19 above the hand.
void sword(Pix& px, QPointF hand, QColor blade, QColor hilt, double len, double angleDeg) {
  const double a = angleDeg * M_PI / 180.0;
  const double dx = std::cos(a), dy = std::sin(a);
  const QPointF tip(hand.x() + dx * len, hand.y() + dy * len);
  px.line(blade, hand.x() + dx * 3, hand.y() + dy * 3, tip.x(), tip.y(), 3);
  px.line(lighter(blade, 160), hand.x() + dx * 4, hand.y() + dy * 4, tip.x() - dx * 2, tip.y() - dy * 2, 1);
  // (dy, -dx) is at right angles to the blade, so the guard reaches 4 pixels to each side, centred
  // 3 pixels along from the hand. At -90 degrees it lies level.
  px.line(hilt, hand.x() + dy * 4 + dx * 3, hand.y() - dx * 4 + dy * 3, hand.x() - dy * 4 + dx * 3,
          hand.y() + dx * 4 + dy * 3, 2);
  px.line(darker(hilt, 140), hand.x() - dx * 3, hand.y() - dy * 3, hand.x() + dx * 2, hand.y() + dy * 2, 2);
}

// Only the hand's x is used. The top and bottom are absolute sprite rows, so the staff does not
// move when the hand rises or falls.
void staff(Pix& px, QPointF hand, QColor wood, double top, double bottom) {
  px.line(wood, hand.x(), top, hand.x(), bottom, 2);
  px.line(lighter(wood, 140), hand.x(), top, hand.x(), bottom, 1);
}

void wings(Pix& px, double cx, double y, QColor feather, double span, bool bat) {
  // Multiplying each x offset by -1 and then +1 draws the left wing and its mirror image.
  for (int side = -1; side <= 1; side += 2) {
    const double s = side;
    if (bat) {
      // The scallops are measured back from the span. At a span of 18 the last one, span - 12,
      // lines up with the inner corner at 6, so smaller spans fold the outline over itself.
      px.poly(feather, {{cx + s * 4, y},
                        {cx + s * span, y - 10},
                        {cx + s * (span + 6), y + 4},
                        {cx + s * (span - 2), y + 2},
                        {cx + s * (span - 4), y + 10},
                        {cx + s * (span - 9), y + 6},
                        {cx + s * (span - 12), y + 13},
                        {cx + s * 6, y + 10}});
      px.line(darker(feather, 150), cx + s * 5, y + 1, cx + s * span, y - 9, 1);
    } else {
      px.poly(feather, {{cx + s * 4, y + 2},
                        {cx + s * span * 0.6, y - 12},
                        {cx + s * span, y - 10},
                        {cx + s * (span + 2), y - 2},
                        {cx + s * span, y + 6},
                        {cx + s * (span - 4), y + 12},
                        {cx + s * 6, y + 12}});
      px.poly(darker(feather, 118),
              {{cx + s * 6, y + 6}, {cx + s * span, y + 2}, {cx + s * (span - 5), y + 12}, {cx + s * 6, y + 12}});
      px.line(darker(feather, 130), cx + s * (span * 0.5), y - 2, cx + s * (span + 1), y - 1, 1);
    }
  }
}

// Painted before a robed figure, it shows 3 pixels past the hem on each side, 15 against 12.
// Painted afterwards, it would cover the torso.
void cape(Pix& px, const Chibi& c, QColor col) {
  const double x = c.cx, y = c.hy;
  px.poly(col, {{x - 7, y + 11}, {x + 7, y + 11}, {x + 15, y + 32}, {x - 15, y + 32}});
  px.poly(darker(col, 140), {{x + 4, y + 11}, {x + 7, y + 11}, {x + 15, y + 32}, {x + 8, y + 32}});
}

}  // namespace mk
