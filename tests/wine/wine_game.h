#pragma once
// The Windows program under Wine on the tests' X desktop, driven as a player's hand drives it:
// the pointer and the keys through the X server (XTest) into the Wine window, the close through
// the window manager's message. Every test of a run shares one Wine prefix (made once, the slow
// part of Wine's first start); the program writes what the player saw and heard to a transcript
// (SORA_TRANSCRIPT), which is compared with the headless runner's.
#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace sora::test {

// Why the Windows tests cannot run here (no Wine, no Windows program built); empty when they can.
std::string WineMissing();
// Makes the run's Wine prefix if it is not there yet; empty, or why it could not.
std::string PrepareWinePrefix();

class WineGame {
 public:
  // The program on the save folder/my.dat with the seed, muted, its transcript in the folder.
  WineGame(const std::filesystem::path& folder, std::uint64_t seed, const std::vector<std::string>& more = {});
  ~WineGame();
  WineGame(const WineGame&) = delete;
  WineGame& operator=(const WineGame&) = delete;

  // Waits for the game's window to show its first frame; false with the reason.
  bool AwaitWindow(std::string* why);
  // The game's window (X), its client area's corner on the screen and the client's size.
  unsigned long window() const { return window_; }
  QPoint ClientCorner() const;
  // The pointer onto a point of the window's design pixels, and its left button.
  void MoveTo(QPoint design);
  // The pointer to the screen's bottom right corner, away from every window.
  void ParkPointer();
  void Press();
  void Release();
  // A key by its X name ("Tab", "Return", "space", ...), with another held down meanwhile
  // ("Alt_L") where one is given.
  void Tap(const char* keysym, const char* held = nullptr);
  // The window's pixels (707 × height at scale 1).
  QImage Shot(int height) { return Shot(707, height); }
  QImage Shot(int width, int height);
  // Where the window stands on the screen and its size, as the X server has them.
  QRect Geometry() const;
  // The question box, once it shows (waiting at most `ms`).
  std::optional<unsigned long> AwaitBox(int ms);
  // The program's windows that show beside its own and its boxes (a tooltip).
  std::vector<unsigned long> OtherWindows() const;
  // What the window manager sends when the player clicks the window's close box.
  void AskToClose();
  // The session ends, as when the player logs off (wineboot --end-session: every window is
  // asked WM_QUERYENDSESSION, then told WM_ENDSESSION); false when wineboot could not be run.
  bool EndSession();
  // Waits for the program to end; its exit status, or nullopt when it did not end in time.
  std::optional<int> AwaitExit(std::chrono::seconds within);
  std::vector<std::string> Transcript() const;
  // The recorded input (the --record file), without waits and the seed.
  std::vector<std::string> RecordedInput() const;
  std::string Errors() const;  // what the program wrote to stderr
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::optional<unsigned long> FindWindow(const std::string& title) const;
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  Display* input_ = nullptr;  // the hand
  Display* view_ = nullptr;   // the windows
  unsigned long window_ = 0;
};

}  // namespace sora::test
