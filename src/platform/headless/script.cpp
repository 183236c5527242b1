/*
 * Turns script text into checked commands and plays them against a game. ScriptReader cuts a
 * stream into lines and words and checks each command before handing it out; ScriptRunner then
 * turns it into an input event, a field access or a step of the virtual clock. OpenCheckedScript
 * runs one reader over the whole stream and rewinds it, so playing takes a second reader on the
 * same stream. Wrong lines travel as ScriptError and missed expectations as ExpectationFailed,
 * which the runner turns into a message and a RunResult. A shot of a later frame is held over to
 * the following step.
 */
#include "platform/headless/script.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "core/read_file.h"
#include "platform/headless/fields.h"
#include "ui/focus.h"
#include "ui/recorder.h"

namespace sora {

namespace {

// Kept apart from ScriptError so that Step can return 1 for a game that behaved differently and 2
// for a script that is wrong.
struct ExpectationFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string LineError(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// The whole word has to be a decimal number within lo..hi. It is parsed in 64 bits first, so
// 5000000000 is told as out of range under the default limits, while "12x" stops at the x and is
// told as not a number. An empty word is not a number either.
std::int64_t Number(const ScriptCommand& c, const std::string& word, std::int64_t lo = INT32_MIN,
                    std::int64_t hi = INT32_MAX) {
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec == std::errc::result_out_of_range ||
      (ec == std::errc() && p == word.data() + word.size() && (v < lo || v > hi)))
    throw ScriptError(
        LineError(c.line, "number out of range " + std::to_string(lo) + ".." + std::to_string(hi) + ": " + word));
  if (ec != std::errc() || p != word.data() + word.size())
    throw ScriptError(LineError(c.line, "not a number: " + word));
  return v;
}

// The game's numbers are 32-bit; a wait is at most a day of the game's time, a seed any
// non-negative 64-bit number.
constexpr std::int64_t kLongestWait = 24ll * 60 * 60 * 1000;
// Check and Execute both read numbers through here, so a number that passed the check meets the
// same limits when it is played.
std::int64_t Argument(const ScriptCommand& c, std::size_t i) {
  if (c.kind == ScriptVerb::Wait) return Number(c, c.words[i], 0, kLongestWait);
  if (c.kind == ScriptVerb::Seed) return Number(c, c.words[i], 0, INT64_MAX);
  return Number(c, c.words[i]);
}

void NeedWords(const ScriptCommand& c, std::size_t min, std::size_t max) {
  if (c.words.size() < min || c.words.size() > max)
    throw ScriptError(LineError(c.line, "wrong number of arguments for " + c.verb));
}

// The commands the runner knows: how many arguments each takes and from which one on they are
// numbers.
struct Verb {
  std::string_view name;
  ScriptVerb kind;
  std::size_t least, most;
  std::size_t numbersFrom;  // kNoNumbers: none
};
// The largest index there is: the number loop in Check starts from it and so never runs for these
// verbs.
constexpr std::size_t kNoNumbers = SIZE_MAX;
// A random line gives at most 10,000 values; twice that may wait for draws at once.
constexpr std::size_t kMostRandomValues = 10000;
// With 15,000 values waiting, a line of 6,000 more would make 21,000, over the 20,000 allowed, and
// Execute refuses the line before queueing any of it.
constexpr std::size_t kMostWaitingDraws = 2 * kMostRandomValues;
// For a verb with an optional number, numbersFrom may lie past the words given: "shot a.png" has
// one word, so the loop from 1 checks nothing, while "shot a.png 3" has its 3 checked.
constexpr Verb kVerbs[] = {
    {"click", ScriptVerb::Click, 1, 1, kNoNumbers},
    {"move", ScriptVerb::Move, 1, 1, kNoNumbers},
    {"list", ScriptVerb::List, 2, 2, 1},
    {"slider", ScriptVerb::Slider, 2, 2, 1},
    {"answer", ScriptVerb::Answer, 1, 1, kNoNumbers},
    {"random", ScriptVerb::Random, 1, kMostRandomValues, 0},
    {"wait", ScriptVerb::Wait, 1, 1, 0},
    {"seed", ScriptVerb::Seed, 1, 1, 0},
    {"set", ScriptVerb::Set, 1, 10000, kNoNumbers},
    {"expect", ScriptVerb::Expect, 1, 10000, kNoNumbers},
    {"close", ScriptVerb::Close, 0, 0, kNoNumbers},
    {"shot", ScriptVerb::Shot, 1, 2, 1},
    {"key", ScriptVerb::Key, 1, 1, kNoNumbers},
};

// The command is one the runner knows, with the arguments it takes; its kind is set. Every number
// is checked here, before the command runs: the window's script player checks a whole script
// before it starts.
void Check(ScriptCommand& c) {
  const Verb* verb = nullptr;
  for (const Verb& v : kVerbs)
    if (c.verb == v.name) {
      verb = &v;
      break;
    }
  if (!verb) throw ScriptError(LineError(c.line, "unknown command: " + c.verb));
  c.kind = verb->kind;
  // The count comes first, since the tests below read words[0] without looking whether it is
  // there.
  NeedWords(c, verb->least, verb->most);
  if (c.kind == ScriptVerb::Answer && c.words[0] != "yes" && c.words[0] != "no")
    throw ScriptError(LineError(c.line, "answer yes or answer no"));
  if (c.kind == ScriptVerb::Key && !KeyNamed(c.words[0]))
    throw ScriptError(LineError(c.line, "no key named " + c.words[0]));
  // The values are thrown away here; only the exceptions matter. Execute parses the words again
  // when the command runs.
  for (std::size_t i = verb->numbersFrom; i < c.words.size(); ++i) {
    if (c.kind == ScriptVerb::Random) ScriptedDraw(c, i);
    else Argument(c, i);
  }
}

}  // namespace

// "3/6" gives the value 3 for a draw of range 6, and "6/6" is refused because such a draw ends at
// 5. A word without a slash may be any 32-bit number, negative ones too, and names no range.
RandomSource::Scripted ScriptedDraw(const ScriptCommand& c, std::size_t i) {
  const std::string& word = c.words[i];
  const std::size_t slash = word.find('/');
  if (slash == std::string::npos) return static_cast<i32>(Number(c, word));
  const std::int64_t value = Number(c, word.substr(0, slash));
  const std::int64_t range = Number(c, word.substr(slash + 1), 1, INT32_MAX);
  if (value < 0 || value >= range)
    throw ScriptError(LineError(
        c.line, "a draw of Random(" + std::to_string(range) + ") is 0.." + std::to_string(range - 1) + ": " + word));
  return {static_cast<i32>(value), static_cast<i32>(range)};
}

namespace {
// Words part at any blank; a byte at a time, since most words are a few letters long.
bool IsBlank(char ch) {
  // As a signed char, a byte from 0x80 up would be negative and pass the quick test below, sending
  // UTF-8 letters through all the comparisons.
  const auto c = static_cast<unsigned char>(ch);
  return c <= ' ' && (c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r');
}
// Gives s.size() when no blank follows, so a last word runs to the end of the line.
std::size_t NextBlank(std::string_view s, std::size_t from) {
  while (from < s.size() && !IsBlank(s[from])) ++from;
  return from;
}
std::size_t NextWord(std::string_view s, std::size_t from) {
  while (from < s.size() && IsBlank(s[from])) ++from;
  return from;
}
}  // namespace

// A line may span several blocks: its pieces gather in raw_ until a line feed or the end of the
// text. After "a\nb" the calls give "a", then "b", then false.
bool ScriptReader::ReadLine() {
  raw_.clear();
  bool any = false;  // a line that ends with the text and no line feed is a line too
  for (;;) {
    // True at the very first call as well, when both are 0.
    if (at_ == block_.size()) {
      block_.resize(64 * 1024);
      in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
      // Only bad() is an error. A short last block sets the fail and end bits, and the read after
      // it then gives no bytes, which is how the end of the text is noticed.
      if (in_.bad()) throw ScriptError(LineError(line_ + 1, "the script cannot be read on"));
      block_.resize(static_cast<std::size_t>(in_.gcount()));
      at_ = 0;
      if (block_.empty()) return any;
    }
    any = true;
    const char* from = block_.data() + at_;
    const std::size_t left = block_.size() - at_;
    const auto* feed = static_cast<const char*>(std::memchr(from, '\n', left));
    const std::size_t taken = feed ? static_cast<std::size_t>(feed - from) : left;
    raw_.append(from, taken);
    // The line feed is stepped over but not stored. In the block "ab\ncd" the first line takes 2
    // bytes and moves at_ to 3; "cd" then moves it to 5, the block's end, and the next block goes
    // on with the same line.
    at_ += feed ? taken + 1 : taken;
    // A line of no end (a gigabyte of nothing) is never held whole.
    if (raw_.size() > kMaxScriptLine)
      throw ScriptError(LineError(line_ + 1, "the line is longer than " + std::to_string(kMaxScriptLine) + " bytes"));
    if (feed) return true;
  }
}

bool ScriptReader::Next(ScriptCommand& c) {
  while (ReadLine()) {
    // Blank lines and comments are counted too, so that the number in a message is the line's
    // place in the file.
    ++line_;
    // A script saved with CRLF line ends would otherwise carry the carriage return into the value
    // of a set or expect.
    if (!raw_.empty() && raw_.back() == '\r') raw_.pop_back();
    // A view into raw_, good only until the next ReadLine; what outlives this call is copied into
    // c.
    const std::string_view raw = raw_;
    const std::size_t start = NextWord(raw, 0);
    if (start == raw.size() || raw[start] == '#') continue;
    c.line = line_;
    c.words.clear();
    c.rest.clear();
    std::size_t end = NextBlank(raw, start);
    c.verb.assign(raw.substr(start, end - start));
    for (std::size_t word = NextWord(raw, end); word < raw.size(); word = NextWord(raw, end)) {
      // For "set NAME  a b" with two blanks after the name, rest is " a b": one blank is dropped
      // and the others belong to the value. With nothing after the name, rest stays empty and the
      // value is the empty text.
      end = NextBlank(raw, word);
      // The value of set and expect is the rest of the line after the path and the blank that
      // ends it.
      if (c.words.empty() && end < raw.size()) c.rest.assign(raw.substr(end + 1));
      c.words.emplace_back(raw.substr(word, end - word));
    }
    Check(c);
    return true;
  }
  return false;
}

std::vector<ScriptCommand> ParseScript(std::string_view text) {
  std::istringstream in{std::string(text)};
  ScriptReader reader(in);
  std::vector<ScriptCommand> out;
  // The reader refills the same c each time, so each command is copied into the list.
  for (ScriptCommand c; reader.Next(c);) out.push_back(c);
  return out;
}

namespace {
// A script in a regular file, read from the checked file as it plays.
class CheckedFileBuffer : public std::streambuf {
 public:
  explicit CheckedFileBuffer(std::unique_ptr<CheckedFile> file) : file_(std::move(file)) {}
  const CheckedFile& File() const { return *file_; }

