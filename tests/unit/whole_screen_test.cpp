// Every scene fills a phone's screen (20:9) and a tablet's (4:3): each scene's walkthrough
// plays with screenshots along the way, and in every picture the margins around the 3:2
// frame show the scene's world: nothing black, and below the horizon scenery everywhere, not
// the camera's bare background. Zoom-outs and camera moves are looked at as they happen.
// And what a scene keeps waiting in the margins (the exit dialog, the hammer, a new part)
// does not show there: the margins are as they would be without it, though it would show
// were it scenery.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/storm_walkthroughs.h"
#include "picture_pixels.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/layout.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/svg_rasteriser.h"
#include "platform/services.h"
#include "platform/sprite.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {
namespace {

namespace fs = std::filesystem;

// The background colour of the scene's camera, as its layout gives it.
Rgb cameraBackground(int scene) {
  Rgb sky{0x8f, 0xd3, 0xff};  // the camera's own default
  char prefix[4];
  std::snprintf(prefix, sizeof prefix, "%02d-", scene);
  for (const auto& e : fs::directory_iterator(fs::path(DERRICK_SOURCE_ASSETS) / "layouts")) {
    if (e.path().filename().string().rfind(prefix, 0) != 0) continue;
    const nlohmann::json doc = nlohmann::json::parse(std::ifstream(e.path()));
    for (const auto& o : doc["objects"])
      for (const auto& c : o.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "Camera" && c.contains("background")) {
          const std::string hex = c["background"].get<std::string>().substr(1, 6);
          return {std::stoi(hex.substr(0, 2), nullptr, 16),
                  std::stoi(hex.substr(2, 2), nullptr, 16),
                  std::stoi(hex.substr(4, 2), nullptr, 16)};
        }
  }
  return sky;
}

// The walkthrough with a screenshot after each of its waits, at most `most` of them spread
// over the script.
std::string withScreenshots(const fs::path& walkthrough, const fs::path& dir, int most) {
  std::ifstream in(walkthrough);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<size_t> waits;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("wait", 0) == 0) waits.push_back(i);
  std::vector<bool> shot(lines.size(), false);
  for (int k = 0; k < most && !waits.empty(); ++k)
    shot[waits[waits.size() * static_cast<size_t>(k) / static_cast<size_t>(most)]] = true;
  std::ostringstream out;
  int n = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    out << lines[i] << "\n";
    if (shot[i])
      out << "screenshot \"" << (dir / ("shot" + std::to_string(n++) + ".png")).string() << "\"\n";
  }
  return out.str();
}

class WholeScreen : public testing::TestWithParam<int> {};

TEST_P(WholeScreen, TheMarginsShowTheScenesWorldOnAPhoneAndATablet) {
  const int scene = GetParam();
  const StormWalkthroughs walkthroughs =
      findStormWalkthroughs(fs::path(DERRICK_TEST_FIXTURES).parent_path() / "walkthroughs");
  const auto& walkthrough = walkthroughs.byScene[static_cast<size_t>(scene)];
  ASSERT_TRUE(walkthrough) << "every scene has a walkthrough to look at it along";
  const auto dir =
      fs::temp_directory_path() /
      ("derrick-whole-screen-" + std::to_string(::getpid()) + "-" + std::to_string(scene));
  const Rgb background = cameraBackground(scene);
  struct Screen {
    int w, h;
  };
  // The shapes of a phone (2400 x 1080) and a tablet (2048 x 1536), small to keep it quick.
  const Screen screens[] = {{960, 432}, {800, 600}};
  for (const Screen& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "walk.play";
    std::ofstream(script) << withScreenshots(*walkthrough, dir, 12);
    Options o;
    o.headless = true;
    o.script = script;
    o.scene = scene;
    o.assetsDir = DERRICK_SOURCE_ASSETS;
    o.settingsDir = dir / "settings";
    o.width = screen.w;
    o.height = screen.h;
    // A fresh launch each time, as the storm's replay is: what the process keeps is at its
    // first values.
    GameManager::Instance() = GameManager{};
    ads().restart();
    ratePrompt().restart();
    app().quitRequested = false;
    ASSERT_EQ(runGame(o, "derrick"), 0);
    const Vec2 output{static_cast<float>(screen.w), static_cast<float>(screen.h)};
    const FrameRect frame = letterbox(output, 1.5f);
    const FrameRect world = worldRect(output, frame);
    int looked = 0;
    for (int n = 0; fs::exists(dir / ("shot" + std::to_string(n) + ".png")); ++n) {
      SCOPED_TRACE("picture " + std::to_string(n) + " along the walkthrough");
      SDL_Surface* s = IMG_Load((dir / ("shot" + std::to_string(n) + ".png")).string().c_str());
      ASSERT_TRUE(s);
      ++looked;
      int black = 0, bare = 0;
      const int horizon = static_cast<int>(world.y + world.h * 0.55f);
      for (int y = static_cast<int>(world.y); y < static_cast<int>(world.y + world.h); y += 3)
        for (int x = static_cast<int>(world.x); x < static_cast<int>(world.x + world.w); x += 3) {
          if (x >= frame.x && x < frame.x + frame.w && y >= frame.y && y < frame.y + frame.h)
            continue;
          const Rgb p = pixel(s, x, y);
          if (p.r < 8 && p.g < 8 && p.b < 8) ++black;
          if (y >= horizon && std::abs(p.r - background.r) <= 2 &&
              std::abs(p.g - background.g) <= 2 && std::abs(p.b - background.b) <= 2)
            ++bare;
        }
      // SDL_image's rasteriser (the browser build under node) draws colours with alpha
      // (the pebbles' shine) black: there, black is the art's, not the margins'.
      if (bestSvgEngine() == SvgEngine::librsvg) {
        EXPECT_EQ(black, 0) << "black in the margins";
      }
      EXPECT_EQ(bare, 0) << "the camera's bare background below the horizon in the margins";
      SDL_FreeSurface(s);
    }
    EXPECT_GE(looked, 3);
  }
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  fs::remove_all(dir);
}

