// The game in the browser page: the same core as the desktop, on the page's own thread. The game
// loop sleeps through Asyncify, so the page keeps painting and taking input while the game waits,
// from any static host (no worker, no special headers). The page (web/) starts it once the save
// folder is read from the browser's storage, and posts the player's input through sora_post.
#include <emscripten.h>

#include <deque>
#include <iostream>

#include "app/handlers.h"
#include "platform/headless/fields.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/web/frame_json.h"
#include "platform/web/mirror_text.h"
#include "platform/web/page_files.h"
#include "platform/web/page_text.h"
#include "platform/web/web_host.h"
#include "ui/event_loop.h"
#include "ui/focus.h"
#include "ui/options.h"
#include "ui/pad.h"
#include "ui/recorder.h"
#include "ui/spoken.h"
#include "ui/startup.h"

namespace {

std::deque<sora::InputEvent> inputs;
sora::WebHost* host = nullptr;
sora::Game* game = nullptr;
bool idle = false;                         // the loop waits for input
std::unique_ptr<sora::Recorder> recorder;  // with --record: every input, as the desktop records it

// The page hears of each save written, to keep it in the browser's storage.
EM_JS(void, PageSaved, (), { Module.page.saved(); });
EM_JS(void, PageStarted, (), { Module.page.started(); });
EM_JS(void, PageEnded, (int status), { Module.page.ended(status); });
// Sleeps until the page posts input (sora_post) or ms have passed (Asyncify).
EM_ASYNC_JS(void, PageWaitForInput, (int ms), { await Module.page.waitForInput(ms); });

}  // namespace

