#pragma once
// Music and SoundFont files are looked at before they reach the mixer: FluidSynth, given a file
// that is not a standard MIDI file (a text, an empty file, a RIFF container), can spin on it for
// ever on the audio thread and flood stderr with errors.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sora {

// Why these bytes are no standard MIDI file the synthesiser can play, or nullopt: a header chunk
// "MThd" of a known format, then as many "MTrk" chunks as it says, each a well-formed stream of
// events inside its chunk ending with the end-of-track event. Other chunks are skipped.
std::optional<std::string> MidiProblem(std::string_view bytes);
// The same for a file; a file that cannot be read, or is not a regular file, is a problem too.
std::optional<std::string> MidiFileProblem(const std::filesystem::path& file);
// Why a file is no SoundFont (a RIFF "sfbk" container of the size it claims), or nullopt.
std::optional<std::string> SoundFontProblem(const std::filesystem::path& file);

}  // namespace sora
