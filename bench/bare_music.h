#pragma once
// The reference music player: SDL2_mixer with FluidSynth and a SoundFont playing one MIDI file in
// a loop, opened as the game's speakers open the device, and nothing else. Built as a module that
// the bare window loads after its first frame (as the game loads SDL2_mixer only then), and as a
// program of its own for listening to it.

extern "C" {
// Opens the device and starts the piece, looping; 0 when it plays, otherwise the reason is on stderr.
int BareMusicStart(const char* soundFont, const char* midi);
}
