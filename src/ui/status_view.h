#pragma once
// What the status display keeps between its refreshes: each caption it shows, on its label (found
// once, when the window is made), with the values the caption was made from.
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "core/int32.h"
#include "core/kept.h"
#include "ui/form.h"

namespace sora {

// A label's caption made by a fixed format from a few values, and made again only when one of
// them differs from the values it was made from: the status is refreshed many times a second,
// mostly to the texts it already shows, and the label keeps its caption meanwhile. The values are
// kept and compared by value (an address is not a value, and does not compile here); the format
// is a plain function of them alone, with nothing captured, so that nothing else can go into the
// text unseen. In the debug mode of kept values (core/kept.h) every use makes the text again and
// compares it with the kept one and with the label's.
template <typename... Values>
class KeptCaption {
  static_assert((!std::is_pointer_v<Values> && ...), "a caption's values are compared by value, not by address");

 public:
  using Format = void (*)(std::string& out, const Values&... values);
  KeptCaption(ControlId label, Format format) : label_(label), format_(format) {}

  // The label shows the caption of these values.
  void Show(Form& form, const Values&... values) {
    if (!kept_ || !(*kept_ == std::tie(values...))) {
      kept_.emplace(values...);
      format_(text_, values...);
      if (form.Get(label_).caption != text_) form.Edit(label_).caption = text_;
    } else if (CheckingKept()) {
      std::string again;
      format_(again, values...);
      if (again != text_) KeptValueWrong("a status caption differs from the one its values make");
      if (form.Get(label_).caption != text_) KeptValueWrong("a status label's caption was changed behind its back");
    }
  }
  // The label shows a text of its own instead ("Max", or nothing), and the values are forgotten.
  void ShowInstead(Form& form, const std::string& text) {
    kept_.reset();
    if (form.Get(label_).caption != text) form.Edit(label_).caption = text;
  }

 private:
  ControlId label_;
  Format format_;
  std::optional<std::tuple<Values...>> kept_;
  std::string text_;
};

struct StatusView {
  explicit StatusView(const Form& form);

  ControlId heroPanel, heroCondition, hpGauge, mpGauge;
  ControlId techniqueLevel, techniqueUses, techniqueAbout, techniqueName, techniqueGauge;
  std::array<ControlId, 4> enemyPanels;

  KeptCaption<i32, i32, i32, i32> attributes;  // sun, water, demon, angel
  KeptCaption<i32> stars, starsRisen, money;
  // Name, level, exp, Hp, most Hp, Mp, most Mp, attack, magic, defence, luck, life, spirit, spirits.
  KeptCaption<std::string, i32, i32, i32, i32, i32, i32, i32, i32, i32, i32, i32, std::string, i32> hero;
  // Name, job, level, Hp, most Hp, Mp, most Mp, spirit, spirits, attribute, condition.
  using EnemyText = KeptCaption<std::string, std::string, i32, i32, i32, i32, i32, std::string, i32, i32, i32>;
  std::array<EnemyText, 4> enemies;
  KeptCaption<i32> level, uses;
  KeptCaption<i32, std::string> name;                        // technique, its level's name
  KeptCaption<std::string, std::string, std::string> about;  // power, cost, remark
  KeptCaption<std::string, i32> place;                       // place, distance left
};

}  // namespace sora