 protected:
  // Called when the buffer is used up. Each call overwrites the 64 KB before it, so the only way
  // back is a seek to the start.
  int_type underflow() override {
    const std::size_t n = file_->Read(buffer_, sizeof buffer_);
    // The stream takes a failure for a bad read, not for the script's end.
    if (n == 0 && file_->Failed()) throw std::runtime_error(file_->Why());
    if (n == 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    // Through to_int_type, so that a byte 0xFF is not taken for the end of the file.
    return traits_type::to_int_type(buffer_[0]);
  }
  // Only back to the start, for the second reading.
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    if (off != 0 || dir != std::ios_base::beg || !file_->Rewind()) return pos_type(off_type(-1));
    // An empty read area drops the bytes of the first reading and makes the next read call
    // underflow, which takes the file from its start.
    setg(buffer_, buffer_, buffer_);
    return pos_type(0);
  }
  // The call seekg(0) arrives here and not at seekoff; passing it on keeps a single rule, that
  // only position 0 is accepted.
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
    return seekoff(off_type(pos), std::ios_base::beg, which);
  }

 private:
  std::unique_ptr<CheckedFile> file_;
  char buffer_[65536];
};

class CheckedFileStream : public std::istream {
 public:
  // The base is built before buffer_ exists, so it starts with no buffer, which marks the stream
  // bad; rdbuf then sets the buffer and clears that mark.
  explicit CheckedFileStream(std::unique_ptr<CheckedFile> file) : std::istream(nullptr), buffer_(std::move(file)) {
    rdbuf(&buffer_);
  }
  const CheckedFile& File() const { return buffer_.File(); }

