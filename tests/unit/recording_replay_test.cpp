// A recorded session replayed by the runner gives the game the same input on the same
// frames: seeded sessions of window-like mouse and back-key events (several in one frame,
// presses on the frame's edges, a camera that moves and zooms), recorded, then replayed
// headless, the pointer and the back key compared frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "app/play_script.h"
#include "app/play_script_runner.h"
#include "app/recorder.h"
#include "platform/camera.h"
#include "platform/engine.h"

namespace derrick {
namespace {

struct Seen {
  bool down = false, held = false, up = false, back = false;
  Vec2 at;
};

// Notes what each frame's input is, before anything of the frame acts on it.
class InputProbe : public Component {
 public:
  std::vector<Seen>* seen = nullptr;
  void preUpdate() override {
    const Input& in = engine().input();
    Seen s{in.primaryWentDown(), in.primaryHeld(), in.primaryWentUp(), in.backHeld(), {}};
    if (s.down || s.held || s.up) s.at = in.primaryPosition();
    seen->push_back(s);
  }
};

// The camera pans and zooms a little every frame, so a frame's pointer must be read with
// the view that frame began with.
class Drift : public Component {
 public:
  void update() override {
    object().setPosition(object().position() + Vec3{0.013f, -0.007f, 0});
    object().get<Camera>()->orthographicSize += 0.002f;
  }
};

void buildScene(Engine& engine, std::vector<Seen>& seen) {
  GameObject& cam = engine.world().create("Main Camera");
  cam.setTag("MainCamera");
  cam.setLocalPosition({0, 0, -10});
  cam.add<Camera>();
  cam.add<Drift>();
  cam.add<InputProbe>().seen = &seen;
  engine.world().startPending();
}

// A session as the window's event queue would give it: presses, moves and releases of the
// mouse, some of them in one frame, hovering moves, and back-key presses while the mouse is up.
// (The back key and the pointer changing on one frame are played a frame apart, and noted so:
// the writer's own test has that case.)
std::vector<Seen> recordSession(unsigned seed, const std::filesystem::path& file) {
  std::vector<Seen> seen;
  Engine engine;
  buildScene(engine, seen);
  std::string error;
  auto recorder = SessionRecorder::create(file, 60, error);
  EXPECT_TRUE(recorder) << error;
  if (!recorder) return seen;
  recorder->start({});

  std::mt19937 rng(seed);
  auto roll = [&](int n) { return rng() % n == 0; };
  auto point = [&] {
    Vec2 p{static_cast<float>(rng() % 120001) / 100, static_cast<float>(rng() % 80001) / 100};
    switch (rng() % 12) {
      case 0:
        p.x = 0;
        break;
      case 1:
        p.x = 1200;
        break;
      case 2:
        p.y = 0;
        break;
      case 3:
        p.y = 800;
        break;
      default:
        break;
    }
    return p;
  };
  Input& in = engine.input();
  bool down = false;
  int back = 0, upFor = 0;  // a release may reach the game a frame after it was queued
  for (int f = 0; f < 900; ++f, ++upFor) {
    if (back > 0) {
      if (--back == 0) in.backKey(false);
    } else if (!down && upFor > 2 && roll(60)) {
      in.backKey(true);
      back = 1 + static_cast<int>(rng() % 8);
    } else if (!down) {
      if (roll(5)) in.mouseMoved(point());  // hovering
      if (roll(10)) {
        in.mouseButton(true, point());
        down = true;
        if (roll(3)) in.mouseMoved(point());
        if (roll(3)) {
          in.mouseButton(false, point());
          down = false;
          upFor = 0;
        }
      }
    } else {
      for (int moves = static_cast<int>(rng() % 3); moves > 0; --moves) in.mouseMoved(point());
      if (roll(12)) {
        in.mouseButton(false, roll(2) ? in.mousePosition() : point());
        down = false;
        upFor = 0;
      }
    }
    recorder->beforeFrame(engine);
    engine.frame(1.0f / 60);
    recorder->afterFrame(engine);
  }
  recorder->windowClosing(engine);
  return seen;
}

std::vector<Seen> replay(const std::filesystem::path& file) {
  std::vector<Seen> seen;
  Engine engine;
  buildScene(engine, seen);
  PlayScript script = parsePlayScript(file);
  EXPECT_TRUE(script.recording);
  PlayScriptRunner runner(engine, script, 60,
                          [](const std::string&, std::string&) { return true; });
  EXPECT_EQ(runner.run(), 0);
  return seen;
}

TEST(RecordingReplay, TheSameInputOnTheSameFrames) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                              ("derrick-recording-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    std::filesystem::path file = dir / ("session" + std::to_string(seed) + ".play");
    std::filesystem::remove(file);
    std::vector<Seen> original = recordSession(seed, file);
    std::vector<Seen> again = replay(file);
    ASSERT_EQ(again.size(), original.size()) << "seed " << seed;
    for (size_t f = 0; f < original.size(); ++f) {
      const Seen &a = original[f], &b = again[f];
      ASSERT_TRUE(a.down == b.down && a.held == b.held && a.up == b.up && a.back == b.back)
          << "seed " << seed << ", frame " << f + 1 << ": down/held/up/back " << a.down << a.held
          << a.up << a.back << " recorded, " << b.down << b.held << b.up << b.back << " replayed";
      if (a.down || a.held || a.up) {
        EXPECT_NEAR(a.at.x, b.at.x, 0.05) << "seed " << seed << ", frame " << f + 1;
        EXPECT_NEAR(a.at.y, b.at.y, 0.05) << "seed " << seed << ", frame " << f + 1;
      }
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace derrick
