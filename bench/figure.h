#pragma once
// The benchmarks' one line per figure: its name, the value, the target beside it, whether the
// target holds, and what the value was made of.
#include <cstdio>
#include <string>

namespace sora::bench {

enum class Bound { AtMost, AtLeast };

// Pads to a width in characters (not bytes), so that lines with × and ≤ stay in columns.
inline std::string Pad(const std::string& s, std::size_t width) {
  std::size_t chars = 0;
  for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
  return chars >= width ? s + " " : s + std::string(width - chars, ' ');
}

inline std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Prints the figure's line and returns whether its target holds.
inline bool PrintFigure(const std::string& name, double value, int decimals, const std::string& unit, Bound bound,
                        double target, const std::string& detail) {
  const bool ok = bound == Bound::AtMost ? value <= target : value >= target;
  const std::string shown = Fixed(value, decimals) + " " + unit;
  const std::string goal = std::string(bound == Bound::AtMost ? "≤ " : "≥ ") + Fixed(target, decimals) + " " + unit;
  std::printf("%s%s%s%s%s\n", Pad(name, 34).c_str(), Pad(shown, 16).c_str(), Pad("target " + goal, 24).c_str(),
              Pad(ok ? "ok" : "MISSED", 8).c_str(), detail.c_str());
  std::fflush(stdout);
  return ok;
}

}  // namespace sora::bench
