#pragma once
// Text written onto the game's pictures (the opening's story on its scrolling picture), drawn by
// the page in the game's faces and put into the picture's pixels without smoothing, as the
// desktop writes it without antialiasing.
namespace sora {

// Makes the page the pictures' text writer.
void UsePageForPictureText();

}  // namespace sora
