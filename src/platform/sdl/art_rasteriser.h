// Sprite art made into textures: SVG rasterised at a given size (svg_rasteriser.h), PNG
// loaded as it is.
//
// The images asked for together are rasterised on a pool of threads at once, the largest
// first, each whole where that spreads the work, or cut into bands (each of the whole
// picture's pixel grid, so they meet without a seam) where one image is more than its share;
// then they are uploaded into one texture per image on the caller's (the renderer's)
// thread. Where no thread can start (a browser build without threads, or
// DERRICK_NO_THREADS), the caller's thread does it all.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/sdl/svg_rasteriser.h"

namespace derrick {

struct ArtRequest {
  std::filesystem::path file;
  Vec2 scale{1, 1};  // output pixels per art pixel on each axis (SVG only)
};

struct ArtTexture {
  SDL_Texture* texture = nullptr;  // nullptr: error says why
  int width = 0, height = 0;
  bool atMostSize = false;  // made smaller than asked: the renderer's largest texture
  std::string error;
};

class ArtRasteriser {
 public:
  // The smallest band an image is cut into for sharing the work.
  static constexpr int kBandPixels = 128 * 1024;

  ArtRasteriser(SDL_Renderer* renderer, int maxSide);
  // One texture per request, in order.
  std::vector<ArtTexture> make(const std::vector<ArtRequest>& requests);
  // In a page: SVG art read by the browser, one document at a time between the page's other
  // work, then drawn by it straight into the image's texture (page_art.h), in bands of at
  // most kPageBandPixels (a document each, so that no drawing of one takes long), as many a
  // frame as drawSome() is given time for; PNG made at once. An image is taken once it has
  // arrived; elsewhere everything has arrived at once.
  static constexpr int kPageBandPixels = 256 * 1024;
  struct InFlight;
  std::vector<std::shared_ptr<InFlight>> start(const std::vector<ArtRequest>& requests);
  // Draws the bands that are ready, in order, until the performance counter passes `until`
  // (one band at least when `first`); true when it drew any.
  bool drawSome(InFlight& art, Uint64 until, bool first);
  bool arrived(const InFlight& art) const;
  ArtTexture finish(InFlight& art);
  // Whether the last make() could use more than the caller's thread.
  bool usedThreads() const { return usedThreads_; }
  // For tests and benchmarks: run everything on the caller's thread.
  void setSingleThreaded(bool on) { singleThreaded_ = on; }
  // Each image in one piece (screenshots: the same pixels a whole rasterisation gives).
  void setWholeImages(bool on) { wholeImages_ = on; }
  // For benchmarks and tests: which rasteriser draws the SVG art (the best the build has).
  void setSvgEngine(SvgEngine engine);
  SvgEngine svgEngine() const { return engine_; }

 private:
  struct Image;
  struct Band;
  void plan(const std::vector<ArtRequest>& requests, std::vector<Image>& images,
            std::vector<Band>& bands, int bandPixels) const;
  void cut(std::vector<Image>& images, std::vector<Band>& bands, int bandPixels) const;
  std::vector<ArtTexture> upload(const std::vector<ArtRequest>& requests,
                                 const std::vector<Image>& images, std::vector<Band>& bands);
  static void rasteriseBand(const std::vector<Image>& images,
                            const std::vector<ArtRequest>& requests, Band& band, Uint32 format,
                            SvgEngine engine);
  SDL_Renderer* renderer_;
  int maxSide_;
  Uint32 format_;
  SvgEngine engine_ = SvgEngine::sdlImage;
  bool usedThreads_ = false;
  bool singleThreaded_ = false;
  bool wholeImages_ = false;
};

}  // namespace derrick
