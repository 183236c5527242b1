// soramina4-run.exe: the headless runner on Windows. The command line comes in UTF-16 (a save in
// a folder with a Japanese name must reach the game whole), and the transcript goes out as bytes:
// in text mode Windows would turn each line's LF into CR LF, and the transcript would no longer
// be the one every other build writes. The game folder is looked for beside the program.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>

#include "app/runner/script_runner.h"
#include "platform/win32/utf16.h"

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(sora::win32::Utf8(argv[i]));
  std::wstring program(32768, L'\0');
  program.resize(::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
  return sora::RunScriptRunner(args, std::filesystem::path(program).parent_path());
}