 private:
  CheckedFileBuffer buffer_;
};
}  // namespace

std::unique_ptr<std::istream> OpenCheckedScript(const std::filesystem::path& file,
                                                const std::function<void(const ScriptCommand&)>& seen, std::string* why,
                                                std::chrono::milliseconds pipeSilence) {
  // Returns a null pointer so that a caller can tell the reason and give up in one statement; why
  // itself may be null.
  auto tell = [&](const std::string& reason) {
    if (why) *why = CannotRead(GameFile::Script, file, reason);
    return nullptr;
  };
  auto checked = std::make_unique<CheckedFile>(file, GameFile::Script, pipeSilence);
  if (checked->Failed()) return tell(checked->Missing() ? "the file is missing" : checked->Why());
  std::unique_ptr<std::istream> script;
  // Points into the stream that script owns, so the reason of a failed read can still be asked
  // for; it stays null for a pipe.
  const CheckedFileStream* fromFile = nullptr;
  if (checked->IsPipe()) {
    ReadOutcome whole = checked->ReadRest();
    if (!whole.text) return tell(whole.why);
    script = std::make_unique<std::istringstream>(std::move(*whole.text));
  } else {
    auto stream = std::make_unique<CheckedFileStream>(std::move(checked));
    fromFile = stream.get();
    script = std::move(stream);
  }
  // This reader reads ahead and counts lines for itself, so it is of no use after the rewind;
  // whoever plays the script makes a new one.
  ScriptReader check(*script);
  try {
    for (ScriptCommand c; check.Next(c);)
      if (seen) seen(c);
  } catch (const ScriptError&) {
    // ReadLine reports a failed read as a ScriptError too, and the stream's bad bit tells the two
    // apart: a failed read becomes a null result with a reason, a wrong line goes on to the
    // caller.
    if (!script->bad()) throw;  // a wrong line
    return tell(fromFile ? fromFile->File().Why() : "it cannot be read");
  }
  // Reading to the end left the fail bit set, and seekg does nothing on a failed stream, so the
  // state is cleared first.
  script->clear();
  script->seekg(0);
  if (!*script) return tell("it cannot be read again from its start");
  return script;
}

bool RecordedWithDev(std::istream& script) {
  std::string first;
  std::getline(script, first);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  // A script of one line without a line feed has already reached its end here, hence the clear
  // before the seek.
  script.clear();
  script.seekg(0);
  return first == kDevRecordingHeader;
}

// The clock jumps from one due timer to the next, so a handler sees the time its timer was due.
// With the clock at 0 and a wait of 1000, timers at 300 and 1000 both fire and one at 1001 does
// not. NextDue is asked afresh each round, so a timer set by a handler fires as well if it falls
// within the wait.
void ScriptRunner::Wait(std::int64_t ms) {
  const std::int64_t end = host_.NowMs() + ms;
  while (!loop_.Closed()) {
    auto due = loop_.NextDue();
    if (!due || *due > end) break;
    host_.AdvanceTo(*due);
    loop_.FireDueTimers();
  }
  // Covers the stretch after the last timer. AdvanceTo never goes back, so a clock that a handler
  // has already moved past end stays where it is.
  host_.AdvanceTo(end);
}

void ScriptRunner::Input(const InputEvent& e) {
  loop_.Dispatch(e);
  // The event may have closed the game, and then no timer may fire any more.
  if (!loop_.Closed()) loop_.FireDueTimers();
}

// A script can act only on what a player could reach: the control has to exist, be showing and
// have nothing over it. The name is looked up first, since the other two questions need a valid
// id.
ControlId ScriptRunner::VisibleControl(const ScriptCommand& c, const std::string& name) {
  ControlId id = g_.form.Id(name);
  if (id == kNoControl) throw ScriptError(LineError(c.line, "unknown control: " + name));
  if (!g_.form.IsShowing(id)) throw ScriptError(LineError(c.line, "the player cannot see " + name));
  if (!g_.form.IsReachable(id)) throw ScriptError(LineError(c.line, "something lies over " + name));
  return id;
}

void ScriptRunner::Execute(const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptVerb::Shot:
      if (!shooter) throw ScriptError(LineError(c.line, "this runner cannot take pictures"));
      if (heldShot_) throw ScriptError(LineError(c.line, "the shot before waits for a command to paint its frame"));
      if (c.words.size() == 2) {
        const std::int64_t frame = Argument(c, 1);
        if (frame < 1) throw ScriptError(LineError(c.line, "the frame of a shot counts from 1"));
        // Nothing is drawn yet. The host is told which coming frame to keep, and Step collects it
        // once the next command has run.
        heldShot_ = HeldShot{c.words[0], c.line, frame};
        host_.KeepFrame(static_cast<int>(frame));
        return;
      }
      // Paints first, so that the picture shows the game as it stands now and not as it was at an
      // earlier repaint.
      g_.Repaint();
      Shoot(host_.LastFrame(), c.words[0], c.line);
      return;
    case ScriptVerb::Seed: g_.rng.Seed(static_cast<std::uint64_t>(Argument(c, 0))); return;
    case ScriptVerb::Click: Input({InputEvent::Click, VisibleControl(c, c.words[0])}); return;
    case ScriptVerb::Move:
      if (c.words[0] == "form") Input({InputEvent::MouseMove, kNoControl});
      else Input({InputEvent::MouseMove, VisibleControl(c, c.words[0])});
      return;
    case ScriptVerb::List: {
      ControlId id = VisibleControl(c, c.words[0]);
      int index = static_cast<int>(Argument(c, 1));
      // The index -1 is allowed besides the entries: a list of 3 takes -1..2.
      if (index < -1 || index >= static_cast<int>(g_.form.Get(id).items.size()))
        throw ScriptError(LineError(c.line, "no entry " + c.words[1] + " in " + c.words[0]));
      Input({InputEvent::MouseDown, id, index});
      Input({InputEvent::MouseUp, id, index});
      return;
    }
    case ScriptVerb::Slider:
      Input({InputEvent::SliderChange, VisibleControl(c, c.words[0]), static_cast<int>(Argument(c, 1))});
      return;
    // KeyNamed is followed without a test because Check has already refused names it does not
    // know.
    case ScriptVerb::Key: Input({InputEvent::Key, kNoControl, static_cast<int>(*KeyNamed(c.words[0]))}); return;
    case ScriptVerb::Answer: host_.QueueAnswer(c.words[0] == "yes"); return;
    case ScriptVerb::Random:
      // Values that no draw takes would wait for the rest of the run: a script that leaves more than
      // two lines' worth waiting is told, and its memory stays bounded however long it runs.
      if (g_.rng.Queued() + c.words.size() > kMostWaitingDraws)
        throw ScriptError(LineError(c.line, std::to_string(g_.rng.Queued()) +
                                                " values of earlier random lines still wait for a draw; at most " +
                                                std::to_string(kMostWaitingDraws) + " may wait"));
      for (std::size_t i = 0; i < c.words.size(); ++i) g_.rng.Queue(ScriptedDraw(c, i));
      return;
    case ScriptVerb::Wait: Wait(Argument(c, 0)); return;
    case ScriptVerb::Set:
      if (!SetField(g_, c.words[0], UnescapeBreaks(c.rest)))
        throw ScriptError(LineError(c.line, "cannot set " + c.words[0] + " to " + c.rest));
      return;
    case ScriptVerb::Expect: {
      auto actual = GetField(g_, c.words[0]);
      if (!actual) throw ScriptError(LineError(c.line, "unknown field: " + c.words[0]));
      // The value is compared with real line breaks; the message escapes them again so that a
      // failure stays on one line.
      std::string expected = UnescapeBreaks(c.rest);
      if (*actual != expected)
        throw ExpectationFailed("FAIL line " + std::to_string(c.line) + ": " + c.words[0] + " expected \"" +
                                EscapeBreaks(expected) + "\" but found \"" + EscapeBreaks(*actual) + "\"");
      return;
    }
    // Goes straight to the loop and not through Input, so no timers are fired after it.
    case ScriptVerb::Close: loop_.Dispatch({InputEvent::Close}); return;
  }
}

