#pragma once
// The game on a headless host that keeps every published frame, for checking animations frame
// by frame, what the message window showed at each step and each message typed in full.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture.h"

namespace sora::test {

class FrameRecorder : public HeadlessHost {
 public:
  void Publish(std::shared_ptr<const Frame> frame) override {
    frames.push_back(frame);
    HeadlessHost::Publish(std::move(frame));
  }
  void Said(const std::string& text) override {
    said.push_back(text);
    HeadlessHost::Said(text);
  }
  std::vector<std::shared_ptr<const Frame>> frames;
  std::vector<std::string> said;  // each message typed in full (CP932)
};

class RecordingTest : public ::testing::Test {
 protected:
  RecordingTest() : g(host, Paths{SORA_TEST_GAME_DIR, temp.path / "my.dat"}) { g.my.wait = 0; }

  // A control as it stood in frame i.
  const Control& At(std::size_t i, const std::string& name) const {
    return *host.frames.at(i)->controls.at(static_cast<std::size_t>(g.form.Id(name)));
  }

  TempDir temp;
  FrameRecorder host;
  Game g;
};

}  // namespace sora::test
