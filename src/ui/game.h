#pragma once
// The game as one object: the records, the tables, the window model and the host.
// Every operation of the game is a function taking Game&, the way the original's operations
// were methods of its one window class.
#include <array>
#include <concepts>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "core/random.h"
#include "core/records.h"
#include "core/save_guard.h"
#include "core/tables.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/host.h"
#include "ui/status_view.h"

namespace sora {

struct Game;
class Recorder;
using Handler = std::function<void(Game&, ControlId sender)>;

// The rules the status refresh applies between its drawing, in the game's order. Each belongs to
// the layer of what it rules on, which sets it when it registers its handlers (the window model
// knows nothing of the layers above it); a game without that layer leaves it unset.
struct StatusRules {
  void (*learnByStars)(Game&) = nullptr;    // a technique learned by the stars collected
  void (*openByProgress)(Game&) = nullptr;  // buttons and places opened by stars and flags
  void (*levelUps)(Game&) = nullptr;        // techniques raised by use, and the prizes of mastery
  void (*rewards)(Game&) = nullptr;         // the items given for feats
};

// Where the end of a battle leads, which the battle does not know: the world takes the hero out
// of the dungeon, the story shows the ending after the last boss. Each is set by its layer when it
// registers its handlers; a battle that ends where its layer is missing is a programming error.
struct BattleExits {
  void (*leaveDungeon)(Game&) = nullptr;  // back to the map (world)
  void (*ending)(Game&) = nullptr;        // the ending, after the boss of the last place (story)
};

// The design's timers.
struct Timer {
  const char* name;
  int interval;  // ms
  bool enabled;
  const char* handler;
  std::int64_t due = 0;  // next tick on the game's clock
};

struct Paths {
  std::filesystem::path gameDir;   // holds dat/ and cg/
  std::filesystem::path saveFile;  // the player's my.dat
  std::filesystem::path Dat(std::string_view file) const { return gameDir / "dat" / file; }
  std::filesystem::path Cg(std::string_view file) const { return gameDir / "cg" / file; }
  std::filesystem::path Res(std::string_view file) const { return gameDir / "res" / file; }
};

struct Game {
  Game(Host& host, Paths paths);

  tmy my;                           // the hero
  td d;                             // the place being walked
  std::array<tenemy, 100> enemy{};  // the roster; slots 1..4 fight
  u8 cur_waza = 0;                  // technique hovered or chosen, 0 none
  i32 target = 0;                   // slot aimed at, 0 none or the whole picture
  i32 turn_slot = 0;                // slot of the acting enemy, 0 on the hero side
  u8 boss_fight = 0;                // 1 during a boss battle
  bool picturesLeft = false;        // the start left pictures for after its first frame
  Tables tables;
  Form form;
  StatusRules statusRules;
  BattleExits battleExits;
  StatusView statusView{form};  // what the status display keeps between refreshes
  RandomSource rng;
  Host& host;
  Paths paths;
  bool devMode = false;  // the developer strip below the panels is in reach
  // The player chose softer effects: a flash is a coloured frame held once, the window does not
  // shake (for players sensitive to flashing pictures). The timing stays the game's own.
  bool softEffects = false;
  SaveGuard save;  // the save's lock and what was last written
  std::array<Timer, 6> timers;

  // Random(n): uniform 0..n-1, 0 for n <= 0.
  i32 Random(i32 n) { return rng(n); }
  // The control of that design name; an unknown name is a programming error and throws. A name
  // written in the code, the usual case, comes with its hash worked out by the compiler.
  Ctl c(ControlName name) {
    const ControlId id = form.Id(name);
    if (id == kNoControl) NoControlNamed(name.text());
    return Ctl(form, id);
  }
  // A name made or chosen while the game runs (not a literal: that is the overload above).
  template <typename Name>
  requires std::convertible_to<const Name&, std::string_view> &&(!std::is_array_v<Name>)Ctl c(const Name& name) {
    const ControlId id = form.Id(std::string_view(name));
    if (id == kNoControl) NoControlNamed(name);
    return Ctl(form, id);
  }
  Ctl c(ControlId id) { return Ctl(form, id); }
  // Repaint now: the frame is on the screen before the game goes on. Once the window is closing
  // nothing more is drawn.
  void Repaint() { Publish(/*betweenHandlers=*/false); }
  // Once the window is closing the running handler sleeps no more: it finishes at once.
  void Sleep(int ms) {
    ++hostCalls_;
    if (!host.Closing()) host.Sleep(ms);
  }
  // The event loop's repaint after a handler or a timer tick: a later frame may overtake it.
  void RepaintBetweenHandlers() { Publish(/*betweenHandlers=*/true); }
  // How many waits, frames and questions the game has asked of the host.
  std::uint64_t HostCalls() const { return hostCalls_; }
  // The Yes/No question (CP932 text); the answer is recorded when a recording runs.
  bool Confirm(const std::string& text);
  Recorder* recorder = nullptr;
  std::uint64_t seed = 0;  // the random seed of this run
  Timer& timer(std::string_view name);
  // Switching a timer on starts its interval afresh, as the toolkit's timers do.
  void SetTimerEnabled(std::string_view name, bool enabled);
  // What a layer above the window model keeps for this game, of a type that layer declares (the
  // opening's scroll, say), so that the model need not know it: made on the first use.
  template <typename T>
  T& LayerState() {
    std::shared_ptr<void>& kept = layerStates_[std::type_index(typeid(T))];
    if (!kept) kept = std::make_shared<T>();
    return *static_cast<T*>(kept.get());
  }

  // Handlers by the names the design gives them.
  void Register(std::string_view name, Handler h);
  const Handler* FindHandler(std::string_view name) const;
  // Runs the named handler; an empty name does nothing, and a name without a handler throws
  // std::logic_error.
  void Fire(std::string_view handlerName, ControlId sender = kNoControl);

 private:
  [[noreturn]] static void NoControlNamed(std::string_view name);
  void Publish(bool betweenHandlers) {
    ++hostCalls_;
    if (host.WantsFrames() && !host.Closing()) host.Publish(form.Snapshot(betweenHandlers));
  }
  // Found by a name's view, without making a string of it: a handler is fired at every input.
  struct HandlerNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, Handler, HandlerNameHash, std::equal_to<>> handlers_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> layerStates_;
  std::uint64_t hostCalls_ = 0;
};

// Each layer registers the handlers it owns; these are the window's own: start-up, the status
// display, messages and hover help, sound. The program registers every layer's (app/handlers.h).
void RegisterUiHandlers(Game& g);
// Registers a whole game's handlers: given to a host that makes its game itself.
using HandlerRegistration = void (*)(Game& g);

}  // namespace sora