// The shooter has to be set, which Execute makes sure of before it takes or holds a shot.
void ScriptRunner::Shoot(const std::shared_ptr<const Frame>& frame, const std::string& file, int line) {
  if (!shooter(frame, file)) throw ScriptError(LineError(line, "cannot write " + file));
}

void ScriptRunner::TakeHeldShot() {
  // Taken out and cleared before anything can throw, so a failed shot does not stay behind and
  // block the next one.
  const HeldShot shot = std::move(*heldShot_);
  heldShot_.reset();
  std::shared_ptr<const Frame> frame = host_.TakeKeptFrame();
  // After "shot a.png 3", a command that paints two frames leaves none kept; the error names the
  // line of the shot, not that of the command.
  if (!frame)
    throw ScriptError(
        LineError(shot.line, "the next command painted fewer than " + std::to_string(shot.frame) + " frames"));
  Shoot(frame, shot.file, shot.line);
}

RunResult ScriptRunner::Step(const ScriptCommand& c, std::ostream& err) {
  try {
    // Read before Execute, because a shot with a frame number sets heldShot_ itself and would
    // otherwise be collected at once, before the next command could paint.
    const bool shotWaiting = heldShot_.has_value();
    Execute(c);
    if (shotWaiting) TakeHeldShot();
  } catch (const ExpectationFailed& e) {
    err << e.what() << '\n';
    return kRunFailed;
  } catch (const ScriptError& e) {
    std::string what = e.what();
    // Errors made with LineError keep their own line, which for a held shot is an earlier one; a
    // message without that prefix gets the line of the current command.
    err << "ERROR " << (what.starts_with("line ") ? what : LineError(c.line, what)) << '\n';
    return kRunScriptError;
  } catch (const RandomSource::ScriptedRangeMismatch& e) {
    // The game drew from another range than the script expects: a failed expectation.
    err << "FAIL " << LineError(c.line, e.what()) << '\n';
    return kRunFailed;
  } catch (const RandomSource::ScriptedValueOutOfRange& e) {
    err << "ERROR " << LineError(c.line, e.what()) << '\n';
    return kRunScriptError;
  }
  return kRunPassed;
}

