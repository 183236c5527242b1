#include "ui/startup.h"

#include <chrono>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/file_system.h"
#include "core/log.h"
#include "core/path_text.h"
#include "core/read_file.h"
#include "core/safe_file.h"
#include "core/save_file.h"
#include "core/save_recovery.h"
#include "core/text.h"
#include "ui/design.h"
#include "ui/event_loop.h"
#include "ui/messages.h"
#include "ui/slots.h"
#include "ui/sound.h"

namespace sora {

namespace {

std::filesystem::path ShippedSave(const Game& g) { return g.paths.Dat("my.dat"); }

// The details in English go to stderr and the warnings log; the player reads Japanese.
void ReportError(Game& g, const std::string& english, const std::string& japanese) {
  LogWarning(LogCategory::Save, english);
  g.host.ShowError(japanese);
}

// The first start puts a copy of the shipped save in the player's place: through a temporary
// file, read back before it takes the name, locked for this game, and never over a save that
// another game starting at the same moment has put there. False when no copy was made.
bool CopyShippedSave(Game& g, const std::filesystem::path& target) {
  auto shipped = ReadRegularFile(ShippedSave(g), kMaxSaveBytes);
  tmy check;
  std::string why = shipped.text ? "" : "the shipped save cannot be read: " + shipped.why;
  if (shipped.text && ParseSave(*shipped.text, check)) why = "the shipped save is damaged";
  if (why.empty()) {
    ReplaceHooks hooks;
    hooks.beforeRename = [&](FileHandle newFile) { return g.save.lock.LockNew(newFile); };
    hooks.keepOpen = [&](FileHandle newFile) { g.save.lock.Adopt(newFile); };
    hooks.noReplace = true;
    if (auto failed = ReplaceFile(target, *shipped.text, std::nullopt, hooks)) why = *failed;
  }
  if (why.empty()) return true;
  if (Files().Look(target, /*followLinks=*/false).kind != EntryKind::kMissing) return false;  // another game's copy
  ReportError(g, "cannot put the first save at " + Utf8Of(target) + " (" + why + "); playing from the shipped save",
              "最初のセーブデータを「" + Utf8Of(target) +
                  "」に作れませんでした。\nこのままでは、遊んだ分を終わるときにセーブできないかもしれません。");
  return false;
}

void RefuseSecondGame(Game& g, const std::filesystem::path& file) {
  const std::string english =
      "another Soramina Star 4 is already playing from " + Utf8Of(file) + "; this one ends without touching it";
  LogWarning(LogCategory::Save, english);
  g.host.ShowError("このセーブデータ（" + Utf8Of(file) +
                   "）は、別に起動しているソラミナ★スター４が使っています。\n"
                   "そちらを閉じてから、もう一度起動してください。");
  throw StartupError(english, /*toldPlayer=*/true);
}

// One game a save: a save another game plays is refused, and so is one that cannot be locked at
// all (two games on it could not be told apart).
void LockSave(Game& g, const std::filesystem::path& file, const std::filesystem::path& target) {
  std::string why;
  switch (g.save.lock.Take(target, &why)) {
    case SaveLock::kTaken: RemoveStaleTemporaries(target); return;
    case SaveLock::kHeldByAnother: RefuseSecondGame(g, file); return;
    case SaveLock::kUnavailable: break;
  }
  const std::string english = "the save " + Utf8Of(file) + " cannot be locked for this game (" + why +
                              "); the game does not start, so that no second game can play from it unseen";
  ReportError(g, english,
              "セーブデータ「" + Utf8Of(file) +
                  "」を、このゲーム専用にできませんでした。\n同じセーブデータで二つのゲームが動くと進みぐあいが"
                  "消えるので、起動をやめます。\n（" +
                  why + "）");
  throw StartupError(english, /*toldPlayer=*/true);
}

// A save that ends early loads (older saves do), but its backup may hold what it lacks: the
// backup stays as it is for this whole game, and the player hears of it once.
void NoteShortSave(Game& g, const std::filesystem::path& file, const SaveRecovery& r) {
  const std::filesystem::path& backup = r.backup;
  g.save.loadedShort = r.backupKept;
  std::string english = "the save " + Utf8Of(file) + " is shorter than a whole save; what it lacks starts at zero";
  std::string japanese = "セーブデータ「" + Utf8Of(file) +
                         "」は、ふつうのセーブデータより短いファイルでした。\n"
                         "足りないところは 0 として続けます。";
  if (g.save.loadedShort) {
    english += ", and the backup " + Utf8Of(backup) + " is kept as it is until the next start";
    japanese += "\nバックアップ「" + Utf8Of(backup) + "」は、次に起動するまで、そのまま残しておきます。";
  }
  ReportError(g, english, japanese);
}

// A save another user could put a link in the place of is not played, nor written.
void RefuseUnsafePlace(Game& g, const std::filesystem::path& file) {
  auto unsafe = WhyOthersCouldReplace(file);
  if (!unsafe) return;
  const std::string english = "the save " + Utf8Of(file) + " is not used: " + *unsafe;
  ReportError(g, english,
              "セーブデータ「" + Utf8Of(file) +
                  "」のフォルダーは、ほかの人も書きこめるので、使いません。\n"
                  "別のファイルに置きかえられて、ちがうファイルに書きこんでしまうおそれがあります。");
  throw StartupError(english, /*toldPlayer=*/true);
}

// Whatever would make the close's save fail is said now, before the player has played for it.
void TellObstacles(Game& g, const std::filesystem::path& file, const std::filesystem::path& target) {
  const SaveObstacles found = FindSaveObstacles(target);
  if (found.save) {
    ReportError(g, "the save " + Utf8Of(file) + " cannot be written (" + *found.save + "); what is played now is lost",
                "セーブデータ「" + Utf8Of(file) + "」には、このままではセーブできません" +
                    (found.readOnly ? "（ファイルが読み込み専用です）" : "") +
                    "。\n遊んだ分は、終わるときにセーブされません。");
  } else if (found.backup) {
    ReportError(g, "the save " + Utf8Of(file) + " keeps no backup (" + *found.backup + ")",
                "セーブデータ「" + Utf8Of(file) +
                    "」は名前が長すぎて、バックアップを作れません。\n"
                    "セーブはできますが、前のセーブデータは残りません。");
  }
}

// Reads the player's save. The first start copies the shipped save into place without a word;
// what a save that is there comes to is core/save_recovery.h's, and the player is told of it here.
void LoadHero(Game& g) {
  FileSystem& files = Files();
  const auto& file = g.paths.saveFile;
  if (file.filename().empty())
    throw StartupError("the save " + Utf8Of(file) + " names a folder; give --save a file's name");
  RefuseUnsafePlace(g, file);
  const std::filesystem::path target = FollowLinks(file);
  const FileFacts facts = files.Look(target, /*followLinks=*/false);
  const bool present = facts.kind != EntryKind::kMissing;
  if (present && facts.kind != EntryKind::kRegular)
    throw StartupError("the save " + Utf8Of(file) + " is not a regular file; give --save a file of its own");

  files.MakeFolders(target.parent_path());
  RefuseUnsafePlace(g, file);  // the folders just made are as the umask says
  LockSave(g, file, target);
  if (!present && target != ShippedSave(g) && !CopyShippedSave(g, target)) {
    if (files.Look(target, /*followLinks=*/false).kind != EntryKind::kMissing) return LoadHero(g);  // another game's
    if (auto err = LoadSave(ShippedSave(g), g.my)) throw StartupError(err->Message());
    return;  // the player has been told
  }
  SaveRecovery r = RecoverSave(target, ShippedSave(g), g.my);
  if (r.played == SaveRecovery::Played::kSave) {
    {
      std::lock_guard lock(g.save.lastMutex);
      g.save.lastWritten = std::move(r.text);
    }
    if (r.shortSave) NoteShortSave(g, file, r);
    return TellObstacles(g, file, target);
  }
  if (r.shippedBad) throw StartupError(r.shippedBad->Message());
  SaveError& damage = *r.damage;
  if (damage.file == target) damage.file = file;
  const SetAside& aside = r.aside;
  const bool fromBackup = r.played == SaveRecovery::Played::kBackup;
  const std::filesystem::path& backup = r.backup;
  std::string text2 = "The save file is damaged (" + damage.Message() + "). ";
  std::string japanese = "セーブデータ「" + Utf8Of(file) + "」が壊れていました" +
                         (damage.line > 0 ? "（" + std::to_string(damage.line) + "行目）。\n" : std::string("。\n"));
  if (aside.kept) {
    text2 += "It was kept as " + Utf8Of(aside.where);
    japanese += "壊れたファイルは「" + Utf8Of(aside.where) + "」として残してあります。\n";
  } else {
    text2 += "It could not be set aside (" + aside.why + "), so the game will not save over it";
    japanese += "壊れたファイルを別の名前で残せなかったので、そのファイルには書きこみません。\n";
    g.save.neverWrite = "the damaged save " + Utf8Of(file) + " could not be set aside and is left as it is";
  }
  text2 += fromBackup ? " and the game starts from the backup " + Utf8Of(backup) + "."
                      : " and the game starts from the shipped save.";
  japanese += fromBackup ? "バックアップ「" + Utf8Of(backup) + "」から続けます。"
                         : "ゲームについているセーブデータから始めます。";
  ReportError(g, text2, japanese);
  if (!g.save.neverWrite) TellObstacles(g, file, target);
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

namespace {

using PictureLoad = std::pair<std::string_view, const char*>;  // control, file in cg/

// Loads a group of pictures in order; the first that fails abandons the rest of its group.
void LoadGroup(Game& g, std::initializer_list<PictureLoad> loads) {
  for (const PictureLoad& l : loads)
    if (!g.c(l.first).LoadPicture(g.paths.Cg(l.second))) return;
}

// What the first frame does not show, the start panel covering the window: the window's own
// pictures (the shop keepers, the ending's design picture), the home's room and figures (with the
// figure strip's cells drawn onto them) and the ending's title.
void LoadPicturesNotShownFirst(Game& g) {
  for (ControlId id = 0; id < g.form.Count(); ++id) {
    const ControlDesign& d = *g.form.Get(id).design;
    if (d.kind == Kind::Image && *d.picture) g.c(id).LoadPicture(g.paths.Res(d.picture));
  }
  LoadGroup(g, {{"room", "room.bmp"}});
  LoadGroup(g, {{"Image1", "unit19.bmp"},
                {"Image2", "unit19.bmp"},
                {"Image3", "unit19.bmp"},
                {"Image5", "unit19.bmp"},
                {"Image6", "unit19.bmp"},
                {"Image4", "unit19.bmp"},
                {"Image7", "unit19.bmp"},
                {"Image8", "unit19.bmp"},
                {"Image9", "unit19.bmp"},
                {"Image10", "unit19.bmp"},
                {"Image11", "boss13.bmp"},
                {"Image12", "boss14.bmp"},
                {"Image13", "boss15.bmp"},
                {"Image14", "boss16.bmp"},
                {"Image15", "boss17.bmp"},
                {"Image16", "boss18.bmp"},
                {"end_cg", "title.bmp"}});
  // The figure strip: cell k of f.bmp onto the k-th home image.
  Ctl strip = g.c("f_bak");
  for (int k = 1; k <= 10; ++k)
    g.c("Image" + std::to_string(k)).CopyRect({0, 0, 64, 64}, strip, {64 * (k - 1), 0, 64 * k, 64});
}

}  // namespace

void LoadPicturesLeft(Game& g) {
  if (std::exchange(g.picturesLeft, false)) LoadPicturesNotShownFirst(g);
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
  const Place places[] = {{"end_box", 0, 0},    {"help_box", 0, 0},    {"item_box", 360, 0}, {"star_box", 0, 0},
                          {"yado_box", 156, 0}, {"dougu_box", 156, 0}, {"card_box", 156, 0}, {"ken_box", 156, 0},
                          {"start_box", 0, 0},  {"open_box", 0, 0},    {"toy_box", 156, 0},  {"my_box", 156, 0}};
  for (const Place& p : places) g.c(p.panel).Move(p.left, p.top);

  // Pictures in groups: the first failure abandons the rest of its group.
  auto group = [&](std::initializer_list<PictureLoad> loads) { LoadGroup(g, loads); };
  group({{"cg", "map.bmp"}, {"cg_bak", "map.bmp"}});
  group({{kEnemySlots[0].picture.text(), "unit19.bmp"},
         {kEnemySlots[1].picture.text(), "unit19.bmp"},
         {kEnemySlots[2].picture.text(), "unit19.bmp"},
         {kEnemySlots[3].picture.text(), "unit19.bmp"},
         {"bak5", "char-1.bmp"},
         {"start_cg", "s.bmp"},
         {"jau_cg", "jau.bmp"}});
  group({{"bakmap", "map.bmp"}});
  group({{"f_bak", "f.bmp"}});
  group({{"cg_f", "map.bmp"}});
  Ctl preview = g.c("cg_f");
  preview.SetPen(cl::Teal);
  preview.SetBrush(cl::Teal);
  preview.FillRect({0, 0, 160, 160});
  preview.SetPictureSize(160, 160);
  if (options.picturesAfterFirstFrame) g.picturesLeft = true;
  else LoadPicturesNotShownFirst(g);

  ParkOffScreen(g.c("mark"));
  ParkOffScreen(g.c("mark2"));
  g.form.visibleHeight = g.devMode ? kDesignHeight : kPlayHeight;
  PlayMusic(g, "claping.mid");
  g.Repaint();
}

namespace {
std::optional<std::string> WriteHero(Game& g, const std::string& text) {
  SaveWriteOptions options;
  options.lock = &g.save.lock;
  options.keepBackup = !g.save.loadedShort;
  if (auto err = WriteSaveText(g.paths.saveFile, text, options)) {
    std::string why = "the game could not be saved (" + err->Message() + ")";
    LogWarning(LogCategory::Save, why);
    return why;
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::string> SaveHero(Game& g) {
  g.save.writer.Finish();  // a save at a safe moment still on its way is written first
  g.save.lastFailed = true;
  if (g.save.neverWrite) return "the game was not saved: " + *g.save.neverWrite;
  std::string text = FormatSave(g.my);
  if (auto failed = WriteHero(g, text)) return failed;
  g.save.lastFailed = false;
  std::lock_guard lock(g.save.lastMutex);
  g.save.lastWritten = std::move(text);
  return std::nullopt;
}

void SaveHeroInBackground(Game& g) {
  if (g.save.neverWrite) return;
  std::string text = FormatSave(g.my);
  {
    std::lock_guard lock(g.save.lastMutex);
    if (text == g.save.lastWritten) return;  // nothing new since the last save
  }
  // What was written is known only once the write is done: a failed one is tried again at the
  // next safe moment, changed or not.
  g.save.writer.Post(
      std::move(text), [&g](const std::string& t) { return !WriteHero(g, t); },
      [&g](const std::string& t, bool ok) {
        if (!ok) return;
        std::lock_guard lock(g.save.lastMutex);
        g.save.lastWritten = t;
      });
}

void SaveOnClose(Game& g) {
  if (auto failed = SaveHero(g)) {
    // The reason in English is in the warnings log already (WriteHero), but for a save never written.
    if (g.save.neverWrite) LogWarning(LogCategory::Save, *failed);
    const FileFacts facts = Files().Look(g.paths.saveFile, /*followLinks=*/true);
    const bool readOnly = facts.kind == EntryKind::kRegular && !facts.mayWrite;
    g.host.ShowError(g.save.neverWrite
                         ? std::string("今回はセーブしませんでした。壊れたセーブデータをそのまま残すためです。")
                         : "セーブできませんでした" + std::string(readOnly ? "（ファイルが読み込み専用です）" : "") +
                               "。前のセーブデータはそのまま残っています。\n（" + Utf8Of(g.paths.saveFile) + "）");
  }
}

void RegisterUiStartHandlers(Game& g) {
  g.Register("Button39Click", Button39Click);
  g.Register("Button1Click", Button1Click);
  g.Register("first_bClick", first_bClick);
}

}  // namespace sora
