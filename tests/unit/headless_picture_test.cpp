// A headless picture of a size that is not 3:2 is what a window of that size shows: the 3:2
// scene frame, and around it the margins where the world goes on, up to the widest (21:9)
// and tallest (4:3) shapes, with bars beyond. Only scenery is drawn in the margins: what waits
// outside the frame stays unseen, and what lies over the frame's edge is cut at it. The
// fixture scene is played by a play script and its screenshot sampled where the world (the
// frame is 1200 x 800, 100 px to the unit: world (x, y) is frame pixel (600 + 100x, 400 -
// 100y)) lands in the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/boot.h"
#include "picture_pixels.h"
#include "platform/assets.h"

namespace derrick {
namespace {

const Rgb kBar{0, 0, 0}, kSky{0x8f, 0xd3, 0xff}, kRed{0xe8, 0x4a, 0x3c}, kGreen{0x6c, 0xc2, 0x4a},
    kBlue{0x2f, 0x8f, 0xd8}, kYellow{0xf6, 0xb4, 0x00};

TEST(HeadlessPicture, TheWorldFillsAScreenOfAnotherShapeWithOnlySceneryInTheMargins) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("derrick-picture-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    int w, h;
    float x, y, k;  // where the frame lands in the picture, and its scale
  };
  const Case cases[] = {{2400, 1080, 390, 0, 1.35f},  // a phone: margins at the sides
                        {2048, 1536, 0, 1536 / 2.0f - 2048 / 3.0f, 2048 / 1200.0f},  // a tablet
                        {1000, 1000, 0, 500 - 1000 / 3.0f, 5 / 6.0f},  // taller than 4:3: bars
                        {3000, 1000, 750, 0, 1.25f},  // wider than 21:9: bars at the sides
                        {1800, 1200, 0, 0, 1.5f}};    // 3:2: the frame alone
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const auto shot = dir / "shot.png";
    std::filesystem::remove(shot);
    const auto script = dir / "shot.play";
    std::ofstream(script) << "wait 0.1\nscreenshot \"" << shot.string() << "\"\n";
    Options o;
    o.headless = true;
    o.script = script;
    o.assetsDir = std::filesystem::path(DERRICK_TEST_FIXTURES) / "render";
    o.settingsDir = dir / "settings";
    o.width = c.w;
    o.height = c.h;
    ASSERT_EQ(runGame(o, "derrick"), 0);
    SDL_Surface* s = IMG_Load(shot.string().c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, c.w);
    EXPECT_EQ(s->h, c.h);
    // A world point, and whether the picture shows it.
    auto px = [&](float wx) { return c.x + (600 + 100 * wx) * c.k; };
    auto py = [&](float wy) { return c.y + (400 - 100 * wy) * c.k; };
    auto shows = [&](float wx, float wy) {
      return px(wx) >= 0 && px(wx) < c.w && py(wy) >= 0 && py(wy) < c.h;
    };
    auto at = [&](float wx, float wy) {
      return pixel(s, static_cast<int>(px(wx)), static_cast<int>(py(wy)));
    };
    // The frame as on a 3:2 screen.
    EXPECT_TRUE(near(at(-2, 1), kSky));
    EXPECT_TRUE(near(at(-4.3, 2), kRed));     // "below", a sprite at (-4, 2)
    EXPECT_TRUE(near(at(-3.75, 2), kGreen));  // "above", in front of it
    EXPECT_TRUE(near(at(-3.75, -1), kBlue));  // "near", at (-3.5, -1)
    EXPECT_TRUE(near(at(5.8, -2), kRed));     // the frame's part of what lies over its edge
    const bool wide = c.x > 0, tall = c.y > 0;
    // The side margins: the wing (scenery) and its child, not the block parked beside them,
    // and not the part of the block over the frame's edge.
    if (wide) {
      ASSERT_TRUE(shows(-8.3, 0));
      EXPECT_TRUE(near(at(-8.3, 0), kYellow));
      EXPECT_TRUE(near(at(-8.3, 1.5), kBlue));
      EXPECT_TRUE(near(at(-6.8, 0), kSky));
      EXPECT_TRUE(near(at(6.3, -2), kSky));
    }
    // The top and bottom margins: the band (scenery), not the block parked beside it.
    if (tall) {
      ASSERT_TRUE(shows(-2, 4.25));
      EXPECT_TRUE(near(at(-2, 4.25), kYellow));
      EXPECT_TRUE(near(at(2, 4.25), kSky));
      ASSERT_TRUE(shows(0, -4.2f));
      EXPECT_TRUE(near(at(0, -4.2f), kSky));
    }
    // Where the world ends (a screen beyond the widest or tallest shape), bars; else none.
    const int worldW = std::min(c.w, static_cast<int>(800 * c.k * 21 / 9));
    const int worldH = std::min(c.h, static_cast<int>(1200 * c.k * 3 / 4));
    const bool sideBars = worldW < c.w - 2, topBars = worldH < c.h - 2;
    EXPECT_EQ(near(pixel(s, 2, c.h / 2), kBar), sideBars);
    EXPECT_EQ(near(pixel(s, c.w - 3, c.h / 2), kBar), sideBars);
    EXPECT_EQ(near(pixel(s, c.w / 2, 2), kBar), topBars);
    EXPECT_EQ(near(pixel(s, c.w / 2, c.h - 3), kBar), topBars);
    SDL_FreeSurface(s);
  }
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace derrick