// A game that has closed ends the run early, and the commands left over are skipped without an
// error.
RunResult ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::ostream& err) {
  heldShot_.reset();  // a run that stopped early may have left one
  for (const ScriptCommand& c : commands) {
    if (loop_.Closed()) break;
    if (RunResult r = Step(c, err); r != kRunPassed) return r;
  }
  return EndOfScript(err);
}

RunResult ScriptRunner::Run(ScriptReader& script, std::ostream& err) {
  heldShot_.reset();  // a run that stopped early may have left one
  ScriptCommand c;
  while (!loop_.Closed()) {
    // The reader's errors already begin with their line, so they are printed as they are and never
    // pass through Step.
    try {
      if (!script.Next(c)) break;
    } catch (const ScriptError& e) {
      err << "ERROR " << e.what() << '\n';
      return kRunScriptError;
    }
    if (RunResult r = Step(c, err); r != kRunPassed) return r;
  }
  return EndOfScript(err);
}

RunResult ScriptRunner::EndOfScript(std::ostream& err) {
  const std::optional<HeldShot> shot = std::move(heldShot_);
  // Moving from an optional leaves it holding a moved-from value, so it has to be emptied
  // explicitly.
  heldShot_.reset();
  // A shot still waiting is an error only while the game is open; once it has closed, no command
  // could have painted the frame.
  if (!shot || loop_.Closed()) return kRunPassed;
  err << "ERROR " << LineError(shot->line, "no command follows to paint the frame of the shot") << '\n';
  return kRunScriptError;
}

}  // namespace sora
