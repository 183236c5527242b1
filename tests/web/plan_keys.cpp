// The page's test's keys: a mouse scenario turned into the same choices made with the keyboard
// alone, or with a gamepad's keys alone, as the window's real-input test turns them.
//   soramina_plan_keys SEED SCRIPT [--pad]
// Prints the keyboard scenario; exit status 1 with the reason when it cannot be made.
#include <fstream>
#include <iostream>
#include <sstream>

#include "fixture.h"
#include "ui/keyboard_plan.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: soramina_plan_keys SEED SCRIPT [--pad]\n";
    return 2;
  }
  std::ifstream in(argv[2]);
  std::ostringstream text;
  text << in.rdbuf();
  const bool pad = argc > 3 && std::string(argv[3]) == "--pad";
  sora::test::TempDir folder;
  const sora::test::KeyboardPlan plan =
      sora::test::PlanKeyboard(folder.path, std::stoull(argv[1]), sora::ParseScript(text.str()), pad);
  if (!plan.error.empty()) {
    std::cerr << plan.error << "\n";
    return 1;
  }
  std::cout << plan.script;
  return 0;
}
