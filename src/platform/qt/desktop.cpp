#include "platform/qt/desktop.h"

#include <iostream>

namespace sora {
int RunDesktop(const AppOptions&, const Paths&, int, char**) {
  std::cerr << "soramina4: the window is not built yet; use --headless\n";
  return 1;
}
}  // namespace sora
