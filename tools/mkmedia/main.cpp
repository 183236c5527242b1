// mkmedia: draws every picture of the game folder from code.
//
//   mkmedia --cg DIR --res DIR --icon icon.svg [--sheet contact-sheet.png]
//
// cg/ receives the game's bitmaps (8-bit BMP), res/ the window's own pictures,
// the button glyphs and the application icon. --sheet also writes one PNG
// showing every picture, for looking them over.
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "icons.h"
#include "sprite.h"

namespace {

struct Options {
  QString cg, res, icon, sheet;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const QString key = argv[i], val = QString::fromLocal8Bit(argv[i + 1]);
    if (key == "--cg") o.cg = val;
    else if (key == "--res") o.res = val;
    else if (key == "--icon") o.icon = val;
    else if (key == "--sheet") o.sheet = val;
    else return false;
  }
  return !o.cg.isEmpty() && !o.res.isEmpty() && !o.icon.isEmpty();
}

bool writeAll(const QString& dir, const std::vector<mk::Named>& pictures) {
  for (const mk::Named& n : pictures) {
    const QString path = dir + "/" + QString::fromStdString(n.file);
    const bool ok = path.endsWith(".bmp") ? mk::saveBmp(n.image, path) : n.image.save(path, "PNG");
    if (!ok) {
      std::fprintf(stderr, "mkmedia: cannot write %s\n", qPrintable(path));
      return false;
    }
  }
  return true;
}

// How a battle looks: four foes, each 64 x 64 square enlarged to its
// 100 x 100 quadrant of the 200 x 200 battle picture, as the game draws them.
QImage battleMock(const std::vector<mk::Named>& cg) {
  QImage battle(200, 200, QImage::Format_RGB32);
  battle.fill(Qt::black);
  QPainter p(&battle);
  const char* foes[] = {"boss5.bmp", "unit4.bmp", "unit13.bmp", "ghost.bmp"};
  for (int slot = 0; slot < 4; ++slot)
    for (const mk::Named& n : cg)
      if (n.file == foes[slot])
        p.drawImage(QRect((slot % 2) * 100, (slot / 2) * 100, 100, 100), n.image.copy(0, 0, 64, 64));
  return battle;
}

// Every picture on a grey board, small ones enlarged so they can be judged.
QImage contactSheet(const std::vector<mk::Named>& all) {
  const int width = 1400, pad = 8;
  int x = pad, y = pad, rowH = 0;
  struct Place {
    QImage img;
    QRect r;
  };
  std::vector<Place> places;
  for (const mk::Named& n : all) {
    const int scale = n.image.width() <= 64 && n.image.height() <= 64 ? 2 : 1;
    QSize s = n.image.size() * scale;
    if (s.width() > width - 2 * pad) s.scale(width - 2 * pad, 10000, Qt::KeepAspectRatio);
    if (x + s.width() > width - pad) {
      x = pad;
      y += rowH + pad;
      rowH = 0;
    }
    places.push_back({n.image, QRect(QPoint(x, y), s)});
    x += s.width() + pad;
    rowH = std::max(rowH, s.height());
  }
  QImage sheet(width, y + rowH + pad, QImage::Format_RGB32);
  sheet.fill(QColor(96, 96, 104));
  QPainter p(&sheet);
  for (const Place& pl : places) p.drawImage(pl.r, pl.img);
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: mkmedia --cg DIR --res DIR --icon icon.svg [--sheet FILE.png]\n");
    return 2;
  }
  QDir().mkpath(o.cg);
  QDir().mkpath(o.res);

  std::vector<mk::Named> cg;
  for (auto part : {mk::enemyPictures, mk::bossPictures, mk::figurePictures, mk::petPictures, mk::scenePictures,
                    mk::portraitPictures}) {
    auto pics = part();
    cg.insert(cg.end(), pics.begin(), pics.end());
  }
  std::vector<mk::Named> res = mk::windowPictures();
  std::vector<mk::Named> icons;
  if (!mk::iconPictures(o.icon, icons)) {
    std::fprintf(stderr, "mkmedia: cannot render the icon %s\n", qPrintable(o.icon));
    return 1;
  }
  res.insert(res.end(), icons.begin(), icons.end());

  if (!writeAll(o.cg, cg) || !writeAll(o.res, res)) return 1;
  QFile::remove(o.res + "/icon.svg");
  if (!QFile::copy(o.icon, o.res + "/icon.svg")) return 1;
  if (!o.sheet.isEmpty()) {
    std::vector<mk::Named> all = cg;
    all.insert(all.end(), res.begin(), res.end());
    all.push_back({"battle", battleMock(cg)});
    if (!contactSheet(all).save(o.sheet, "PNG")) return 1;
  }
  return 0;
}
