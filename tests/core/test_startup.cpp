// Start-up on a game folder of the test's own: the save's first copy, a broken save, the tables,
// the picture groups, the start panel's buttons.
#include <gtest/gtest.h>

#include <QImage>

#include <fstream>

#include "core/save_file.h"
#include "fixture.h"
#include "platform/qt/picture_image.h"
#include "ui/startup.h"

namespace sora::test {
namespace {

// Builds a throwaway game folder and save folder for a test, runs the start-up on them against a
// HeadlessHost, and checks the resulting game, the files on disk and the host's transcript. The
// fixture's constructor fills the game folder; a test may then remove, rename or write files, and
// only after that start the game, since the start reads the folders as it finds them. Starts
// within one test share both folders, so a save left by one game is what the next one loads. Tests
// that click or post events also put an EventLoop on the started game.
const char* kPictures[] = {"map.bmp",    "unit19.bmp", "char-1.bmp", "s.bmp",      "jau.bmp",
                           "f.bmp",      "room.bmp",   "boss13.bmp", "boss14.bmp", "boss15.bmp",
                           "boss16.bmp", "boss17.bmp", "boss18.bmp", "title.bmp"};

// A game folder with the built tables and the shipped save, and small pictures of our own.
class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    std::filesystem::create_directories(folder.path / "cg");
    // A copy, because tests delete and rename files in this folder; the source game folder stays
    // as it was.
    std::filesystem::copy(std::filesystem::path(SORA_TEST_GAME_DIR) / "dat", folder.path / "dat",
                          std::filesystem::copy_options::recursive);
    for (const char* name : kPictures) {
      std::string n = name;
      // Sizes follow from the names: f.bmp is 640 by 64, a strip of ten 64-pixel cells, map.bmp is
      // 200 by 200, and the others are 64 by 64.
      QImage image(n == "f.bmp" ? 640 : n == "map.bmp" ? 200 : 64, n == "map.bmp" ? 200 : 64, QImage::Format_RGB32);
      image.fill(QColor(10, 200, 30));
      image.save(QString::fromStdString((folder.path / "cg" / name).string()), "BMP");
    }
  }
  // One start of the program, as FormCreate runs it.
  std::unique_ptr<Game> Start(HeadlessHost& host, bool picturesAfterFirstFrame = false) {
    // Must come before FormCreate, so that messages and music from the start itself are in the
    // transcript.
    host.KeepTranscript();
    // The "player" directory does not exist yet in a fresh fixture, so a first start has to create
    // it along with the save.
    auto g = std::make_unique<Game>(host, Paths{folder.path, save.path / "player" / "my.dat"});
    RegisterAllHandlers(*g);
    FormCreate(*g, StartOptions{1, picturesAfterFirstFrame});
    return g;
  }
  TempDir folder, save;
};

TEST_F(StartupTest, TheFirstStartCopiesTheShippedSaveAndEveryStartGivesAHundred) {
  HeadlessHost host;
  tmy shipped;
  ASSERT_FALSE(LoadSave(folder.path / "dat" / "my.dat", shipped));
  auto g = Start(host);
  EXPECT_TRUE(std::filesystem::exists(save.path / "player" / "my.dat"));
  // The hundred is added to the loaded save. SaveOnClose below writes that sum, so the second
  // start adds to it: shipped + 100 + 100 = shipped + 200.
  EXPECT_EQ(g->my.money, shipped.money + 100);
  EXPECT_TRUE(host.Transcript().empty() || host.Transcript()[0].starts_with("music")) << "no word on a first start";
  SaveOnClose(*g);
  g.reset();  // the first game has ended
  HeadlessHost again;
  auto second = Start(again);
  EXPECT_EQ(second->my.money, shipped.money + 200);
}

