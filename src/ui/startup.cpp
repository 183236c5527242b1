#include "ui/startup.h"

#include <chrono>
#include <iostream>

#include "core/save_file.h"
#include "core/text.h"
#include "ui/design.h"
#include "ui/event_loop.h"
#include "ui/messages.h"
#include "ui/sound.h"

namespace sora {

namespace {

std::filesystem::path ShippedSave(const Game& g) { return g.paths.Dat("my.dat"); }

void ReportError(Game& g, const std::string& text) {
  std::cerr << "soramina4: " << text << "\n";
  g.host.ShowError(text);
}

// Reads the player's save. The first start copies the shipped save into place without a word.
void LoadHero(Game& g) {
  const auto& file = g.paths.saveFile;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && file != ShippedSave(g)) {
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::copy_file(ShippedSave(g), file, ec);
    if (ec) {
      // Nothing can be copied (no shipped save, or a read-only folder): play from the shipped one.
      if (auto err = LoadSave(ShippedSave(g), g.my)) throw StartupError(err->Message());
      return;
    }
  }
  const tmy before = g.my;
  auto err = LoadSave(file, g.my);
  if (!err) return;
  // A broken save is kept beside, never overwritten, and the shipped save is played instead.
  // A broken save kept from an earlier start stays too: the new one takes the next free name.
  std::filesystem::path broken = file;
  broken += ".broken";
  for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(broken, ec)); ++n) {
    broken = file;
    broken += ".broken." + std::to_string(n);
  }
  std::filesystem::rename(file, broken, ec);
  ReportError(g, "The save file is damaged (" + err->Message() + "). It was kept as " + broken.string() +
                     " and the game starts from the shipped save.");
  g.my = before;
  if (auto shipped = LoadSave(ShippedSave(g), g.my)) throw StartupError(shipped->Message());
}

void Button39Click(Game& g, ControlId) {
  PlaySound(g, "1.wav");
  g.c("start_box").Hide();
  g.c("map_box").Show();
}

void Button1Click(Game& g, ControlId) {
  if (!g.Confirm(SJ("本当に初期化しますか？\r（初期化するとこれまでのデータは消えます）"))) return;
  PlaySound(g, "1.wav");
  ResetHero(g.my, [&](i32 n) { return g.Random(n); });
  g.c("first_b").Show();
  g.c("start_box").Hide();
  g.c("map_box").Show();
}

void first_bClick(Game& g, ControlId) {
  PlaySound(g, "1.wav");
  g.c("map_box").Show();
}

}  // namespace

void LoadData(Game& g) {
  LoadHero(g);
  if (auto err = LoadTables(g.paths.gameDir / "dat", g.tables)) throw StartupError(err->Message());
}

void FormCreate(Game& g, const StartOptions& options) {
  // The click sound is decoded by the host on first use; nothing to load here.
  g.seed = options.seed ? *options.seed
                         : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  g.rng.Seed(g.seed);
  g.my.name.clear();
  g.my.money = 0;
  LoadData(g);
  g.my.money += 100;

  struct Place {
    const char* panel;
    int left, top;
  };
  const Place places[] = {{"end_box", 0, 0},     {"help_box", 0, 0},  {"item_box", 360, 0}, {"star_box", 0, 0},
                          {"yado_box", 156, 0},  {"dougu_box", 156, 0}, {"card_box", 156, 0}, {"ken_box", 156, 0},
                          {"start_box", 0, 0},   {"open_box", 0, 0},  {"toy_box", 156, 0},  {"my_box", 156, 0}};
  for (const Place& p : places) g.c(p.panel).Move(p.left, p.top);

  // The window's own pictures (the shop keepers, the ending's design picture).
  for (ControlId id = 0; id < g.form.Count(); ++id) {
    const ControlDesign& d = *g.form.Get(id).design;
    if (d.kind == Kind::Image && *d.picture) g.c(id).LoadPicture(g.paths.Res(d.picture));
  }

  // Pictures in groups: the first failure abandons the rest of its group.
  using Load = std::pair<const char*, const char*>;  // control, file in cg/
  auto group = [&](std::initializer_list<Load> loads) {
    for (const Load& l : loads)
      if (!g.c(l.first).LoadPicture(g.paths.Cg(l.second))) return;
  };
  group({{"cg", "map.bmp"}, {"cg_bak", "map.bmp"}});
  group({{"bak", "unit19.bmp"}, {"bak2", "unit19.bmp"}, {"bak3", "unit19.bmp"}, {"bak4", "unit19.bmp"},
         {"bak5", "char-1.bmp"}, {"start_cg", "s.bmp"}, {"jau_cg", "jau.bmp"}});
  group({{"bakmap", "map.bmp"}});
  group({{"f_bak", "f.bmp"}});
  group({{"cg_f", "map.bmp"}});
  Ctl preview = g.c("cg_f");
  preview.SetPen(cl::Teal);
  preview.SetBrush(cl::Teal);
  preview.FillRect({0, 0, 160, 160});
  preview.SetPictureSize(160, 160);
  group({{"room", "room.bmp"}});
  group({{"Image1", "unit19.bmp"}, {"Image2", "unit19.bmp"}, {"Image3", "unit19.bmp"}, {"Image5", "unit19.bmp"},
         {"Image6", "unit19.bmp"}, {"Image4", "unit19.bmp"}, {"Image7", "unit19.bmp"}, {"Image8", "unit19.bmp"},
         {"Image9", "unit19.bmp"}, {"Image10", "unit19.bmp"}, {"Image11", "boss13.bmp"}, {"Image12", "boss14.bmp"},
         {"Image13", "boss15.bmp"}, {"Image14", "boss16.bmp"}, {"Image15", "boss17.bmp"}, {"Image16", "boss18.bmp"},
         {"end_cg", "title.bmp"}});

  // The figure strip: cell k of f.bmp onto the k-th home image.
  Ctl strip = g.c("f_bak");
  for (int k = 1; k <= 10; ++k)
    g.c("Image" + std::to_string(k)).CopyRect({0, 0, 64, 64}, strip, {64 * (k - 1), 0, 64 * k, 64});

  g.c("mark").Move(-100, -100);
  g.c("mark2").Move(-100, -100);
  g.form.visibleHeight = g.devMode ? kDesignHeight : kPlayHeight;
  PlayMusic(g, "claping.mid");
  g.Repaint();
}

void SaveOnClose(Game& g) {
  if (auto err = WriteSave(g.paths.saveFile, g.my))
    ReportError(g, "The game could not be saved (" + err->Message() + "). The previous save was kept.");
}

void RegisterUiStartHandlers(Game& g) {
  g.Register("Button39Click", Button39Click);
  g.Register("Button1Click", Button1Click);
  g.Register("first_bClick", first_bClick);
}

}  // namespace sora