extern "C" {

// Input from the page: a click, move, mouse down or up (a list's entry in value), a slider's
// position, or a key (sora::Key in value).
EMSCRIPTEN_KEEPALIVE void sora_post(int type, int id, int value) {
  const auto t = static_cast<sora::InputEvent::Type>(type);
  // Moves over the same control that wait their turn fold into one, as on the desktop.
  if (t == sora::InputEvent::MouseMove && !inputs.empty() && inputs.back().type == t && inputs.back().id == id) return;
  inputs.push_back({t, id, value});
}

// No input waits and no handler runs: what a test waits for before it looks.
EMSCRIPTEN_KEEPALIVE int sora_idle() { return inputs.empty() && idle; }

// The page is hidden or going away (visibilitychange, pagehide): the hero is saved, as a close
// saves it. Between inputs (the loop asleep, no handler running) it is written at once, before
// the page returns from its event, so a tab closed right after an action keeps it. While a
// handler runs, the game is in the middle of what it does: the save waits as the next input, and
// a tab closed before then keeps the save of the last safe moment.
EMSCRIPTEN_KEEPALIVE void sora_page_hidden() {
  if (game && idle) {
    sora::SaveHeroInBackground(*game);  // on the page's one thread: written now
    return;
  }
  inputs.push_back({sora::InputEvent::Task, sora::kNoControl, 0, [](sora::Game& g) { sora::SaveHeroInBackground(g); }});
}

// A line of a scenario script that is not input (random, seed, set, expect), run between inputs
// as the desktop's real-input tests run them on the game's thread: the page's tests set the game
// up with it and read its fields; the player's input always comes through the page's events.
// Empty when it held, else why not.
EMSCRIPTEN_KEEPALIVE const char* sora_command(const char* line) {
  static std::string why;
  why.clear();
  try {
    for (const sora::ScriptCommand& c : sora::ParseScript(line)) {
      if (c.verb == "random") {
        for (std::size_t i = 0; i < c.words.size(); ++i) game->rng.Queue(sora::ScriptedDraw(c, i));
      } else if (c.verb == "seed") {
        game->rng.Seed(std::stoull(c.words[0]));
      } else if (c.verb == "set") {
        if (!sora::SetField(*game, c.words[0], sora::UnescapeBreaks(c.rest))) why = "cannot set " + c.words[0];
      } else if (c.verb == "expect") {
        const std::string expected = sora::UnescapeBreaks(c.rest);
        const auto actual = sora::GetField(*game, c.words[0]);
        if (actual != expected)
          why = c.words[0] + " expected \"" + expected + "\" but found \"" + actual.value_or("?") + "\"";
      } else {
        why = "not a command of the game's state: " + c.verb;
      }
    }
  } catch (const std::exception& e) {
    why = e.what();
  }
  return why.c_str();
}

// The control a name stands for (the page's tests find the controls by name).
EMSCRIPTEN_KEEPALIVE int sora_control(const char* name) { return game ? game->form.Id(name) : -1; }

// The gamepads' state at one look of the page (the Gamepad API's standard buttons: bit 0 up, 1
// down, 2 left, 3 right, 4 A, 5 B, 6 Start; the left stick in thousandths): the keys it
// presses, by the same rules as the desktop's pads, packed four bits a key (the key's number + 1),
// first key lowest. The page posts them to the game, or to its own dialog while one is open.
EMSCRIPTEN_KEEPALIVE int sora_pad(int buttons, int stickX, int stickY) {
  static sora::PadKeys pad;
  sora::PadState state;
  state.up = buttons & 1;
  state.down = buttons & 2;
  state.left = buttons & 4;
  state.right = buttons & 8;
  state.a = buttons & 16;
  state.b = buttons & 32;
  state.start = buttons & 64;
  state.stickX = static_cast<float>(stickX) / 1000;
  state.stickY = static_cast<float>(stickY) / 1000;
  int packed = 0, shift = 0;
  for (sora::Key k : pad.Update(state, host ? host->NowMs() : 0)) {
    if (shift >= 28) break;
    packed |= (static_cast<int>(k) + 1) << shift;
    shift += 4;
  }
  return packed;
}

// What the page's screen-reader mirror shows (web/mirror.js): the controls the player can point
// at now, in the focus's order, each with its role, its spoken name, its hover help and, for the
// slider and a list, its value; the focused control, and whether the keyboard leads.
EMSCRIPTEN_KEEPALIVE const char* sora_mirror() {
  static std::string out;
  out = "{\"focus\":" + std::to_string(game ? game->form.focus.control : sora::kNoControl);
  out += ",\"shown\":" + std::to_string(game && game->form.focus.shown ? 1 : 0) + ",\"controls\":[";
  if (game) {
    bool first = true;
    for (const sora::ControlId id : sora::FocusOrder(game->form)) {
      const sora::Control& c = game->form.Get(id);
      const char* role = c.kind == sora::Kind::TrackBar  ? "slider"
                         : c.kind == sora::Kind::ListBox ? "listbox"
                                                         : "button";
      out += first ? "{" : ",{";
      first = false;
      out += "\"id\":" + std::to_string(id) + ",\"role\":\"" + role + "\",\"name\":";
      sora::QuotedJson(out, sora::SpokenName(game->form, id));
      out += ",\"hint\":";
      sora::QuotedJson(out, c.design->hint);
      out += ",\"value\":" + std::to_string(c.kind == sora::Kind::ListBox ? c.itemIndex : c.value);
      out += ",\"max\":" + std::to_string(c.maxValue) + "}";
    }
  }
  out += "],\"texts\":";
  if (game) sora::AppendShownTexts(out, game->form);
  else out += "[]";
  out += "}";
  return out.c_str();
}

// The player's choice beside the canvas to soften flashes and shakes, taken at once.
EMSCRIPTEN_KEEPALIVE void sora_soft_effects(int on) {
  if (game) game->softEffects = on != 0;
}

// The recording so far, one line each (empty without --record): what the game received.
EMSCRIPTEN_KEEPALIVE const char* sora_recorded() {
  static std::string text;
  text.clear();
  if (recorder)
    for (const std::string& line : recorder->Lines()) text += line + "\n";
  return text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  // The page passes the game folder and the save as arguments: --game-dir DIR --save FILE [--seed N].
  std::vector<std::string> args(argv + 1, argv + argc);
  sora::UsingFiles files(sora::PageFiles());  // saves written without a pause (page_files.h)
  sora::UsePageForPictureText();
  std::string error;
  auto options = sora::ParseOptions(args, error);
  if (!options) {
    std::cerr << "soramina4: " << error << "\n";
    PageEnded(2);
    return 2;
  }
  sora::Paths paths{options->gameDir, options->saveFile};
  sora::WebHost webHost;
  host = &webHost;
  sora::Game g(webHost, paths);
  g.softEffects = options->softEffects.value_or(false);  // the page's stored choice
  game = &g;
  sora::RegisterAllHandlers(g);
  sora::EventLoop loop(g);
  try {
    sora::FormCreate(g, sora::StartOptions{options->seed});
  } catch (const sora::StartupError& e) {
    std::cerr << "soramina4: " << e.what() << "\n";
    PageEnded(3);
    return 3;
  }
  PageStarted();
  loop.StartTimers();
  if (!options->record.empty()) {
    // Kept in memory for the page to read; nothing is written to the file.
    recorder = std::make_unique<sora::Recorder>(options->record, g.seed, options->dev);
    loop.recorder = g.recorder = recorder.get();
    recorder->Handled(webHost.NowMs());  // idle time counts from here, where the timers start
  }
  idle = true;
  std::string lastSaved = g.save.lastWritten;
  while (!loop.Closed()) {
    if (!inputs.empty()) {
      const sora::InputEvent e = inputs.front();
      inputs.pop_front();
      idle = false;
      loop.Dispatch(e);
    } else {
      idle = false;  // a timer's handler runs
      loop.FireDueTimers();
      // The page's turn: until the next timer is due or the player's input comes, whichever is
      // first, as the desktop's loop waits (a second at most when no timer runs).
      const auto due = loop.NextDue();
      const std::int64_t wait = due ? std::max<std::int64_t>(0, *due - webHost.NowMs()) : 1000;
      if (inputs.empty()) {
        idle = true;
        PageWaitForInput(static_cast<int>(std::min<std::int64_t>(wait, 1000)));
      }
    }
    if (g.save.lastWritten != lastSaved) {
      lastSaved = g.save.lastWritten;
      PageSaved();
    }
  }
  loop.recorder = g.recorder = nullptr;
  PageSaved();
  PageEnded(g.save.lastFailed ? sora::kExitSaveFailed : 0);
  return 0;
}
