// Art made into textures: the root tag read without a parser, big art rasterised in bands
// that meet without a seam (on threads or without), and the window's rule of one texture an
// image at the largest size drawn, rasterised again only when a drawing outgrows it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/assets.h"
#include "platform/image_info.h"
#include "platform/sdl/art_rasteriser.h"
#include "platform/sdl/texture_cache.h"
#include "platform/svg_root.h"

namespace derrick {

TEST(SvgRoot, SizeFromTheRootTag) {
  const struct {
    const char* text;
    float w, h;
  } cases[] = {
      {R"(<svg xmlns="x" width="640" height="118" viewBox="0 0 640 118">)", 640, 118},
      {R"(<?xml version="1.0"?><svg width='20px' height = '30px'>)", 20, 30},
      {R"(<svg viewBox="550, 190, 504, 590">)", 504, 590},
      {R"(<svg width="50%" height="2cm" viewBox="0 0 10 20">)", 10, 20},  // not art pixels
      {"<svg\nwidth=\"7\"\nheight=\"9\"><rect width=\"100\" height=\"100\"/></svg>", 7, 9},
      {R"(<svgx width="1" height="1"><svg data-width="3" width="4" height="5">)", 4, 5},
  };
  for (const auto& c : cases) {
    auto root = findSvgRoot(c.text);
    ASSERT_TRUE(root) << c.text;
    EXPECT_FLOAT_EQ(root->size.x, c.w) << c.text;
    EXPECT_FLOAT_EQ(root->size.y, c.h) << c.text;
  }
  EXPECT_FALSE(findSvgRoot("<svg><rect/></svg>"));             // no size at all
  EXPECT_FALSE(findSvgRoot("<svg width=\"3\" height=\"4\""));  // the tag never closes
  EXPECT_FALSE(findSvgRoot("not art"));
  auto root = findSvgRoot(R"(<svg width="200" height="100" viewBox="10 20 400 200">)");
  ASSERT_TRUE(root);
  EXPECT_FLOAT_EQ(root->view[0], 10);
  EXPECT_FLOAT_EQ(root->view[3], 200);
}

namespace {

// A software renderer and a way to read a texture's pixels back.
class Art : public testing::Test {
 protected:
  void SetUp() override {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  // The texture copied as it is into the target's top left.
  void show(SDL_Texture* t, int w, int h) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_Rect r{0, 0, w, h};
    SDL_RenderCopy(renderer_, t, nullptr, &r);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  std::vector<Uint32> pixels(int w, int h) const {
    std::vector<Uint32> out;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        out.push_back(static_cast<Uint32*>(target_->pixels)[y * (target_->pitch / 4) + x]);
    return out;
  }
  static int largestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 255) -
                                       static_cast<int>((b[i] >> shift) & 255)));
    return most;
  }
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

// A big picture that fills its whole frame (a tile of the drilling site's soil, with its
// slanted layers and the oil below) is cut into several bands; put together they are the
// whole picture, whether threads helped or not.
TEST_F(Art, BandsMeetWithoutASeam) {
  auto file = findImage("s1/ground_11");
  ASSERT_TRUE(file);
  const Vec2 scale{1.3f, 1.3f};
  ArtRasteriser whole(renderer_, 4096);
  whole.setWholeImages(true);
  ArtTexture one = whole.make({{*file, scale}})[0];
  ASSERT_NE(one.texture, nullptr) << one.error;
  ASSERT_GT(one.width * one.height, 3 * ArtRasteriser::kBandPixels);
  show(one.texture, one.width, one.height);
  std::vector<Uint32> expected = pixels(one.width, one.height);

  for (bool threads : {true, false}) {
    ArtRasteriser banded(renderer_, 4096);
    banded.setSingleThreaded(!threads);
    ArtTexture t = banded.make({{*file, scale}, {*file, {0.5f, 0.5f}}})[0];
    ASSERT_NE(t.texture, nullptr) << t.error;
    EXPECT_EQ(t.width, one.width);
    EXPECT_EQ(t.height, one.height);
    EXPECT_EQ(banded.usedThreads(), threads && std::thread::hardware_concurrency() > 1);
    SDL_FillRect(target_, nullptr, 0);
    show(t.texture, t.width, t.height);
    // Long slanted edges may land a fraction of a pixel apart (the rasteriser steps along an
    // edge from where it enters its band), so a few edge pixels differ a little.
    std::vector<Uint32> got = pixels(t.width, t.height);
    size_t apart = 0;
    for (size_t i = 0; i < got.size(); ++i)
      if (largestDifference({got[i]}, {expected[i]}) > 2) ++apart;
    EXPECT_LT(apart, got.size() / 200) << "threads " << threads;
    EXPECT_LE(largestDifference(got, expected), 102) << "threads " << threads;
    SDL_DestroyTexture(t.texture);
  }
  SDL_DestroyTexture(one.texture);
}

