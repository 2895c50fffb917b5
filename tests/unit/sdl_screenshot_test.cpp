// The fixture scene drawn headless, sampled at pixels where its sprites must (and must not)
// be. 1200 x 800 with 100 px to the unit: world (x, y) is pixel (600 + 100x, 400 - 100y).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "picture_pixels.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/layout.h"
#include "platform/sdl/front_end.h"
#include "platform/sprite.h"

namespace derrick {

namespace {

const Rgb kSky{0x8f, 0xd3, 0xff}, kRed{0xe8, 0x4a, 0x3c}, kGreen{0x6c, 0xc2, 0x4a},
    kBlue{0x2f, 0x8f, 0xd8}, kYellow{0xf6, 0xb4, 0x00}, kFrame{0x2b, 0x2b, 0x2b},
    kWhite{255, 255, 255}, kOil{0x1f, 0x1a, 0x17}, kMagenta{255, 0, 255};

class SdlScreenshot : public testing::Test {
 protected:
  void SetUp() override {
    setAssetsDir(std::filesystem::path(DERRICK_TEST_FIXTURES) / "render");
    engine.loadScene(0);
    // A script may name art that is not there; that draws as a magenta block.
    engine.world().findAny("missing")->get<Sprite>()->setImage("nothing");
    engine.frame(1.0f / 60);
  }
  void TearDown() override { setAssetsDir(DERRICK_SOURCE_ASSETS); }
  SDL_Surface* shot() {
    std::string error;
    SDL_Surface* s = renderOffscreen(engine, error);
    EXPECT_TRUE(s) << error;
    return s;
  }
  Engine engine;
};

}  // namespace

TEST_F(SdlScreenshot, SpritesLandWhereTheSceneSaysInOrderAndDepth) {
  SDL_Surface* s = shot();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->w, 1200);
  ASSERT_EQ(s->h, 800);
  struct Sample {
    const char* what;
    int x, y;
    Rgb want;
  };
  const Sample samples[] = {
      {"background", 400, 300, kSky},
      {"lower order, uncovered part", 170, 200, kRed},
      {"higher order on top", 225, 200, kGreen},
      {"nearer in front when orders tie", 225, 500, kBlue},
      {"farther behind, uncovered part", 170, 500, kRed},
      {"parented hand, turned and stretched", 800, 20, kYellow},
      {"... and its end", 800, 190, kYellow},
      {"... not drawn unturned", 700, 100, kSky},
      {"nine-slice corner keeps 20 px", 615, 515, kFrame},
      {"nine-slice left edge", 610, 600, kFrame},
      {"nine-slice middle stretched", 800, 600, kYellow},
      {"nine-slice inner edge", 625, 600, kYellow},
      {"alpha 0 not drawn", 1100, 100, kSky},
      {"inactive not drawn", 1100, 200, kSky},
      {"flipped: dark half on the left", 70, 700, kOil},
      {"flipped: white half on the right", 130, 700, kWhite},
      {"missing image is a magenta block", 1100, 730, kMagenta},
      {"particle", 1000, 350, kRed},
      {"tiles: first half", 510, 400, kWhite},
      {"tiles: second half", 560, 400, kOil},
      {"tiles: second tile", 610, 400, kWhite},
      {"mirrored by its scale: dark half on the left", 420, 520, kOil},
      {"mirrored by its scale: white half on the right", 480, 520, kWhite},
      {"sheared: a turned square in a stretched parent", 550, 700, kYellow},
      {"sheared: inside its slanted edge", 520, 690, kYellow},
      {"sheared: outside its slanted edge", 450, 670, kSky},
  };
  for (const Sample& p : samples) {
    Rgb got = pixel(s, p.x, p.y);
    EXPECT_TRUE(near(got, p.want)) << p.what << " at " << p.x << "," << p.y << ": got " << got.r
                                   << " " << got.g << " " << got.b;
  }
  // The tint: white half times red at half alpha over the sky.
  Rgb tinted = pixel(s, 270, 700);
  EXPECT_TRUE(near(tinted, {(255 + 0x8f) / 2, 0xd3 / 2, 0xff / 2}, 6))
      << tinted.r << " " << tinted.g << " " << tinted.b;
  // The label: dark glyph pixels in its line, none above it.
  int dark = 0, above = 0;
  for (int y = 20; y < 80; ++y)
    for (int x = 450; x < 750; ++x) dark += near(pixel(s, x, y), kFrame, 40);
  for (int x = 450; x < 750; ++x) above += near(pixel(s, x, 5), kFrame, 40);
  EXPECT_GT(dark, 300);
  EXPECT_EQ(above, 0);
}

