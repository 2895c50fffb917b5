// A small scene for the kit's unit tests: an engine over the kit fixture assets, a camera
// of 12 x 8 units on the 1200 x 800 frame, and a finger that presses, moves and lifts at
// world points.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/script.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/faults.h"
#include "platform/layout.h"

namespace derrick::kittest {

// Remembers every one-shot clip and every started sound.
class RecordingAudio : public AudioDevice {
 public:
  std::vector<std::string> clips;
  void play(uint64_t, const std::string& clip, bool, float) override { clips.push_back(clip); }
  void stop(uint64_t) override {}
  void oneShot(const std::string& clip, float) override { clips.push_back(clip); }
  void setPaused(bool) override {}
  void setMuted(bool) override {}
};

class KitScene : public ::testing::Test {
 protected:
  Engine engine;
  RecordingAudio audio;

  KitScene() {
    setAssetsDir(DERRICK_TEST_FIXTURES "/kit");
    setAudioDevice(&audio);
  }
  ~KitScene() override {
    setAudioDevice(nullptr);
    for (const Fault& f : faults().take()) ADD_FAILURE() << "fault in game code: " << f.message();
  }

  // Builds the objects (a JSON array, without the camera) and runs their start.
  void build(const std::string& objects) {
    engine.layouts().buildText(
        R"({"objects":[{"name":"Main Camera","position":[0,0,-10],"components":[{"type":"Camera","size":4}]},)" +
            objects.substr(1) + "}",
        "kit-test", engine.world());
    step();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.frame(1 / 60.f);
  }
  void run(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

  GameObject& obj(const char* name) {
    GameObject* o = engine.world().findAny(name);
    if (!o) ADD_FAILURE() << "no object " << name;
    return *o;
  }
  Vec2 screen(Vec3 world) { return mainCamera()->worldToScreen(world, engine.screenSize); }

  // The finger, one frame per event.
  void down(Vec3 at) {
    finger_ = screen(at);
    engine.input().touch(0, TouchPhase::Began, finger_);
    step();
  }
  void moveTo(Vec3 at) {
    finger_ = screen(at);
    engine.input().touch(0, TouchPhase::Moved, finger_);
    step();
  }
  void up() {
    engine.input().touch(0, TouchPhase::Ended, finger_);
    step();
  }
  void tapAt(Vec3 at) {
    down(at);
    up();
  }

 private:
  Vec2 finger_;
};

// Hears messages sent to its object: "hit" without an argument, "number" with one.
class Probe : public Script {
 public:
  std::vector<std::string> heard;
  void hit() { heard.push_back("hit"); }
  void number(int n) { heard.push_back("number " + std::to_string(n)); }
  void shwPart() { heard.push_back("shwPart"); }
  void nextPartIn() { heard.push_back("nextPartIn"); }
  const MethodTable& methods() const override {
    static const auto table = MethodTable::of<Probe>({{"hit", &Probe::hit},
                                                      {"number", &Probe::number},
                                                      {"shwPart", &Probe::shwPart},
                                                      {"nextPartIn", &Probe::nextPartIn}});
    return table;
  }
};

}  // namespace derrick::kittest
