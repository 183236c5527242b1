// Battle sprites: a 64 x 64 figure, outlined in ink, standing on its own
// little backdrop. The game copies the square (0,0)-(64,64) of these
// pictures and enlarges it to a 100 x 100 quadrant of the battle picture.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pixelart.h"

namespace mk {

constexpr int kSprite = 64;

struct Backdrop {
  QColor top;
  QColor bottom;
  QColor floor = QColor();  // floor shadow under the figure; invalid = none (flying)
  int stars = 0;            // scattered twinkles
  QColor glow = QColor();   // a soft light behind the figure
  QColor moon = QColor();   // a crescent moon in the top corner
};

using DrawFn = std::function<void(Pix&)>;

// An ordinary enemy: backdrop, floor shadow, outlined figure.
QImage sprite(const Backdrop& bd, const DrawFn& figure, std::uint32_t seed);
// A boss: a dramatic rayed aura and a gilded frame around the same kind of figure.
QImage bossSprite(const Backdrop& bd, QColor aura, const DrawFn& figure, std::uint32_t seed);
// A toy-shop figure: the figure on a round display stand before a shelf.
QImage figurine(QColor shelf, const DrawFn& figure, std::uint32_t seed);

// Draws a figure on its own layer, inks its outline and lays it over `dst`.
void inked(QImage& dst, const DrawFn& figure);

struct Named {
  std::string file;  // file name inside the output folder
  QImage image;
};

// Each collection of pictures the tool writes.
std::vector<Named> enemyPictures();     // unit0..unit26, unit-1, ghost, char-1
std::vector<Named> bossPictures();      // boss2..boss18
std::vector<Named> figurePictures();    // f.bmp strip
std::vector<Named> petPictures();       // jau, jau2, jau3
std::vector<Named> scenePictures();     // map, s, room, title, hana1..7
std::vector<Named> portraitPictures();  // pic0..pic3
std::vector<Named> windowPictures();    // ken, card, end2, glyphs (the window's own, into res/)

// The larger pictures, each drawn by its own file and gathered by window.cpp.
std::vector<Named> enemyPicturesA();  // jobs 0..13, gathered by enemyPictures()
QImage drawWorldMap();                // 200 x 200
QImage drawStartPicture();            // 150 x 150, on the window's teal
QImage drawHomeRoom();                // 160 x 160
QImage drawPlantStage(int stage);     // 137 x 137, stage 1..7
QImage drawTitlePicture();            // 541 x 365
QImage drawEndingDesign();            // 153 x 261

// Characters drawn for more than one picture (a boss and its figurine, say).
void drawGuuguu(Pix& px);          // the dream creature that hangs from the moon
void drawShootingFlower(Pix& px);  // the archer specialist
void drawHajimeRobot(Pix& px, bool splattered);
void drawOctavian(Pix& px, int version);                          // 0 the ruler, 1 the queen, 2 the young explorer
void drawAssassin(Pix& px, bool sister);                          // Aurora and his sister Vision
void drawJau(Pix& px, double cx, double cy, double s, int mood);  // the sheep-like pet
void drawVictory(Pix& px);                                        // the space cat

}  // namespace mk
