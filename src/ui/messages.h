#pragma once
// The message window: Say types a message two bytes a step, then holds it for my.wait ms.
#include <string>

#include "ui/game.h"

namespace sora {

// Types text (CP932) into moji_l: L bytes take floor((L+1)/2)+1 steps of 10 ms, then my.wait ms.
void Say(Game& g, const std::string& text);

// Sets the pause after messages for a sequence and puts the player's own back when it ends,
// also when the window closes in the middle (the save keeps the player's text speed).
class MessagePause {
 public:
  MessagePause(Game& g, i32 ms) : g_(g), kept_(g.my.wait) { g.my.wait = ms; }
  ~MessagePause() { g_.my.wait = kept_; }
  MessagePause(const MessagePause&) = delete;
  MessagePause& operator=(const MessagePause&) = delete;

 private:
  Game& g_;
  i32 kept_;
};

// One message with no pause after it.
void SayNoPause(Game& g, const std::string& text);

}  // namespace sora