// The margins of the widest picture (21:9), pixel by pixel.
std::vector<Rgb> margins(Engine& engine) {
  const Vec2 output{2520, 1080};
  std::string error;
  SDL_Surface* s = renderOffscreen(engine, output, error);
  EXPECT_TRUE(s) << error;
  std::vector<Rgb> out;
  if (!s) return out;
  const FrameRect frame = letterbox(output, 1.5f);
  for (int y = 0; y < s->h; y += 2)
    for (int x = 0; x < s->w; x += 2)
      if (x < frame.x || x >= frame.x + frame.w) out.push_back(pixel(s, x, y));
  return out;
}

bool same(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  return true;
}

void setAlpha(GameObject& o, float a) {
  if (auto* s = o.get<Sprite>()) s->color.a = a;
  for (const auto& c : o.children()) setAlpha(*c, a);
}

TEST(WholeScreen, WhatWaitsInTheMarginsDoesNotShowThere) {
  struct Case {
    int scene;
    const char* waiting;  // an object the scene keeps outside the frame for later
  };
  const Case cases[] = {{0, "ExitDialog"}, {2, "hammerPick"}, {14, "part11"}};
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("scene ") + std::to_string(c.scene) + ": " + c.waiting);
    Engine engine;
    engine.loadScene(c.scene);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    GameObject* o = engine.world().find(c.waiting);
    ASSERT_TRUE(o);
    const std::vector<Rgb> shown = margins(engine);
    setAlpha(*o, 0);
    const std::vector<Rgb> without = margins(engine);
    setAlpha(*o, 1);
    o->setScenery(true);
    const std::vector<Rgb> asScenery = margins(engine);
    EXPECT_TRUE(same(shown, without)) << "it shows in the margins";
    EXPECT_FALSE(same(shown, asScenery)) << "it does not lie in the margins at all";
  }
}

// Once the camera has moved on, what the frame has shown stays in sight in the margins (a
// tanker left behind, a rock passed by); what it has not shown yet stays unseen, and what
// rides on the camera is seen only inside the frame.
TEST(WholeScreen, WhatTheFrameHasShownStaysInSightWhenTheCameraMovesOn) {
  setAssetsDir(std::filesystem::path(DERRICK_TEST_FIXTURES) / "render");
  Engine engine;
  engine.layouts().buildText(R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "size": 4, "background": "#8fd3ff"}],
     "children": [{"name": "riding", "position": [-7, -2, 10],
                   "components": [{"type": "Sprite", "image": "red"}]}]},
    {"name": "leftBehind", "position": [-5.5, 0],
     "components": [{"type": "Sprite", "image": "red"}]},
    {"name": "notYetShown", "position": [-6.8, 2],
     "components": [{"type": "Sprite", "image": "red"}]}]})",
                             "moving.json", engine.world());
  GameObject& camera = *engine.world().find("Main Camera");
  for (int step = 0; step <= 20; ++step) {
    camera.setPosition({0.1f * static_cast<float>(step), 0, -10});
    engine.frame(1.0f / 60);
  }
  std::string error;
  SDL_Surface* s = renderOffscreen(engine, {2520, 1080}, error);
  ASSERT_TRUE(s) << error;
  // 135 px to the unit, the camera at x 2 in the middle of the picture.
  auto at = [&](float wx, float wy) {
    return pixel(s, static_cast<int>(1260 + (wx - 2) * 135), static_cast<int>(540 - wy * 135));
  };
  const Rgb sky{0x8f, 0xd3, 0xff}, red{0xe8, 0x4a, 0x3c};
  auto is = [](Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12;
  };
  EXPECT_TRUE(is(at(-5.5, 0), red)) << "what the frame showed is gone from the margin";
  EXPECT_TRUE(is(at(-6.8, 2), sky)) << "what the frame never showed is in the margin";
  EXPECT_TRUE(is(at(-5, -2), sky)) << "what rides on the camera is outside the frame";
  setAssetsDir(DERRICK_SOURCE_ASSETS);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, WholeScreen, testing::Range(0, kSceneCount));

}  // namespace
}  // namespace derrick
