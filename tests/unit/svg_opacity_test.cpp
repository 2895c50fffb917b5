// A lone shape's opacity moved onto its paint: only where the picture stays the same (one
// paint; no style, filter or clip), inherited paint and opacities taken into account; and
// every piece of the game's art so changed draws as it did.
#include "platform/svg_opacity.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets.h"
#include "platform/sdl/svg_rasteriser.h"
#include "platform/svg_root.h"

namespace derrick {

TEST(SvgOpacity, ALoneShapesOpacityGoesOntoItsOnePaint) {
  const struct {
    const char* art;
    const char* folded;  // nullptr: left as written
  } cases[] = {
      {R"(<ellipse cx="5" rx="4" fill="#000" opacity="0.22"/>)",
       R"(<ellipse cx="5" rx="4" fill="#000" fill-opacity="0.22"/>)"},
      {R"(<path d="M0 0" fill="none" stroke="#fff" stroke-opacity="0.5" opacity="0.5"/>)",
       R"(<path d="M0 0" fill="none" stroke="#fff" stroke-opacity="0.25"/>)"},
      {R"(<g fill-opacity="0.5"><rect width="2" opacity="40%"/></g>)",
       R"(<g fill-opacity="0.5"><rect width="2" fill-opacity="0.2"/></g>)"},
      {R"(<g fill="none" stroke="red"><circle r="3" opacity="0.5"/></g>)",
       R"(<g fill="none" stroke="red"><circle r="3" stroke-opacity="0.5"/></g>)"},
      // Left as written: two paints, a group, a style, a clip, a paint it cannot read.
      {R"(<rect fill="#fff" stroke="#2b2b2b" opacity="0.5"/>)", nullptr},
      {R"(<g stroke="#000"><rect opacity="0.5"/></g>)", nullptr},
      {R"(<g opacity="0.22"><rect/><rect/></g>)", nullptr},
      {R"(<rect style="fill:red" opacity="0.5"/>)", nullptr},
      {R"s(<rect clip-path="url(#c)" opacity="0.5"/>)s", nullptr},
      {R"(<rect fill-opacity="half" opacity="0.5"/>)", nullptr},
      {R"(<!-- <rect opacity="0.5"/> --><rect fill="none" opacity="0.5"/>)", nullptr},
  };
  for (const auto& c : cases)
    EXPECT_EQ(foldShapeOpacity(c.art), c.folded ? c.folded : c.art) << c.art;
}

// Every file of the game's art whose document changes draws the same picture, a few levels
// of rounding apart at most (translucent shapes laid over each other round at each one).
TEST(SvgOpacity, TheGamesArtDrawsAsItDid) {
  if (bestSvgEngine() != SvgEngine::librsvg)
    GTEST_SKIP() << "SDL_image's rasteriser (the browser build under node) draws the art "
                    "otherwise; the browser's drawing is held to librsvg's in tests/web";
  int changed = 0;
  const auto sprites = std::filesystem::path(DERRICK_SOURCE_ASSETS) / "sprites";
  for (const auto& e : std::filesystem::recursive_directory_iterator(sprites)) {
    if (e.path().extension() != ".svg") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string art = read.str(), folded = foldShapeOpacity(art);
    if (folded == art) continue;
    ++changed;
    auto root = findSvgRoot(art);
    ASSERT_TRUE(root) << e.path();
    // Small, so that this stays quick: every shape still covers pixels of its own.
    const float k = std::min(1.0f, 256 / std::max(root->size.x, root->size.y));
    const int w = std::max(1, static_cast<int>(root->size.x * k));
    const int h = std::max(1, static_cast<int>(root->size.y * k));
    const Vec2 scale{w / root->size.x, h / root->size.y};
    std::string error;
    SDL_Surface* before =
        rasteriseSvg(SvgEngine::librsvg, svgBand(art, *root, scale, w, 0, h), w, h, error);
    auto foldedRoot = findSvgRoot(folded);
    ASSERT_TRUE(foldedRoot) << e.path();
    SDL_Surface* after =
        rasteriseSvg(SvgEngine::librsvg, svgBand(folded, *foldedRoot, scale, w, 0, h), w, h, error);
    ASSERT_TRUE(before && after) << e.path() << ": " << error;
    int most = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        auto at = [&](SDL_Surface* s) {
          return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        };
        const Uint32 a = at(before), b = at(after);
        // Colour weighed by its alpha (what the eye sees of it), channel by channel.
        most = std::max(most, std::abs(static_cast<int>(a >> 24) - static_cast<int>(b >> 24)));
        for (int shift = 0; shift < 24; shift += 8)
          most = std::max(most, std::abs(static_cast<int>(((a >> shift) & 255) * (a >> 24) / 255) -
                                         static_cast<int>(((b >> shift) & 255) * (b >> 24) / 255)));
      }
    EXPECT_LE(most, 6) << e.path();
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
  }
  EXPECT_GT(changed, 0) << "no art has a lone shape's opacity to fold: this test holds nothing";
}

}  // namespace derrick
