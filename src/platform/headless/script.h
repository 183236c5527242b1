#pragma once
// Scenario scripts: one command a line, run against the game on the headless host.
//   click NAME | move NAME | move form | list NAME INDEX | slider NAME POS | answer yes|no
//   random V[/N] [V[/N] ...] (V of Random(N): a draw from another range fails) | wait MS | set PATH VALUE | expect PATH
//   VALUE | close seed N (re-seeds the random source; recordings start with it) shot FILE (a picture of the window as
//   it stands, where the runner can draw one) shot FILE N (a picture of the N-th frame the next command paints: a
//   moment of an animation)
//   key KEY (Tab, BackTab, Left, Right, Up, Down, Home, End, PageUp, PageDown, Space, Return,
//   Escape, Help, Focus: the keyboard's keys and the gamepad's first press)
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "core/read_file.h"
#include "platform/headless/headless_host.h"
#include "ui/event_loop.h"

namespace sora {

// The commands a script may give.
enum class ScriptVerb : std::uint8_t {
  Click,
  Move,
  List,
  Slider,
  Answer,
  Random,
  Wait,
  Seed,
  Set,
  Expect,
  Close,
  Shot,
  Key
};

struct ScriptCommand {
  int line = 0;
  std::string verb;
  ScriptVerb kind = ScriptVerb::Close;  // the verb, known once the reader has checked it
  std::vector<std::string> words;       // the arguments split at blanks
  std::string rest;                     // everything after the first argument (for set and expect)
};

// Reads a script a line at a time, each command checked as it is read: a script of any length
// runs in the same memory.
class ScriptReader {
 public:
  explicit ScriptReader(std::istream& in) : in_(in) {}
  // The next command into c, reusing its buffers; false at the end. Throws ScriptError
  // ("line N: ...") for an unknown command or a malformed argument: numbers are 32-bit (a seed
  // 64-bit), a wait at most a day.
  bool Next(ScriptCommand& c);

 private:
  // The next line into raw_ without its line feed; false at the end of the text. The text is
  // read a block at a time, since a long script is read twice (checked whole, then played).
  bool ReadLine();
  std::istream& in_;
  std::string raw_;
  std::string block_;
  std::size_t at_ = 0;  // the first byte of block_ not yet taken
  int line_ = 0;
};

// Word i of a random command: V, a result of any range, or V/N, the result V of a draw that must
// ask for Random(N). Throws ScriptError unless V lies in 0..N-1.
RandomSource::Scripted ScriptedDraw(const ScriptCommand& c, std::size_t i);

// The whole script at once, checked as ScriptReader checks it.
std::vector<ScriptCommand> ParseScript(std::string_view text);

// A script file checked whole, then ready to be read again from its start as it runs: a wrong
// line anywhere is told before anything has happened, and a script of any length plays in the
// same memory. One that cannot be read twice (a pipe) is kept whole, once its writer has ended;
// a pipe that gives nothing for pipeSilence is an error. Each command checked is shown to seen.
// Null when the file cannot be read (a FIFO nobody writes, a device, a folder), with the message
// in *why; throws ScriptError for a wrong line, and for one longer than kMaxScriptLine.
std::unique_ptr<std::istream> OpenCheckedScript(const std::filesystem::path& file,
                                                const std::function<void(const ScriptCommand&)>& seen = {},
                                                std::string* why = nullptr,
                                                std::chrono::milliseconds pipeSilence = kPipeSilence);

// Whether the script is a recording made with --dev (its first line says so), which plays only
// with --dev. Leaves the script at its start.
bool RecordedWithDev(std::istream& script);

// Exit codes of a run: every command held; an expectation failed; the script was wrong.
enum RunResult { kRunPassed = 0, kRunFailed = 1, kRunScriptError = 2 };

class ScriptRunner {
 public:
  ScriptRunner(Game& g, HeadlessHost& host, EventLoop& loop) : g_(g), host_(host), loop_(loop) {}
  // Runs the commands in order; writes FAIL or ERROR lines to err.
  RunResult Run(const std::vector<ScriptCommand>& commands, std::ostream& err);
  // Runs the commands as they are read; a malformed line stops the run there, as a failed
  // command does.
  RunResult Run(ScriptReader& script, std::ostream& err);
  // Lets ms of virtual time pass, the timers firing as they fall due.
  void Wait(std::int64_t ms);
  // One input event, then the timers that fell due meanwhile.
  void Input(const InputEvent& e);
  // Draws a frame into a picture file; without it, shot is a script error.
  std::function<bool(const std::shared_ptr<const Frame>&, const std::string& file)> shooter;

 private:
  void Execute(const ScriptCommand& c);
  // Runs one command; kRunPassed to go on. Writes FAIL or ERROR lines to err.
  RunResult Step(const ScriptCommand& c, std::ostream& err);
  ControlId VisibleControl(const ScriptCommand& c, const std::string& name);
  void Shoot(const std::shared_ptr<const Frame>& frame, const std::string& file, int line);
  void TakeHeldShot();
  RunResult EndOfScript(std::ostream& err);
  // A shot of a frame the next command paints, waiting for that command.
  struct HeldShot {
    std::string file;
    int line = 0;
    std::int64_t frame = 0;
  };
  std::optional<HeldShot> heldShot_;
  Game& g_;
  HeadlessHost& host_;
  EventLoop& loop_;
};

}  // namespace sora