TEST_F(SdlScreenshot, MaterialOffsetScrollsTilesAndObjectsMove) {
  materialOffset("scroll") = {0.25f, 0};
  engine.world().findAny("below")->setPosition({-4, 0.5f, 0});
  SDL_Surface* s = shot();
  materialOffset("scroll") = {0, 0};
  ASSERT_TRUE(s);
  EXPECT_TRUE(near(pixel(s, 510, 400), kWhite));
  EXPECT_TRUE(near(pixel(s, 530, 400), kOil));
  EXPECT_TRUE(near(pixel(s, 580, 400), kWhite));
  EXPECT_TRUE(near(pixel(s, 170, 200), kSky));
  EXPECT_TRUE(near(pixel(s, 170, 350), kRed));
}

// A big picture over a big part of the screen: SDL's software triangles go wrong there, so
// the software renderer must not use them for it.
TEST_F(SdlScreenshot, ABigSpriteOverMostOfTheScreenIsWhole) {
  engine.world().destroyNow(engine.world().sceneRoots());
  engine.layouts().buildText(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "size": 4, "background": "#8fd3ff"}]},
      {"name": "big", "scale": [10, 7],
       "components": [{"type": "Sprite", "image": "panel"}]}]})",
                             "big", engine.world());
  engine.frame(1.0f / 60);
  SDL_Surface* s = shot();
  ASSERT_TRUE(s);
  // 1000 x 700 px from (100, 50); the frame is 200 px wide at the sides, 140 px at the ends.
  const struct {
    int x, y;
    Rgb want;
  } samples[] = {{150, 400, kFrame},  {1050, 400, kFrame}, {600, 100, kFrame},  {600, 700, kFrame},
                 {600, 400, kYellow}, {850, 250, kYellow}, {350, 550, kYellow}, {1150, 400, kSky}};
  for (const auto& p : samples) {
    Rgb got = pixel(s, p.x, p.y);
    EXPECT_TRUE(near(got, p.want))
        << p.x << "," << p.y << ": got " << got.r << " " << got.g << " " << got.b;
  }
}

// The nine pieces of a sliced sprite at an odd place and size meet without a gap of
// background between them.
TEST_F(SdlScreenshot, SlicedPiecesMeetWithoutSeams) {
  engine.world().destroyNow(engine.world().sceneRoots());
  engine.layouts().buildText(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "size": 3.7, "background": "#8fd3ff"}]},
      {"name": "bar", "position": [0.123, 0.057], "scale": [1.07, 0.93],
       "components": [{"type": "Sprite", "image": "panel", "mode": "sliced",
                       "size": [3.33, 2.17], "border": [20, 20, 20, 20]}]}]})",
                             "bar", engine.world());
  engine.frame(1.0f / 60);
  SDL_Surface* s = shot();
  ASSERT_TRUE(s);
  // Find the bar's extent along its middle row and column, then look for sky inside.
  auto isSky = [&](int x, int y) { return near(pixel(s, x, y), kSky, 4); };
  int cy = 400 - static_cast<int>(0.057f * 800 / 7.4f),
      cx = 600 + static_cast<int>(0.123f * 800 / 7.4f);
  int left = cx, right = cx, top = cy, bottom = cy;
  while (left > 0 && !isSky(left - 1, cy)) --left;
  while (right < 1199 && !isSky(right + 1, cy)) ++right;
  while (top > 0 && !isSky(cx, top - 1)) --top;
  while (bottom < 799 && !isSky(cx, bottom + 1)) ++bottom;
  float unit = 800 / 7.4f;
  EXPECT_NEAR(right - left + 1, 3.33f * 1.07f * unit, 2);
  EXPECT_NEAR(bottom - top + 1, 2.17f * 0.93f * unit, 2);
  for (int y = top; y <= bottom; ++y)
    for (int x : {left + 1, left + 25, cx, right - 25, right - 1})
      ASSERT_FALSE(isSky(x, y)) << "gap at " << x << "," << y;
  for (int x = left; x <= right; ++x)
    for (int y : {top + 1, top + 25, cy, bottom - 25, bottom - 1})
      ASSERT_FALSE(isSky(x, y)) << "gap at " << x << "," << y;
}

