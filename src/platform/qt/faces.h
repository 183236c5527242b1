#pragma once
// The game's three faces. Each is the game's own cut of an installed Japanese font (only the
// characters the game shows, in the game folder's res/fonts), backed by the font it was cut
// from: that one draws any character the cut leaves out, and the whole face when the game's
// files are missing. Both draw a character with the same pixels.
#include <QFont>

#include <filesystem>

#include "ui/paint.h"

namespace sora {

// The game's three faces.
inline constexpr Face kFaces[] = {Face::PGothic, Face::Gothic, Face::Mincho};

// Where the game's faces are: set before the first text is drawn; unset, the installed fonts
// draw every face.
void UseFacesIn(const std::filesystem::path& folder);
// Gives fontconfig the game's configuration (what the faces need of the desktop's, and the
// installed fonts after them), once a run: before the toolkit first asks for a font. LoadFaces
// does it first; whatever may draw text before the faces are loaded calls it earlier.
void ReadFacesFontConfiguration();
// Registers that folder's faces with the toolkit, and the design's names for them, once a run; a
// call while another thread does it waits for it. Whatever draws text calls it first (FaceFont
// does; the program calls it earlier, off the way of its first frame).
void LoadFaces();
// A font of the face at the toolkit's default size, by the game's family (the font configuration
// puts the installed font after it), once the faces are loaded. Only a description: the family
// is looked up when it first measures or draws.
QFont FaceFont(Face face);
// The family of the installed font the face was cut from.
const char* InstalledFamily(Face face);

}  // namespace sora
