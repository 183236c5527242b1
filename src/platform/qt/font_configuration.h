#pragma once
// What fontconfig knows in the game's process. The game names its own faces, so of the desktop's
// font configuration it needs only how text is rendered (smoothing, hinting, the colour filter),
// the player's and the administrator's own files, and the installed fonts its faces were cut
// from. It does not read the rest: the family rules for the desktop's other fonts and the list
// of every installed font, which are most of what a start spends on fonts.
#include <string>
#include <string_view>
#include <vector>

namespace sora {

// Where fontconfig's system configuration lives and what the game takes from it.
struct FontConfigurationSources {
  std::string systemIncludes = "/etc/fonts/conf.d";
  // The folders the installed fonts are in: Debian's, then Fedora's, then Arch's.
  std::vector<std::string> fontFolders{"/usr/share/fonts/opentype/ipafont-gothic",
                                       "/usr/share/fonts/opentype/ipafont-mincho",
                                       "/usr/share/fonts/ipa-gothic",
                                       "/usr/share/fonts/ipa-pgothic",
                                       "/usr/share/fonts/ipa-mincho",
                                       "/usr/share/fonts/OTF"};
};

// Of the files in the system's conf.d, those the game reads: the rendering settings (10–29), the
// player's and the administrator's files (50-user.conf, 51-local.conf) and the synthesised
// styles (90–99), in fontconfig's order.
std::vector<std::string> RenderingIncludes(const std::vector<std::string>& names);

// The game's configuration as fontconfig reads it: the installed fonts' folders, the usual cache
// folders, the system's rendering files and the game's own `rules`.
std::string GameFontConfiguration(const FontConfigurationSources& sources, std::string_view rules);

// Makes that configuration fontconfig's own for the process, with `rules`, before the toolkit
// first asks for a font, when every family of `needed` is among its fonts and the system's
// conf.d is there. Otherwise, or when the player chose a configuration (FONTCONFIG_FILE,
// FONTCONFIG_PATH, FONTCONFIG_SYSROOT), fontconfig reads the desktop's configuration as usual and
// `rules` are added to it. Returns whether the game's configuration is the one in use.
bool ReadFontConfiguration(std::string_view rules, const std::vector<std::string>& needed,
                           const FontConfigurationSources& sources = {});

}  // namespace sora
