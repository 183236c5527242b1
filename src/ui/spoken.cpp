/*
 * Turns a control into the UTF-8 words a screen reader says, chosen by its kind: a picture goes
 * through a fixed table keyed by control name, while captions and list entries are converted from
 * Shift-JIS.
 */
#include "ui/spoken.h"

#include "core/text.h"

namespace sora {

namespace {

struct Description {
  std::string_view control;
  const char* words;
};
constexpr Description kPictures[] = {
    {"cg", "場面の絵"},          {"start_cg", "タイトルの絵"},   {"jau_cg", "ヂャウの絵"},
    {"room", "わがやの部屋"},    {"hana", "植物の絵"},           {"cg_f", "フィギュアの絵"},
    {"open_cg", "オープニング"}, {"end_cg", "エンディングの絵"}, {"end_cg2", "スターダンスの絵"},
    {"Image19", "剣の絵"},       {"Image20", "カードの絵"},
};

}  // namespace

const char* PictureWords(std::string_view control) {
  for (const Description& d : kPictures)
    if (d.control == control) return d.words;
  // Tested after the table, so "Image19" and "Image20" keep their own words while "Image3" is
  // called a figure.
  if (control.starts_with("Image")) return "フィギュア";  // the home's figures
  return "絵";
}

std::string SpokenName(const Form& form, ControlId id) {
  const Control& c = form.Get(id);
  switch (c.kind) {
    case Kind::Image: return PictureWords(form.Name(id));
    case Kind::Gauge: return std::to_string(c.value) + "/" + std::to_string(c.maxValue);
    case Kind::ListBox:
      // With nothing chosen, or an index past the last entry, the list's caption is spoken
      // instead.
      if (c.itemIndex >= 0 && static_cast<std::size_t>(c.itemIndex) < c.items.size())
        return SjisToUtf8(c.items[static_cast<std::size_t>(c.itemIndex)]);
      return SjisToUtf8(c.caption);
    default: return SjisToUtf8(c.caption);
  }
}

}  // namespace sora
