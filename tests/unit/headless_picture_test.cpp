// A headless picture of a size that is not 3:2 is what a window of that size shows: the 3:2
// scene frame letterboxed, with black bars. The fixture scene is played by a play script and
// its screenshot sampled where the frame (1200 x 800, 100 px to the unit: world (x, y) is
// frame pixel (600 + 100x, 400 - 100y)) lands in the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/boot.h"
#include "platform/assets.h"

namespace derrick {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb pixel(SDL_Surface* s, int x, int y) {
  const Uint8* p =
      static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 v = 0;
  std::memcpy(&v, p, s->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

bool near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12;
}

const Rgb kBar{0, 0, 0}, kSky{0x8f, 0xd3, 0xff}, kRed{0xe8, 0x4a, 0x3c}, kGreen{0x6c, 0xc2, 0x4a},
    kBlue{0x2f, 0x8f, 0xd8};

TEST(HeadlessPicture, ASizeOfAnotherShapeShowsTheFrameLetterboxed) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("derrick-picture-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    int w, h;
    float x, y, k;  // where the frame lands in the picture, and its scale
  };
  const Case cases[] = {{2400, 1080, 390, 0, 1.35f},
                        {1000, 1000, 0, 500 - 1000 / 3.0f, 5 / 6.0f},
                        {1800, 1200, 0, 0, 1.5f}};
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
    auto at = [&](int fx, int fy) {
      return pixel(s, static_cast<int>(c.x + fx * c.k), static_cast<int>(c.y + fy * c.k));
    };
    EXPECT_TRUE(near(at(400, 300), kSky));
    EXPECT_TRUE(near(at(170, 200), kRed));    // "below", a sprite at (-4, 2)
    EXPECT_TRUE(near(at(225, 200), kGreen));  // "above", in front of it
    EXPECT_TRUE(near(at(225, 500), kBlue));   // "near", at (-3.5, -1)
    // The bars, where the picture is wider or taller than the frame.
    if (c.x > 0) {
      EXPECT_TRUE(near(pixel(s, 10, c.h / 2), kBar));
      EXPECT_TRUE(near(pixel(s, c.w - 10, c.h / 2), kBar));
    }
    if (c.y > 0) {
      EXPECT_TRUE(near(pixel(s, c.w / 2, 10), kBar));
      EXPECT_TRUE(near(pixel(s, c.w / 2, c.h - 10), kBar));
    }
    SDL_FreeSurface(s);
  }
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace derrick
