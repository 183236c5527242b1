#include "platform/web/web_host.h"

#include <emscripten.h>

#include <unordered_map>

#include "core/text.h"
#include "platform/headless/headless_host.h"
#include "platform/web/frame_json.h"

namespace sora {

namespace {

// The page's side (web/view.js and web/audio.js give Module.page these).
EM_JS(void, PageFrame, (const char* json), { Module.page.frame(UTF8ToString(json)); });
EM_JS(int, PageMeasure, (int face, int px, int bold, int italic, const char* text),
      { return Module.page.measure(face, px, bold, italic, UTF8ToString(text)); });
EM_JS(double, PageRefreshMs, (), { return Module.page.refreshMs(); });
EM_JS(void, PageAsk, (int question, const char* text), { Module.page.ask(question, UTF8ToString(text)); });
EM_JS(int, PageAnswer, (), { return Module.page.answer(); });
EM_JS(void, PageSound, (const char* name), { Module.page.sound(UTF8ToString(name)); });
EM_JS(void, PageMusic, (const char* name), { Module.page.music(UTF8ToString(name)); });
EM_JS(void, PageStopMusic, (), { Module.page.stopMusic(); });
// A line of the transcript, as the headless runner writes it (the page keeps them for its tests).
EM_JS(void, PageLine, (const char* line), { Module.page.line(UTF8ToString(line)); });
// A message the game finished typing, for the page's screen-reader live region.
EM_JS(void, PageSaid, (const char* text), { Module.page.said(UTF8ToString(text)); });

// The width of each character in each font, asked of the page once.
int Width(const Font& f, const std::string& sjis) {
  static std::unordered_map<std::string, int> widths;
  std::string key = std::to_string(static_cast<int>(f.face)) + "/" + std::to_string(f.px) + (f.bold ? "b" : "") +
                    (f.italic ? "i" : "") + "/" + sjis;
  auto [it, fresh] = widths.try_emplace(std::move(key), 0);
  if (fresh) it->second = PageMeasure(static_cast<int>(f.face), f.px, f.bold, f.italic, SjisToUtf8(sjis).c_str());
  return it->second;
}

// Waits for the page's dialog: its answer, or no (-1 while it is open).
int WaitForAnswer(const bool& closing) {
  for (;;) {
    const int answer = PageAnswer();
    if (answer >= 0) return answer;
    if (closing) return 0;
    emscripten_sleep(20);
  }
}

}  // namespace

void WebHost::Publish(std::shared_ptr<const Frame> frame) {
  if (closing_) return;
  // Each frame of an animation is seen for a refresh of the display before the next replaces
  // it; the sleep the game took after it counts toward that.
  if (const double wait = holdUntil_ - emscripten_get_now(); wait > 0)
    emscripten_sleep(static_cast<unsigned>(wait + 1));
  PageFrame(FrameJson(*frame, shown_.get(), Width).c_str());
  if (frame->animation && !frame->betweenHandlers) holdUntil_ = emscripten_get_now() + PageRefreshMs();
  shown_ = std::move(frame);
}

void WebHost::Sleep(int ms) {
  if (ms > 0 && !closing_) emscripten_sleep(static_cast<unsigned>(ms));
}

bool WebHost::Confirm(const std::string& text) {
  if (closing_) return false;
  PageAsk(1, SjisToUtf8(text).c_str());
  const bool yes = WaitForAnswer(closing_) == 1 && !closing_;
  PageLine(transcript::Confirm(text, yes).c_str());
  return yes;
}

void WebHost::ShowError(const std::string& text) {
  PageLine(transcript::Error(text).c_str());
  PageAsk(0, text.c_str());
  WaitForAnswer(closing_);
}

std::int64_t WebHost::NowMs() {
  static const double start = emscripten_get_now();
  return static_cast<std::int64_t>(emscripten_get_now() - start);
}

void WebHost::PlaySound(const std::filesystem::path& file) {
  PageLine(transcript::Sound(file).c_str());
  if (!closing_) PageSound(file.filename().c_str());
}
void WebHost::PlayMusic(const std::filesystem::path& file) {
  PageLine(transcript::Music(file).c_str());
  if (!closing_) PageMusic(file.filename().c_str());
}
void WebHost::StopMusic() {
  PageLine(transcript::MusicStop().c_str());
  PageStopMusic();
}
void WebHost::Said(const std::string& text) {
  PageLine(transcript::Said(text).c_str());
  if (!closing_) PageSaid(SjisToUtf8(text).c_str());
}

}  // namespace sora
