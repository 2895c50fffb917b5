// A headless engine for unit tests, stepped in game time, and a component that records
// the operations it receives.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/faults.h"

namespace derrick::testing {

class Recorder : public Behaviour {
 public:
  std::vector<std::string> calls;
  void done() { calls.push_back("done"); }
  void doneWith(int n) { calls.push_back("doneWith " + std::to_string(n)); }
  const MethodTable& methods() const override {
    static const auto table =
        MethodTable::of<Recorder>({{"done", &Recorder::done}, {"doneWith", &Recorder::doneWith}});
    return table;
  }
};

// Every fault of game code a test did not take for itself fails it.
inline void expectNoFaults() {
  for (const Fault& f : faults().take()) ADD_FAILURE() << "fault in game code: " << f.message();
}

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  Engine engine;
  ~EngineTest() override { expectNoFaults(); }

  GameObject& make(const char* name, GameObject* parent = nullptr) {
    return engine.world().create(name, parent);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Runs frames for about the given game time.
  void run(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
};

}  // namespace derrick::testing
