/*
 * Plays a mouse scenario on a headless game as key presses and builds the new script from the
 * lines that passed. PlanKeyboard hands the commands in order to one Planner and stops at the
 * first it cannot carry out. Command picks keys from the live form, and presses and copied
 * commands alike end in Run, which plays a line before keeping it. Each choice rests on the state
 * the earlier lines left, so commands cannot be planned apart or out of order.
 */
#include "ui/keyboard_plan.h"

#include <algorithm>
#include <deque>
#include <map>
#include <sstream>

#include "app/handlers.h"
#include "ui/focus.h"
#include "ui/startup.h"

namespace sora::test {

namespace {

// Turns a parsed command back into text, since Run takes text. For set and expect, what follows
// the first word comes from rest, so words must not be empty there.
std::string LineOf(const ScriptCommand& c) {
  std::string line = c.verb;
  if (c.verb == "set" || c.verb == "expect") return line + " " + c.words[0] + (c.rest.empty() ? "" : " " + c.rest);
  for (const std::string& w : c.words) line += " " + w;
  return line;
}

class Planner {
 public:
  Planner(const std::filesystem::path& folder, std::uint64_t seed, bool padOnly)
      : g_(host_, Paths{SORA_TEST_GAME_DIR, folder / "my.dat"}), loop_(g_), runner_(g_, host_, loop_), pad_(padOnly) {
    RegisterAllHandlers(g_);
    FormCreate(g_, StartOptions{seed});
    loop_.StartTimers();
  }

  bool Run(const std::string& line) {
    std::ostringstream err;
    if (runner_.Run(ParseScript(line + "\n"), err) != kRunPassed) {
      error_ = "the keyboard scenario fails at \"" + line + "\": " + err.str();
      return false;
    }
    out_ += line + "\n";
    return true;
  }
  bool Press(sora::Key key) { return Run("key " + std::string(KeyName(key))); }

  // Brings the focus (and its ring) to the control.
  bool FocusOn(const std::string& name) {
    const ControlId target = g_.form.Id(name);
    for (int step = 0; step < 200; ++step) {
      const KeyboardFocus& f = g_.form.focus;
      if (f.shown && f.control == target) return true;
      // With no ring shown, or on a control that no longer takes the focus, a route has no
      // starting point, so one key is spent and the focus is looked at again.
      if (!f.shown || !TakesFocus(g_.form, f.control)) {
        if (!Press(pad_ ? Key::Focus : Key::Tab)) return false;  // places the focus
        continue;
      }
      if (pad_) {
        const std::vector<sora::Key> path = ArrowsTo(f.control, target);
        if (path.empty()) break;
        for (sora::Key arrow : path)
          if (!Press(arrow)) return false;
        continue;
      }
      if (!Press(Way(f.control, target))) return false;
    }
    error_ = "the focus never reached " + name;
    return false;
  }

  bool Command(const ScriptCommand& c) {
    if (c.verb == "click") return FocusOn(c.words[0]) && Press(pad_ ? Key::Space : Key::Return);
    if (c.verb == "move") {
      const ControlId id = g_.form.Id(c.words[0]);
      return !TakesFocus(g_.form, id) || FocusOn(c.words[0]);  // a background: no key points there
    }
    if (c.verb == "list") {
      const int entry = std::stoi(c.words[1]);
      if (!FocusOn(c.words[0])) return false;
      for (int step = 0; step < 1000 && g_.c(c.words[0]).ItemIndex() != entry; ++step)
        if (!Press(g_.c(c.words[0]).ItemIndex() < entry ? Key::Down : Key::Up)) return false;
      return g_.c(c.words[0]).ItemIndex() == entry;
    }
    if (c.verb == "slider") {
      const int position = std::stoi(c.words[1]);
      if (!FocusOn(c.words[0])) return false;
      // The position is read again after each press; if presses keep jumping over the wanted one,
      // the limit ends the loop and the comparison below gives false.
      for (int step = 0; step < 1000 && g_.c(c.words[0]).Position() != position; ++step)
        if (!Press(g_.c(c.words[0]).Position() < position ? Key::Right : Key::Left)) return false;
      return g_.c(c.words[0]).Position() == position;
    }
    return Run(LineOf(c));
  }

  const std::string& Script() const { return out_; }
  const std::string& Error() const { return error_; }

 private:
  // An arrow where the target is the neighbour that way, else the shorter way round with Tab.
  sora::Key Way(ControlId from, ControlId to) const {
    for (sora::Key arrow : {Key::Left, Key::Right, Key::Up, Key::Down})
      if (Neighbour(g_.form, from, arrow) == to) return arrow;
    const std::vector<ControlId> order = FocusOrder(g_.form);
    const auto at = std::find(order.begin(), order.end(), from) - order.begin();
    const auto there = std::find(order.begin(), order.end(), to) - order.begin();
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    // Adding n keeps the remainder from going negative. With 5 controls, from index 4 to 1 is (1 -
    // 4 + 5) % 5 = 2 forward and 3 back, so Tab; a tie also goes to Tab.
    return ((there - at + n) % n) <= ((at - there + n) % n) ? Key::Tab : Key::BackTab;
  }

  // The fewest arrows from one control to another, the way the arrows go now; none when there is
  // no way.
  std::vector<sora::Key> ArrowsTo(ControlId from, ControlId to) const {
    // A breadth-first search: cameBy marks the controls reached and how. The start's own key is a
    // filler, as the walk back stops before reading it.
    std::map<ControlId, std::pair<ControlId, sora::Key>> cameBy{{from, {kNoControl, Key::Up}}};
    std::deque<ControlId> next{from};
    while (!next.empty() && !cameBy.count(to)) {
      const ControlId at = next.front();
      next.pop_front();
      for (sora::Key arrow : {Key::Up, Key::Down, Key::Left, Key::Right}) {
        const ControlId n = Neighbour(g_.form, at, arrow);
        if (n != kNoControl && cameBy.emplace(n, std::pair{at, arrow}).second) next.push_back(n);
      }
    }
    std::vector<sora::Key> path;
    if (!cameBy.count(to)) return path;
    for (ControlId at = to; at != from; at = cameBy[at].first) path.insert(path.begin(), cameBy[at].second);
    return path;
  }

  // Declaration order matters: g_ is built from host_, loop_ from g_, and runner_ from all three.
  HeadlessHost host_;
  Game g_;
  EventLoop loop_;
  ScriptRunner runner_;
  bool pad_;
  std::string out_, error_;
};

}  // namespace

KeyboardPlan PlanKeyboard(const std::filesystem::path& folder, std::uint64_t seed,
                          const std::vector<ScriptCommand>& mouse, bool padOnly) {
  Planner planner(folder, seed, padOnly);
  KeyboardPlan plan;
  for (const ScriptCommand& c : mouse)
    if (!planner.Command(c)) {
      plan.error = planner.Error();
      break;
    }
  // Filled after a failure too, with the lines that passed before it.
  plan.script = planner.Script();
  return plan;
}

}  // namespace sora::test
