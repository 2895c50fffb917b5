// Both lane scenes are fair: a player who takes the free lane anywhere inside each window
// gets through, one who never switches (or switches too late) does not. Each plan is a
// list of scene times at which the lane button is tapped, alternating down and up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/messages.h"

namespace derrick {
namespace {

struct Plan {
  const char* what;
  std::vector<double> switches;  // down, up, down, ...
  bool getsThrough;
};

class LaneFairness : public testing::EngineTest {
 protected:
  void SetUp() override {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    engine.log().echo = false;
    engine.log().listen(
        [this](const std::string& line) { crashed = crashed || line == "end*******"; });
  }
  // Plays the scene to its end (or a crash), tapping at the plan's times.
  bool drive(int scene, const char* script, const Plan& plan, double length) {
    crashed = false;
    engine.loadScene(scene);
    double t = 0;
    size_t next = 0;
    while (t < length && !crashed) {
      if (next < plan.switches.size() && t >= plan.switches[next]) {
        invokeOperation(*engine.world().find(script)->findOperation("DownBtn"),
                        next % 2 == 0 ? "DownBtn" : "UpBtn");
        ++next;
      }
      frames(1);
      t += kFrame;
    }
    return !crashed;
  }
  bool crashed = false;
};

TEST_F(LaneFairness, ConvoyWindows) {
  // Lower-lane cars meet the tanker at about 8.7, 13.9 and 19 s, the upper-lane car at 16.8 s.
  const Plan plans[] = {
      {"early down, early up", {14.6, 17.5}, true},
      {"early down, late up", {14.6, 18.8}, true},
      {"late down, early up", {16.4, 17.5}, true},
      {"late down, late up", {16.4, 18.8}, true},
      {"never switches", {}, false},
      {"down too soon, into the lower-lane car", {13.5, 17.5}, false},
      {"down too late", {16.9, 18.0}, false},
      {"stays down", {15.5}, false},
  };
  for (const Plan& p : plans) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(drive(7, "s6", p, 26.5), p.getsThrough);
  }
}

TEST_F(LaneFairness, ShipWindows) {
  // Rocks: upper lane at about 7.3-10.1 s, lower 14.3-17.1 s, upper 21.3-24.1 s, lower from 27.3 s.
  const Plan plans[] = {
      {"early switches", {1, 10.5, 17.5, 24.5}, true},
      {"late switches", {6.8, 13.8, 20.8, 26.8}, true},
      {"never switches", {}, false},
      {"misses the third rock", {3, 12}, false},
      {"ends in the lower lane", {3, 12, 19}, false},
  };
  for (const Plan& p : plans) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(drive(11, "s10", p, 30.5), p.getsThrough);
  }
}

}  // namespace
}  // namespace derrick
