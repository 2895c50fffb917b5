// The art a scene holds but does not show yet is rasterised over its first frames, at the
// size it is guessed to be drawn: a pop-up at its full size and more, art drawn small on
// purpose at its own size; and never so much in one frame that the frame is lost.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/sdl/scene_renderer.h"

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

}  // namespace
}  // namespace derrick
