#include "platform/qt/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/log.h"

namespace sora {

namespace {

constexpr std::string_view kPrologue =
    "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\"><fontconfig>";

std::string EscapedForXml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// fontconfig's files are numbered by what they do: "NN-name.conf".
int Number(const std::string& name) {
  const bool numbered = name.size() > 7 && std::isdigit(static_cast<unsigned char>(name[0])) &&
                        std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '-' && name.ends_with(".conf");
  return numbered ? (name[0] - '0') * 10 + (name[1] - '0') : -1;
}

bool PlayerChoseAConfiguration() {
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  return names;
}

bool Parse(FcConfig* config, const std::string& xml) {
  return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue);
}

bool HasFamily(FcConfig* config, const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = FcFontList(config, pattern, objects);
  const bool found = fonts && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

// The game's configuration, once it holds every needed family; null otherwise, and where the
// system's configuration is not where the game looks for it.
FcConfig* BuildGameConfiguration(std::string_view rules, const std::vector<std::string>& needed,
                                 const FontConfigurationSources& sources) {
  std::error_code error;
  if (!std::filesystem::is_directory(sources.systemIncludes, error)) return nullptr;
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  const bool ready =
      Parse(config, GameFontConfiguration(sources, rules)) && FcConfigBuildFonts(config) &&
      std::all_of(needed.begin(), needed.end(), [&](const std::string& f) { return HasFamily(config, f); });
  if (ready) return config;
  FcConfigDestroy(config);
  return nullptr;
}

}  // namespace

std::vector<std::string> RenderingIncludes(const std::vector<std::string>& names) {
  std::vector<std::string> taken;
  for (const std::string& name : names) {
    const int n = Number(name);
    if ((n >= 10 && n <= 29) || (n >= 90 && n <= 99) || name == "50-user.conf" || name == "51-local.conf")
      taken.push_back(name);
  }
  std::sort(taken.begin(), taken.end());  // fontconfig reads a folder's files in this order
  return taken;
}

std::string GameFontConfiguration(const FontConfigurationSources& sources, std::string_view rules) {
  std::string xml(kPrologue);
  for (const std::string& folder : sources.fontFolders) xml += "<dir>" + EscapedForXml(folder) + "</dir>";
  // The caches the desktop's configuration names, so that the fonts' folders are not scanned.
  xml +=
      "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>"
      "<cachedir>~/.fontconfig</cachedir>";
  for (const std::string& name : RenderingIncludes(NamesIn(sources.systemIncludes)))
    xml += "<include ignore_missing=\"yes\">" + EscapedForXml(sources.systemIncludes + "/" + name) + "</include>";
  return xml + std::string(rules) + "</fontconfig>";
}

bool ReadFontConfiguration(std::string_view rules, const std::vector<std::string>& needed,
                           const FontConfigurationSources& sources) {
  const std::string rulesXml = std::string(kPrologue) + std::string(rules) + "</fontconfig>";
  if (!PlayerChoseAConfiguration()) {
    if (FcConfig* game = BuildGameConfiguration(rules, needed, sources)) {
      // fontconfig keeps its own reference to the configuration in use (older versions took this
      // one), so this one is not given back: the configuration lasts as long as the process.
      if (FcConfigSetCurrent(game)) return true;
      FcConfigDestroy(game);
    }
  }
  if (!FcInit()) return false;  // Qt tells of a font configuration it cannot read
  if (!Parse(FcConfigGetCurrent(), rulesXml))
    LogWarning(LogCategory::Font, "fontconfig did not take the faces' fallback fonts");
  return false;
}

}  // namespace sora