TEST_F(StartupTest, ABrokenSaveIsKeptReportedAndTheShippedSavePlayed) {
  auto file = save.path / "player" / "my.dat";
  std::filesystem::create_directories(file.parent_path());
  {
    std::ofstream out(file, std::ios::binary);
    out << "name\r\nspirit\r\n12\r\nnot a number\r\n";
  }
  HeadlessHost host;
  auto g = Start(host);
  ASSERT_FALSE(host.Transcript().empty());
  EXPECT_TRUE(host.Transcript()[0].starts_with("error ")) << host.Transcript()[0];
  EXPECT_NE(host.Transcript()[0].find("4行目"), std::string::npos) << host.Transcript()[0];
  auto broken = file;
  // Appends to the file name itself, giving my.dat.broken beside the save; the / operator would
  // name an entry inside my.dat instead.
  broken += ".broken";
  EXPECT_TRUE(std::filesystem::exists(broken));
  tmy shipped;
  ASSERT_FALSE(LoadSave(folder.path / "dat" / "my.dat", shipped));
  EXPECT_EQ(g->my.name, shipped.name);
  EXPECT_EQ(g->my.hp, shipped.hp);
}

TEST_F(StartupTest, AMissingTableStopsTheStartWithoutTouchingTheSave) {
  std::filesystem::remove(folder.path / "dat" / "aiko.dat");
  HeadlessHost host;
  // Built here rather than through Start, so the game outlives the exception and its tables can be
  // examined afterwards.
  Game g(host, Paths{folder.path, save.path / "my.dat"});
  try {
    FormCreate(g, StartOptions{1});
    FAIL() << "a missing table must stop the start";
  } catch (const StartupError& e) {
    EXPECT_NE(std::string(e.what()).find("aiko.dat"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(g.tables.item[0].name.empty()) << "the tables after the missing one stay empty";
}

TEST_F(StartupTest, AMissingPictureAbandonsOnlyTheRestOfItsGroup) {
  struct Case {
    const char* missing;
    std::vector<const char*> empty;   // images left without a picture
    std::vector<const char*> loaded;  // images that still got theirs
  };
  // Rows overlap to show where loading stops. Without unit19.bmp, bak and bak5 are both empty;
  // without char-1.bmp, bak has its picture and bak5 does not, so bak comes earlier in the same
  // group. Image16 is loaded in that row, which puts it outside what char-1.bmp stops.
  const Case cases[] = {
      {"map.bmp", {"cg", "cg_bak", "bakmap"}, {"bak", "start_cg", "room", "Image11", "end_cg"}},
      {"unit19.bmp", {"bak", "bak5", "start_cg", "jau_cg", "Image11", "end_cg"}, {"cg", "bakmap", "room"}},
      {"char-1.bmp", {"bak5", "start_cg", "jau_cg"}, {"bak", "bak4", "Image16"}},
      {"boss15.bmp", {"Image13", "Image16", "end_cg"}, {"Image12", "Image10", "bak"}},
  };
  for (const Case& c : cases) {
    std::filesystem::path file = folder.path / "cg" / c.missing;
    // Moved aside, not deleted, because the cases share one folder and the next one needs this
    // file back.
    std::filesystem::rename(file, folder.path / "aside.bmp");
    // Comes after the rename and before the start, so that a picture remembered from an earlier
    // case cannot stand in for the missing file.
    Picture::ForgetFiles();
    HeadlessHost host;
    auto g = Start(host);
    for (const char* name : c.empty) EXPECT_TRUE(g->c(name).get().picture.IsNull()) << c.missing << ": " << name;
    for (const char* name : c.loaded) EXPECT_FALSE(g->c(name).get().picture.IsNull()) << c.missing << ": " << name;
    // The toy preview is filled teal whatever happened to map.bmp.
    EXPECT_EQ(ImageOf(g->c("cg_f").get().picture).size(), QSize(160, 160));
    EXPECT_EQ(g->c("cg_f").get().picture.Pixel(80, 80), 0x008080u);
    std::filesystem::rename(folder.path / "aside.bmp", file);
  }
}

// The window's start leaves what its first frame does not show for after it; the event loop
// loads it before its first event, and then every picture is what a start loading them all at
// once gives, the home's figures with the strip's cells drawn on them.
TEST_F(StartupTest, PicturesTheFirstFrameDoesNotShowComeBeforeTheFirstEvent) {
  std::vector<QImage> whole;
  std::vector<std::string> wholeTranscript;
  {
    HeadlessHost atOnce;
    auto first = Start(atOnce);
    // Pushed in id order, so the index in this list is the control's id when the second start is
    // compared below.
    for (ControlId id = 0; id < first->form.Count(); ++id) whole.push_back(ImageOf(first->form.Get(id).picture));
    wholeTranscript = atOnce.Transcript();
  }  // that game ends, and leaves the save to the next
  HeadlessHost host;
  auto g = Start(host, /*picturesAfterFirstFrame=*/true);
  ASSERT_TRUE(host.LastFrame());
  const ControlId title = g->form.Id("start_cg");
  // Looks at the frame the host was given, not at the live form, so it proves what was shown.
  EXPECT_FALSE(host.LastFrame()->controls[static_cast<std::size_t>(title)]->picture.IsNull())
      << "the first frame shows the start panel's picture";
  for (const char* name : {"room", "Image1", "Image11", "Image16", "end_cg"})
    EXPECT_TRUE(g->c(name).get().picture.IsNull()) << name << " waits";
  EventLoop loop(*g);
  // Starts false, so the test also fails if the posted task never runs.
  bool loadedBeforeTheEvent = false;
  loop.Post({InputEvent::Task, kNoControl, 0,
             [&](Game& game) { loadedBeforeTheEvent = !game.c("end_cg").get().picture.IsNull(); }});
  // Asked for before Run, so the loop ends by itself once the task has been handled.
  loop.RequestClose();
  loop.Run();
  EXPECT_TRUE(loadedBeforeTheEvent);
  // Covers controls without a picture too: a null image equals only another null image.
  for (ControlId id = 0; id < g->form.Count(); ++id)
    EXPECT_EQ(ImageOf(g->form.Get(id).picture), whole[static_cast<std::size_t>(id)]) << g->form.Name(id);
  EXPECT_EQ(host.Transcript(), wholeTranscript);
}

TEST_F(StartupTest, TheStartPanelContinuesOrStartsANewGameOnlyOnYes) {
  HeadlessHost host;
  auto g = Start(host);
  EventLoop loop(*g);
  loop.StartTimers();
  ScriptRunner runner(*g, host, loop);
  const tmy before = g->my;

  // Queued before the click, because the confirmation is answered while the click is being
  // handled.
  host.QueueAnswer(false);
  runner.Input({InputEvent::Click, g->form.Id("Button1")});
  EXPECT_TRUE(g->c("start_box").Showing());
  // Comparing the formatted saves covers every field the save format writes, not just a chosen
  // few.
  EXPECT_EQ(FormatSave(g->my), FormatSave(before));
  EXPECT_EQ(host.Transcript().back(),
            "confirm 本当に初期化しますか？\\r（初期化するとこれまでのデータは消えます） -> no");

  host.QueueAnswer(true);
  // Draws are used in the order queued: the 3 gives life 100 + 3 = 103, the 42 becomes the money.
  g->rng.Queue(3);
  g->rng.Queue(42);
  runner.Input({InputEvent::Click, g->form.Id("Button1")});
  EXPECT_FALSE(g->c("start_box").Visible());
  EXPECT_TRUE(g->c("map_box").Showing());
  EXPECT_TRUE(g->c("first_b").Visible());
  EXPECT_EQ(g->my.life, 103);
  EXPECT_EQ(g->my.money, 42);
  // The game holds its texts in CP932, so the UTF-8 literal is converted before comparing.
  EXPECT_EQ(g->my.name, ToSjis("ラアラ"));
}

TEST_F(StartupTest, NothingBelowTheVisibleRowsCanBeReached) {
  HeadlessHost host;
  auto g = Start(host);
  for (const char* name : {"Button2", "Button60", "first_b", "BitBtn4", "bak"})
    EXPECT_FALSE(g->c(name).Showing()) << name;
  // The counterpart to the loop above: a control that is showing, so Showing() cannot pass by
  // being false for everything.
  EXPECT_TRUE(g->c("Button39").Showing());
}

}  // namespace
}  // namespace sora::test