// Colours written with their alpha (#RRGGBBAA) draw as translucent as written: the tanker's
// shadow on the ground is a quarter black, not an opaque band.
TEST_F(Art, ColoursWithAlphaAreTranslucent) {
  if (bestSvgEngine() != SvgEngine::librsvg)
    GTEST_SKIP() << "SDL_image's rasteriser (the browser build under node) ignores alpha colours";
  auto file = findImage("tanker5/tanker");
  ASSERT_TRUE(file);
  ArtRasteriser r(renderer_, 4096);
  ArtTexture t = r.make({{*file, {1, 1}}})[0];
  ASSERT_NE(t.texture, nullptr) << t.error;
  show(t.texture, t.width, t.height);
  // The shadow's ellipse (fill #00000040) at its left end, clear of the wheels.
  const Uint32 shadow = pixels(t.width, t.height)[192 * t.width + 14];
  EXPECT_NEAR(static_cast<int>(shadow >> 24), 0x40, 6);
  EXPECT_EQ(shadow & 0xffffffu, 0u);
  SDL_DestroyTexture(t.texture);
}

// The desktop's picture of a piece of art is the one the page's test holds the browser's to
// (tests/fixtures/art/tanker.png, the tanker as librsvg draws it): the same within the
// few levels that two rasterisers' edges differ by.
TEST_F(Art, TheArtIsDrawnAsThePagesTestExpectsIt) {
  if (bestSvgEngine() != SvgEngine::librsvg)
    GTEST_SKIP() << "SDL_image's rasteriser (the browser build under node) ignores alpha colours; "
                    "the page's picture is held to this one in tests/web";
  SDL_Surface* loaded = IMG_Load(DERRICK_TEST_FIXTURES "/art/tanker.png");
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ArtRasteriser r(renderer_, 4096);
  ArtTexture t = r.make({{*findImage("tanker5/tanker"), {1, 1}}})[0];
  ASSERT_NE(t.texture, nullptr) << t.error;
  ASSERT_EQ(t.width, expected->w);
  ASSERT_EQ(t.height, expected->h);
  show(t.texture, t.width, t.height);
  const std::vector<Uint32> got = pixels(t.width, t.height);
  // Colour weighed by its alpha (what the eye sees of it), channel by channel.
  long apart = 0;
  double total = 0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const Uint32 a = got[y * t.width + x];
      const Uint32 b = static_cast<Uint32*>(expected->pixels)[y * (expected->pitch / 4) + x];
      int most = std::abs(static_cast<int>(a >> 24) - static_cast<int>(b >> 24));
      for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(static_cast<int>(((a >> shift) & 255) * (a >> 24) / 255) -
                                       static_cast<int>(((b >> shift) & 255) * (b >> 24) / 255)));
      total += most;
      if (most > 32) ++apart;
    }
  EXPECT_LT(total / got.size(), 2.0);
  EXPECT_LT(apart, static_cast<long>(got.size() / 100));
  SDL_FreeSurface(expected);
  SDL_DestroyTexture(t.texture);
}

// A document cut to a band keeps a well-formed root tag: the band's size and view box take
// the place of the art's own (a strict parser refuses an attribute given twice).
TEST(SvgRoot, ABandReplacesTheRootsSize) {
  const std::string art =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" )"
      R"(viewBox='0 0 400 200' preserveAspectRatio="xMidYMid" id="a"><rect/></svg>)";
  auto root = findSvgRoot(art);
  ASSERT_TRUE(root);
  const std::string band = svgBand(art, *root, {2, 2}, 400, 50, 20);
  auto cut = findSvgRoot(band);
  ASSERT_TRUE(cut);
  EXPECT_FLOAT_EQ(cut->size.x, 400);
  EXPECT_FLOAT_EQ(cut->size.y, 20);
  // Two view-box units an art pixel, two pixels an art pixel: row 50 is y 50 of the view box.
  EXPECT_FLOAT_EQ(cut->view[1], 50);
  EXPECT_FLOAT_EQ(cut->view[3], 20);
  const std::string tag = band.substr(cut->begin, cut->end - cut->begin);
  for (const char* name : {" width=", " height=", " viewBox=", " preserveAspectRatio="})
    EXPECT_EQ(tag.find(name), tag.rfind(name)) << name << " in " << tag;
  EXPECT_NE(tag.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos) << tag;
  EXPECT_NE(tag.find(" id=\"a\""), std::string::npos) << tag;
  EXPECT_NE(band.find("<rect/></svg>"), std::string::npos);
}

