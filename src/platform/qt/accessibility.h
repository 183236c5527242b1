#pragma once
// What a screen reader is told of the window, through Qt's accessibility (AT-SPI on the desktop):
// each control with its role and name (its caption, or a short Japanese description of a
// picture), and only what the player can see: a control hidden, covered by a panel or below the
// window's edge is told as invisible.
class QAccessibleInterface;
class QObject;
class QString;

namespace sora {

// Qt's accessibility factory for the game's widgets (installed once, with the window).
QAccessibleInterface* GameAccessible(const QString& className, QObject* object);
void InstallGameAccessibility();

}  // namespace sora
