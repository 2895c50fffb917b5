// The art a scene holds but does not show yet is rasterised over its first frames, at the
// size it is guessed to be drawn: a pop-up at its full size and more, art drawn small on
// purpose at its own size; and never so much in one frame that the frame is lost.
#include <SDL.h>
#include <gtest/gtest.h>

#include "kit/impact_burst.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/layout.h"
#include "platform/particles.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/tweens.h"

namespace derrick {
namespace {

class UpcomingArt : public testing::Test {
 protected:
  void SetUp() override {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(UpcomingArt, APopUpIsGuessedFullAndArtDrawnSmallOnPurposeAtItsSize) {
  Engine engine;
  // The storage tanks' oil: art 41,300 pixels wide drawn at a hundredth, not yet filled; and
  // a "next" button that will pop up from nothing.
  engine.layouts().buildText(R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "crude_oil", "scale": 0.01, "components": [{"type": "Sprite",
      "image": "tanks8/oil", "mode": "tiled", "size": [413, 0], "pivot": [0.5, 0]}]},
    {"name": "next", "scale": 0, "components": [{"type": "Sprite", "image": "ui/next"}]}]})",
                             "upcoming.json", engine.world());
  engine.frame(1.0f / 60);
  SceneRenderer drawing(renderer_, ArtSizes::largestDrawn);
  for (int frame = 0; frame < 10; ++frame) drawing.prepare(engine, {1200, 800});
  EXPECT_EQ(drawing.textures().size(), 2u);
  // The oil as wide as it is drawn (4.13 units, about 520 pixels), not as a pop-up's guess
  // would make it (125 times that, the largest texture the renderer has).
  EXPECT_LT(drawing.textureBytes(), 3'000'000u);
  const long made = drawing.textures().rasterised();
  // The button springs up past its full size: nothing more to rasterise.
  engine.world().find("next")->setLocalScale({1.2f, 1.2f, 1});
  drawing.prepare(engine, {1200, 800});
  EXPECT_EQ(drawing.textures().rasterised(), made);
}

// Art that will be drawn larger than it is now is made at that size with the scene's other
// art: a held button, a pop-up springing past its full size (or its parent's), an object under
// a pulsing scale step, the frames an animator swaps to, and the star a bump pops up.
TEST_F(UpcomingArt, ArtThatWillGrowIsMadeAtItsLargestFromTheStart) {
  struct Case {
    const char* what;
    const char* object;  // the thing's layout
    void (*change)(Engine&, GameObject&);
  };
  const Case cases[] = {
      {"a held button",
       R"({"name": "thing", "components": [{"type": "Sprite", "image": "ui/next"},
           {"type": "BoxCollider", "size": [1, 1]},
           {"type": "SpriteButton", "targetScale": 1.3}]})",
       [](Engine&, GameObject& o) {
         o.setLocalScale({1.3f, 1.3f, 1});
       }},
      {"a pop-up springing past its size",
       R"({"name": "thing", "scale": 0, "components": [{"type": "Sprite", "image": "ui/next"}]})",
       [](Engine&, GameObject& o) {
         o.setLocalScale({1.37f, 1.37f, 1});
       }},
      {"a child of a parent that pops up",
       R"({"name": "holder", "scale": 0, "children": [{"name": "thing",
           "components": [{"type": "Sprite", "image": "ui/next"}]}]})",
       [](Engine&, GameObject& o) {
         o.parent()->setLocalScale({1.37f, 1.37f, 1});
       }},
      {"a pulsing scale step",
       R"({"name": "thing", "components": [{"type": "Sprite", "image": "ui/next"}]})",
       [](Engine& e, GameObject& o) {
         e.tweens().scale(o, TweenArgs()
                                 .x(1.3f)
                                 .y(1.3f)
                                 .time(0.3f)
                                 .ease(Ease::easeOutElastic)
                                 .loop(Loop::pingPong));
       }},
      {"an animator's frames",
       R"({"name": "thing", "components": [{"type": "Sprite", "image": "ui/next"},
           {"type": "Animator", "enabled": false,
            "clips": {"work": {"frames": ["ui/button", "ui/button-off"], "fps": 8}}}]})",
       [](Engine&, GameObject& o) { o.get<Animator>()->play("work"); }},
      {"a bump's bonk popping up past its size", R"({"prefab": "bonk", "name": "thing"})",
       [](Engine&, GameObject& o) {
         o.get<ImpactBurst>()->burst({0, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    engine.layouts().buildText(std::string(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      )") + c.object + "]}",
                               "growing.json", engine.world());
    engine.frame(1.0f / 60);
    SceneRenderer drawing(renderer_, ArtSizes::largestDrawn);
    GameObject& thing = *engine.world().find("thing");
    if (std::string(c.what) == "a pulsing scale step") c.change(engine, thing);
    for (int frame = 0; frame < 10; ++frame) {
      engine.frame(1.0f / 60);
      drawing.prepare(engine, {1200, 800});
    }
    const long made = drawing.textures().rasterised();
    if (std::string(c.what) != "a pulsing scale step") c.change(engine, thing);
    for (int frame = 0; frame < 120; ++frame) {
      engine.frame(1.0f / 60);
      drawing.prepare(engine, {1200, 800});
    }
    EXPECT_EQ(drawing.textures().rasterised(), made);
  }
}