// Tiles of a picture whose sides do not both come to whole pixels at the screen's scale
// (a 400 x 135 strip at 64 px to the unit) meet without a seam of background.
TEST_F(SdlScreenshot, TiledPiecesMeetWithoutSeams) {
  engine.world().destroyNow(engine.world().sceneRoots());
  engine.layouts().buildText(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "size": 6.25, "background": "#8fd3ff"}]},
      {"name": "strip", "components": [{"type": "Sprite", "image": "strip", "mode": "tiled",
                                        "size": [16, 1.35]}]}]})",
                             "strip", engine.world());
  engine.frame(1.0f / 60);
  SDL_Surface* s = shot();
  ASSERT_TRUE(s);
  // 16 units at 64 px: 1024 px from x 88; tiles of 256 px.
  for (int x = 92; x < 1108; ++x) {
    Rgb got = pixel(s, x, 400);
    ASSERT_TRUE(near(got, kRed, 4))
        << "seam at " << x << ": got " << got.r << " " << got.g << " " << got.b;
  }
}

TEST_F(SdlScreenshot, SavesAPngOfTheScreenSize) {
  engine.screenSize = {600, 400};
  auto file = std::filesystem::temp_directory_path() / "derrick-sdl-screenshot-test.png";
  std::string error;
  ASSERT_TRUE(saveScreenshot(engine, file.string(), error)) << error;
  SDL_Surface* back = IMG_Load(file.string().c_str());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 600);
  EXPECT_EQ(back->h, 400);
  SDL_FreeSurface(back);
  std::filesystem::remove(file);
  EXPECT_FALSE(saveScreenshot(engine, "/no/such/folder/x.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace derrick

namespace derrick {

// A screenshot is written beside its file and renamed over it when whole: a good picture of
// that name is replaced, never written into (a second name for it keeps the old picture),
// and a write that fails (the file too large for the disk) leaves it as it was, with no
// temporary file behind.
TEST_F(SdlScreenshot, AScreenshotReplacesItsFileOnlyWhenWhole) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("derrick-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "shot.png", link = dir / "kept.png";
  auto contents = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  std::ofstream(file, std::ios::binary) << "the good picture";
#ifndef __EMSCRIPTEN__  // a browser's store has one name a file
  std::filesystem::create_hard_link(file, link);
#endif
  std::string error;
  ASSERT_TRUE(saveScreenshot(engine, file.string(), error)) << error;
  EXPECT_EQ(contents(file).substr(1, 3), "PNG");
#ifndef __EMSCRIPTEN__
  EXPECT_EQ(contents(link), "the good picture");
  // The disk is full: a write past 100 bytes fails.
  const std::string before = contents(file);
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string why;
    bool saved = saveScreenshot(engine, file.string(), why);
    ::_exit(!saved && why == "File too large" ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(contents(file), before);
#endif
  int names = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names += e.path().extension() == ".tmp" ? 100 : 1;
  EXPECT_EQ(names, std::filesystem::exists(link) ? 2 : 1);
  std::filesystem::remove_all(dir);
}

}  // namespace derrick
