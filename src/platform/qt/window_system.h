#pragma once
// Which of the desktop's window systems the game's window uses. On a Wayland desktop that also
// offers X (XWayland, as GNOME, KDE Plasma and the others do), the game takes X: there its window
// gets the desktop's own frame with only a close button, its questions stand over it, it shakes
// as a whole, and it is the path the tests play. Only a desktop without X gets Qt's Wayland
// platform, where it is installed; a platform the player names (QT_QPA_PLATFORM) is always used.
namespace sora {

// Sets QT_QPA_PLATFORM for the application about to be made. Before any QGuiApplication.
void ChooseWindowSystem();

// The desktop is a Wayland compositor's, whether the window goes through XWayland or not. A
// Wayland compositor places windows itself: the game cannot move its window there, and shakes
// the picture inside it instead.
bool OnWaylandDesktop();

}  // namespace sora