TEST_F(Art, AnImageThatCannotBeReadSaysWhy) {
  ArtRasteriser r(renderer_, 4096);
  auto made = r.make({{"/no/such/art.svg", {1, 1}}, {*findImage("ui/next"), {1, 1}}});
  EXPECT_EQ(made[0].texture, nullptr);
  EXPECT_NE(made[0].error.find("/no/such/art.svg"), std::string::npos);
  EXPECT_NE(made[1].texture, nullptr);
  SDL_DestroyTexture(made[1].texture);
}

// The window keeps one texture an image: a smaller drawing reuses it, a larger one makes it
// once more with room to grow, and a pulse inside that room makes nothing.
TEST_F(Art, TheWindowRasterisesAnImageOnlyWhenADrawingOutgrowsIt) {
  TextureCache cache(renderer_, ArtSizes::largestDrawn);
  auto draw = [&](float s) { return cache.image("ui/next", {s, s}, "next").texture; };
  ASSERT_NE(draw(1), nullptr);
  EXPECT_EQ(cache.rasterised(), 1);
  size_t bytes = cache.bytes();
  EXPECT_GT(bytes, 0u);
  for (float s : {0.5f, 0.9f, 1.0f, 0.1f}) draw(s);
  EXPECT_EQ(cache.rasterised(), 1);
  draw(1.1f);  // a button's pressed look
  EXPECT_EQ(cache.rasterised(), 2);
  EXPECT_GT(cache.bytes(), bytes);
  for (int frame = 0; frame < 120; ++frame) draw(1 + 0.2f * std::abs(std::sin(frame * 0.1f)));
  EXPECT_EQ(cache.rasterised(), 2);
  EXPECT_EQ(cache.size(), 1u);
  cache.clear();  // the next scene
  EXPECT_EQ(cache.bytes(), 0u);
}

// Small art drawn out along one axis frame by frame (a rod pulled out of the ground) is made
// again only a few times on its way, each time with room for the range it has grown over, and
// is always at least as large as it is drawn.
TEST_F(Art, ArtDrawnOutAlongOneAxisIsMadeAgainOnlyAFewTimes) {
  TextureCache cache(renderer_, ArtSizes::largestDrawn);
  int h0 = 0;
  SDL_QueryTexture(cache.image("ui/next", {1, 1}, "next").texture, nullptr, nullptr, nullptr, &h0);
  cache.clear();
  const long before = cache.rasterised();
  for (float y = 0.02f; y < 1.5f; y *= 1.05f) {
    SDL_Texture* t = cache.image("ui/next", {1, y}, "rod").texture;
    int h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, nullptr, &h);
    EXPECT_GE(h, std::floor(h0 * y)) << y;
  }
  // A quarter of room each time would make it some twenty times.
  EXPECT_LE(cache.rasterised() - before, 8);
}

// A sprite stretched more one way than the other (the dimming veil over the screen) is
// rasterised to its drawn shape, not to a square of its longer side.
TEST_F(Art, AStretchedImageIsRasterisedToItsDrawnShape) {
  TextureCache cache(renderer_, ArtSizes::largestDrawn);
  SDL_Texture* t = cache.image("shell/dim", {13.75f, 9.25f}, "dim").texture;
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  EXPECT_NEAR(w, 1375, 1375 * 0.1);
  EXPECT_NEAR(h, 925, 925 * 0.1);
}

// Screenshots draw each picture from art rasterised for exactly that size.
TEST_F(Art, ScreenshotsRasteriseEachSizeExactly) {
  TextureCache cache(renderer_, ArtSizes::exact);
  cache.image("ui/next", {1, 1}, "next");
  cache.image("ui/next", {0.5f, 0.5f}, "next");
  cache.image("ui/next", {1, 1}, "next");
  EXPECT_EQ(cache.rasterised(), 2);
  int w = 0;
  SDL_QueryTexture(cache.image("ui/next", {0.5f, 0.5f}, "next").texture, nullptr, nullptr, &w,
                   nullptr);
  EXPECT_NEAR(w, imageWorldSize("ui/next")->x * 100 * 0.5f, 1);
}

}  // namespace derrick
