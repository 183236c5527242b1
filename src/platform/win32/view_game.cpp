#include "platform/win32/view_game.h"

#include <windows.h>

#include <chrono>
#include <memory>

#include "core/log.h"
#include "platform/win32/audio.h"
#include "platform/win32/dialog.h"
#include "platform/win32/view.h"
#include "platform/win32/view_host.h"
#include "platform/win32/view_text.h"
#include "ui/design.h"
#include "ui/recorder.h"
#include "ui/startup.h"

namespace sora::win {

WinGame::WinGame(const AppOptions& o, const Paths& paths, HandlerRegistration registerHandlers, int scale,
                 const HostWrapper& wrapHost)
    : options_(o), design_(WindowDesign()) {
  design_.visibleHeight = o.dev ? kDesignHeight : kPlayHeight;
  window_ = std::make_unique<Window>(
      design_,
      [this](const InputEvent& e) {
        if (loop_) loop_->Post(e);
      },
      paths.gameDir / "res", scale);
  audio_ = std::make_unique<Audio>(o.mute);
  host_ = std::make_unique<WinHost>(*window_, *audio_);
  if (wrapHost) wrapped_ = wrapHost(*host_);
  game_ = std::make_unique<Game>(wrapped_ ? *wrapped_ : static_cast<Host&>(*host_), paths);
  game_->devMode = o.dev;
  game_->softEffects = o.softEffects.value_or(false);
  registerHandlers(*game_);
  loop_ = std::make_unique<EventLoop>(*game_);
  window_->SetCloseHandler([this](bool unwatched) {
    if (unwatched) host_->NobodyWatching();
    host_->BeginClosing();
    loop_->RequestClose();
  });
  // The session may end the process once this returns: it returns when the hero is saved.
  window_->SetSessionEndWait([this] {
    std::unique_lock lock(mu_);
    finishedWake_.wait_for(lock, std::chrono::seconds(20), [this] { return finished_; });
  });
}

WinGame::~WinGame() {
  if (gameThread_.joinable()) {  // Run never returned
    host_->WindowGone();
    loop_->RequestClose();
    std::unique_lock lock(mu_);
    finishedWake_.wait(lock, [this] { return finished_; });
    gameThread_.detach();
  }
}

void WinGame::Finish(int status) {
  status_ = status;
  {
    std::lock_guard lock(mu_);
    finished_ = true;
  }
  finishedWake_.notify_all();
  window_->RunOnWindowThread([this] {
    window_->AllowClose();
    if (window_->Handle()) DestroyWindow(window_->Handle());
  });
}

void WinGame::GameThread() {
  Play();
  // The thread is not let end: a thread that ends runs the destructors of its thread-local objects
  // (the game keeps a few), and under mingw-w64 these now and then run after the thread's storage
  // has gone, which crashes the program just after the hero was saved. It ends with the process.
  for (;;) ::Sleep(INFINITE);
}

void WinGame::Play() {
  try {
    FormCreate(*game_, StartOptions{options_.seed});
  } catch (const StartupError& e) {
    // The details, in English, go to the warnings log; the player reads Japanese.
    LogWarning(LogCategory::File, std::string("the game cannot start: ") + e.what());
    const std::string text =
        "ゲームを始められません。ゲームのフォルダ（dat と cg）のファイルが見つからないか、"
        "壊れています。\n\nくわしいことは次のファイルに書きました：\n" +
        DefaultLogFile().string();
    if (!e.toldPlayer && !host_->Unwatched()) {
      auto shown = std::make_shared<std::atomic<bool>>(false);
      window_->RunOnWindowThread([text, shown] {
        AskBox(nullptr, DialogKind::Error, Widen(text));
        *shown = true;
        shown->notify_all();
      });
      shown->wait(false);
    }
    Finish(kExitCannotStart);
    return;
  }
  std::unique_ptr<Recorder> recorder;
  if (!options_.record.empty()) {
    recorder = std::make_unique<Recorder>(options_.record, game_->seed, options_.dev);
    loop_->recorder = game_->recorder = recorder.get();
    recorder->Handled(game_->host.NowMs());
  }
  loop_->Run();  // returns once the window closed and the hero was saved
  if (recorder && !recorder->Write())
    LogWarning(LogCategory::File, "cannot write the recording " + options_.record.string());
  Finish(game_->save.lastFailed ? kExitSaveFailed : 0);
}

int WinGame::Run(bool fullScreen, const std::function<void(bool)>& onFullScreenChanged) {
  if (!window_->Create()) {
    LogWarning(LogCategory::Window, "the window cannot be made");
    return kExitCannotStart;
  }
  window_->SetOnFullScreenChanged(onFullScreenChanged);
  if (fullScreen) {
    // Full screen as the player left it, once the first frame shows.
    window_->RunOnWindowThread([this] {
      if (window_->FramesShown() > 0) window_->SetFullScreen(true);
      else window_->RunOnWindowThread([this] { window_->SetFullScreen(true); });
    });
  }
  gameThread_ = std::thread([this] { GameThread(); });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  host_->WindowGone();
  loop_->RequestClose();
  std::unique_lock lock(mu_);
  finishedWake_.wait(lock, [this] { return finished_; });
  gameThread_.detach();  // its work is done (GameThread)
  return status_;
}

void WinGame::CloseUnwatched(int waitMs) {
  window_->RunOnWindowThread([this] {
    host_->NobodyWatching();
    host_->BeginClosing();
    loop_->RequestClose();
  });
  std::unique_lock lock(mu_);
  finishedWake_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return finished_; });
}

}  // namespace sora::win
