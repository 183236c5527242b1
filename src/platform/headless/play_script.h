#pragma once
// A scenario script played on the headless host, for every runner that plays one (the program's
// --headless, the WebAssembly runner under node): the script checked whole before the game
// starts, the game made and started as the options say, the script played on virtual time with
// the transcript on stdout, the input recorded where --record asks, and the runner's exit status.
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/script.h"
#include "ui/game.h"
#include "ui/options.h"

namespace sora {

using Shooter = std::function<bool(const std::shared_ptr<const Frame>&, const std::string& file)>;

// Plays o.script on a game with the handlers `registerHandlers` gives. `shooter`, where the runner
// can draw the window, makes what draws a shot's frame into a file for the game about to play;
// without it, a script with a shot is refused whole.
int PlayScript(const AppOptions& o, const Paths& paths, HandlerRegistration registerHandlers,
               const std::function<Shooter(Game&)>& shooter = {});

}  // namespace sora
