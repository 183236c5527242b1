// soramina4.exe: the game in its Windows window, or on the headless host for scripted runs.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/handlers.h"
#include "core/log.h"
#include "core/safe_file.h"
#include "core/user_dirs.h"
#include "platform/win32/view_faces.h"
#include "platform/win32/view_game.h"
#include "platform/win32/view_text.h"
#include "platform/win32/view_transcript.h"
#include "ui/options.h"
#include "ui/settings.h"
#include "ui/startup.h"

namespace {

sora::win::WinGame* running = nullptr;

// Ctrl+C, Ctrl+Break or the console closing: the game finishes what it does and saves, as for a
// close of the window; the console waits for it.
BOOL WINAPI OnConsoleStop(DWORD) {
  if (running) running->CloseUnwatched(10000);
  return TRUE;
}

// A program of the window's kind has no console of its own: started from one, it writes there.
void UseParentConsole() {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (err && err != INVALID_HANDLE_VALUE) return;  // already given somewhere to write
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
}

// Every monitor's own scale: the window is never blurred by the system enlarging it.
void BeSharpOnEveryMonitor() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto set =
      reinterpret_cast<SetContext>(reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
  if (!set || !set(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)))) SetProcessDPIAware();
}

std::filesystem::path ExecutableDir() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (n < self.size()) {
      self.resize(n);
      break;
    }
    self.resize(self.size() * 2);
  }
  return std::filesystem::path(self).parent_path();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  UseParentConsole();
  int argc = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> utf8;
  for (int i = 0; i < argc; ++i) utf8.push_back(sora::win::Narrow(wide[i]));
  LocalFree(wide);

  std::vector<std::string> args(utf8.begin() + std::min<std::size_t>(1, utf8.size()), utf8.end());
  std::string error;
  auto options = sora::ParseOptions(args, error);
  if (!options) {
    std::cerr << "soramina4: " << error << "\n\n" << sora::UsageText();
    return 2;
  }
  if (options->help) {
    std::cout << sora::UsageText();
    return 0;
  }
  if (options->version) {
    std::cout << "soramina4 " << SORA_VERSION << "\n";
    return 0;
  }
  sora::Paths paths{sora::FindGameDir(*options, ExecutableDir()), sora::DefaultSaveFile(*options)};
  if (paths.saveFile.empty()) {
    std::cerr << "soramina4: there is no folder to keep the save in; give one with --save FILE\n";
    return 2;
  }
  if (!options->record.empty()) {
    if (auto why = sora::CheckWritable(options->record)) {
      std::cerr << "soramina4: cannot record to " << options->record.string() << ": " << *why << "\n";
      return 2;
    }
  }
  sora::win::LoadFaces(paths.gameDir / "res" / "fonts");
  sora::win::UseGdiForPictures();
  // Scripted runs have a program of their own beside this one, without a window.
  if (options->headless) {
    std::cerr << "soramina4: scripted runs (--headless) are played by soramina4-run.exe beside this program\n";
    return 2;
  }

  BeSharpOnEveryMonitor();
  sora::OpenLog(sora::DefaultLogFile());
  // The window's scale, full screen and the softer effects are remembered between runs; the
  // command line wins.
  const std::filesystem::path settingsFile = sora::UserDir("XDG_CONFIG_HOME", ".config") / "soramina4" / "settings.ini";
  sora::Settings settings = sora::Settings::Read(settingsFile);
  const int remembered = settings.Number("window", "scale").value_or(0);
  const int scale = options->scale > 0 ? options->scale : std::clamp(remembered, 0, 4);
  if (options->scale > 0) settings.Set("window", "scale", std::to_string(scale));
  sora::AppOptions chosen = *options;
  if (options->softEffects) settings.SetSwitch("effects", "soft", *options->softEffects);
  chosen.softEffects = options->softEffects.value_or(settings.Switch("effects", "soft").value_or(false));
  if (settings.Changed()) settings.Write(settingsFile);

  sora::win::WinGame::HostWrapper tap;
  if (const wchar_t* file = _wgetenv(L"SORA_TRANSCRIPT"); file && *file)
    tap = [path = std::filesystem::path(file)](sora::Host& real) {
      return std::make_unique<sora::win::TranscriptHost>(real, path);
    };
  sora::win::WinGame game(chosen, paths, sora::RegisterAllHandlers, scale, tap);
  running = &game;
  SetConsoleCtrlHandler(&OnConsoleStop, TRUE);
  const int status = game.Run(settings.Switch("window", "fullscreen").value_or(false), [settingsFile](bool on) {
    sora::Settings now = sora::Settings::Read(settingsFile);
    now.SetSwitch("window", "fullscreen", on);
    if (now.Changed()) now.Write(settingsFile);
  });
  SetConsoleCtrlHandler(&OnConsoleStop, FALSE);
  running = nullptr;
  return status;
}
