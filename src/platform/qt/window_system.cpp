#include "platform/qt/window_system.h"

#include <QByteArray>
#include <QtGlobal>

namespace sora {

void ChooseWindowSystem() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  // Qt itself would take Wayland whenever WAYLAND_DISPLAY is set and its plugin is installed.
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
}

bool OnWaylandDesktop() { return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

}  // namespace sora
