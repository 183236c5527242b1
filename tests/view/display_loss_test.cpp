// The answer to a lost display: Qt's words for it are recognised on both platforms, and two
// reports at once (Wayland's two threads) save once, the second held until the save is done.
#include "platform/qt/display_loss.h"

#include <gtest/gtest.h>

#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace sora::test {
namespace {

using Clock = std::chrono::steady_clock;

TEST(DisplayLoss, QtsWordsForALostDisplayAndForAFatalErrorAreKnown) {
  struct Row {
    QtMsgType type;
    const char* message;
    bool ends;
  };
  const Row rows[] = {
      {QtWarningMsg, "The X11 connection broke (error 1). Did the X11 server die?", true},
      {QtWarningMsg, "The Wayland connection broke. Did the Wayland compositor die?", true},
      {QtWarningMsg, "The Wayland connection experienced a fatal error: Protocol error", true},
      {QtFatalMsg, "This application failed to start because no Qt platform plugin could be initialized.", true},
      {QtWarningMsg, "qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow), sequence: 812", false},
      {QtWarningMsg, "Wayland does not support QWindow::requestActivate()", false},
      {QtCriticalMsg, "the X11 connection is slow", false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(EndsTheProcess(row.type, QString::fromLatin1(row.message)), row.ends) << row.message;
}

// A save that takes a while, and what each reporter saw.
struct Reports {
  std::atomic<int> saves = 0;
  std::mutex mutex;
  std::vector<int> ended;  // the statuses `end` was given
  Clock::time_point saved{};
  std::vector<Clock::time_point> returned;  // when each report returned
  DisplayLoss loss{[this] {
                     ++saves;
                     std::this_thread::sleep_for(std::chrono::milliseconds(200));
                     std::lock_guard lock(mutex);
                     saved = Clock::now();
                     return 4;
                   },
                   [this](int status) {
                     std::lock_guard lock(mutex);
                     ended.push_back(status);
                   }};
  // `report` from two threads let go at the same moment.
  void Twice(const std::function<void()>& report) {
    std::atomic<bool> go = false;
    std::vector<std::thread> reporters;
    for (int i = 0; i < 2; ++i)
      reporters.emplace_back([&] {
        while (!go) std::this_thread::yield();
        report();
        std::lock_guard lock(mutex);
        returned.push_back(Clock::now());
      });
    go = true;
    for (auto& t : reporters) t.join();
  }
  void ExpectOneSaveBeforeEveryReturn() {
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ended, std::vector<int>{4}) << "the process was not ended once, with the save's status";
    ASSERT_EQ(returned.size(), 2u);
    for (const auto& at : returned) EXPECT_GE(at, saved) << "a report went on (to Qt's exit) before the save was done";
  }
};

TEST(DisplayLoss, TwoReportsAtOnceSaveOnceAndNeitherGoesOnBeforeTheSave) {
  Reports reports;
  reports.Twice([&] { reports.loss.Report(); });
  reports.ExpectOneSaveBeforeEveryReturn();
}

// The same through Qt's own messages, as the platform's two threads log them.
TEST(DisplayLoss, QtsTwoMessagesFromTwoThreadsSaveOnce) {
  Reports reports;
  WatchQtMessages(3);
  AnswerDisplayLoss(&reports.loss);
  reports.Twice([] { qWarning("The Wayland connection broke. Did the Wayland compositor die?"); });
  AnswerDisplayLoss(nullptr);
  StopWatchingQtMessages();
  reports.ExpectOneSaveBeforeEveryReturn();
}

TEST(DisplayLoss, AGameThatEndedByItselfIsNotSavedAgain) {
  Reports reports;
  reports.loss.Disarm();
  reports.loss.Report();
  EXPECT_EQ(reports.saves, 0);
  EXPECT_TRUE(reports.ended.empty());
}

}  // namespace
}  // namespace sora::test