// A scene change keeps what the new scene shows at a size it covers (a replay makes no art
// at all), lets go of the rest before anything is made, and ends up holding only its own.
TEST_F(UpcomingArt, TheLastScenesArtServesTheNextWhereItCan) {
  Engine engine;
  engine.log().echo = false;
  SceneRenderer drawing(renderer_, ArtSizes::largestDrawn);
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.frame(1.0f / 60);
      drawing.prepare(engine, {1200, 800});
    }
  };
  engine.loadScene(8);
  play(60);
  const long made = drawing.textures().rasterised();
  const size_t held = drawing.textures().bytes();
  engine.loadScene(8);  // played again
  play(60);
  EXPECT_EQ(drawing.textures().rasterised(), made);
  EXPECT_EQ(drawing.textures().bytes(), held);
  EXPECT_EQ(drawing.textures().keptCount(), 0u);

  engine.loadScene(9);  // the next scene: a little of its art is scene 8's
  drawing.prepare(engine, {1200, 800});
  EXPECT_LE(drawing.textures().bytes(), held + drawing.textures().bytes() / 2);
  play(60);
  EXPECT_EQ(drawing.textures().keptCount(), 0u);
  SceneRenderer fresh(renderer_, ArtSizes::largestDrawn);
  for (int i = 0; i < 60; ++i) fresh.prepare(engine, {1200, 800});
  EXPECT_EQ(drawing.textures().bytes(), fresh.textures().bytes());
}

// Where art is made ahead (a page), a scene that waits on nothing has the art of the scene
// it leads to made meanwhile, under the budget: that scene's first frame then makes none.
TEST_F(UpcomingArt, TheNextScenesArtIsMadeAheadWhileTheSceneWaits) {
  Engine engine;
  engine.log().echo = false;
  engine.scenesAfter = [](int scene) { return std::vector<int>{scene + 1}; };
  SceneRenderer drawing(renderer_, ArtSizes::largestDrawn);
  drawing.makeArtAhead(true);
  engine.loadScene(8);
  for (int i = 0; i < 240; ++i) {
    engine.frame(1.0f / 60);
    drawing.prepare(engine, {1200, 800});
    EXPECT_LE(drawing.textures().bytes(), SceneRenderer::kAheadBytes);
  }
  const long made = drawing.textures().rasterised();
  engine.loadScene(9);
  drawing.prepare(engine, {1200, 800});
  EXPECT_TRUE(drawing.complete());
  EXPECT_EQ(drawing.textures().rasterised(), made) << "scene 9's first frame made art of its own";
}

}  // namespace
}  // namespace derrick
