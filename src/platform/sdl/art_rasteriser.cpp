#include "platform/sdl/art_rasteriser.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/image_info.h"
#include "platform/sdl/page.h"
#include "platform/sdl/page_art.h"
#include "platform/sdl/svg_rasteriser.h"
#include "platform/small_file.h"
#include "platform/svg_opacity.h"
#include "platform/svg_root.h"

namespace derrick {

struct ArtRasteriser::Image {
  bool svg = false;
  std::string text;  // the SVG document
  SvgRoot root;
  SDL_Point asked{};          // the size asked of the rasteriser
  Vec2 scale{1, 1};           // pixels per art pixel it draws at, on each axis
  int width = 0, height = 0;  // the picture it makes
  int bands = 1;
  bool atMostSize = false;
  std::string error;
};

struct ArtRasteriser::Band {
  size_t image;
  int top = 0, height = 0;
  SDL_Surface* surface = nullptr;
  std::string error;
};

namespace {

std::string readText(const std::filesystem::path& file) {
  SmallFile f = readSmallFile(file, kMaxArtFileBytes);
  return f.status == SmallFile::Read ? std::move(f.text) : std::string();
}

}  // namespace

// Runs on worker threads: touches no renderer.
void ArtRasteriser::rasteriseBand(const std::vector<Image>& images,
                                  const std::vector<ArtRequest>& requests, Band& band,
                                  Uint32 format, SvgEngine engine) {
  const Image& image = images[band.image];
  SDL_Surface* raw = nullptr;
  std::string why;
  if (image.svg) {
    // Bands cut from the same pixel grid meet without a seam.
    std::string doc =
        svgBand(image.text, image.root, image.scale, image.width, band.top, band.height);
    raw = rasteriseSvg(engine, doc, image.width, band.height, why);
  } else {
    raw = IMG_Load(requests[band.image].file.string().c_str());
    if (!raw) why = IMG_GetError();
  }
  if (!raw) {
    band.error = requests[band.image].file.string() + " cannot be read: " + why;
    return;
  }
  band.surface = raw->format->format == format ? raw : SDL_ConvertSurfaceFormat(raw, format, 0);
  if (band.surface != raw) SDL_FreeSurface(raw);
  if (!band.surface) band.error = requests[band.image].file.string() + ": " + SDL_GetError();
}

ArtRasteriser::ArtRasteriser(SDL_Renderer* renderer, int maxSide)
    : renderer_(renderer), maxSide_(maxSide), format_(SDL_PIXELFORMAT_UNKNOWN) {
  setSvgEngine(bestSvgEngine());
}

void ArtRasteriser::setSvgEngine(SvgEngine engine) {
  engine_ = engine;
  // The rasteriser's own format where the renderer takes it (no conversion), else the
  // renderer's first with alpha.
  format_ = SDL_PIXELFORMAT_UNKNOWN;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == svgSurfaceFormat(engine)) format_ = info.texture_formats[i];
    for (Uint32 i = 0; i < info.num_texture_formats && !format_; ++i)
      if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) &&
          !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i]))
        format_ = info.texture_formats[i];
  }
  if (!format_) format_ = SDL_PIXELFORMAT_ARGB8888;
}

// The size each image is made at and its bands (none for an image that cannot be had).
void ArtRasteriser::plan(const std::vector<ArtRequest>& requests, std::vector<Image>& images,
                         std::vector<Band>& bands, int bandPixels) const {
  images.assign(requests.size(), Image{});
  for (size_t i = 0; i < requests.size(); ++i) {
    Image& image = images[i];
    image.svg = requests[i].file.extension() == ".svg";
    if (!image.svg) continue;
    image.text = foldShapeOpacity(readText(requests[i].file));
    auto root = findSvgRoot(image.text);
    if (!root) {
      image.error = requests[i].file.string() + " has no width and height";
      continue;
    }
    image.root = *root;
    // Too big for the renderer: smaller, keeping its shape.
    Vec2 want = requests[i].scale;
    float largest = std::min(maxSide_ / std::max({root->size.x * want.x, 1.0f}),
                             maxSide_ / std::max({root->size.y * want.y, 1.0f}));
    image.atMostSize = largest < 1;
    if (largest < 1) want = {want.x * largest, want.y * largest};
    image.asked.x = std::clamp(static_cast<int>(std::lround(root->size.x * want.x)), 1, maxSide_);
    image.asked.y = std::clamp(static_cast<int>(std::lround(root->size.y * want.y)), 1, maxSide_);
    // The art stretched to fill exactly the pixels asked. At one scale for both sides (as
    // the loader draws a whole picture), a side that does not come to whole pixels would end
    // in a half-covered row or column, and tiles laid side by side would show a seam.
    image.scale = {image.asked.x / root->size.x, image.asked.y / root->size.y};
    image.width = image.asked.x;
    image.height = image.asked.y;
  }
  cut(images, bands, bandPixels);
}

// Each image whole, or in bands of at most bandPixels pixels (PNG art always whole).
void ArtRasteriser::cut(std::vector<Image>& images, std::vector<Band>& bands,
                        int bandPixels) const {
  bands.clear();
  for (size_t i = 0; i < images.size(); ++i) {
    Image& image = images[i];
    if (!image.svg) {
      bands.push_back(Band{i, 0, 0, nullptr, {}});
      continue;
    }
    if (!image.error.empty()) continue;
    int rows = std::max(16, bandPixels / image.width);
    image.bands = wholeImages_ ? 1 : (image.height + rows - 1) / rows;
    if (image.bands == 1) rows = image.height;
    for (int top = 0; top < image.height; top += rows)
      bands.push_back(Band{i, top, std::min(rows, image.height - top), nullptr, {}});
  }
}

std::vector<ArtTexture> ArtRasteriser::make(const std::vector<ArtRequest>& requests) {
  std::vector<Image> images;
  std::vector<Band> bands;
  plan(requests, images, bands, std::numeric_limits<int>::max());
  unsigned threads = 1;
#ifndef DERRICK_NO_THREADS
  if (!singleThreaded_) threads = std::max(1u, std::thread::hardware_concurrency());
#endif
  // The images whole, on as many threads as there are, the largest first; an image larger
  // than its share of the work is cut into bands so that it does not hold the rest up (each
  // band reads the whole document again: bands no smaller than that needs, nor than
  // kBandPixels).
  double total = 0;
  for (const Image& image : images) total += static_cast<double>(image.width) * image.height;
  const double share = std::ceil(total / threads);
  cut(images, bands, static_cast<int>(std::clamp<double>(share, kBandPixels, INT32_MAX)));
  auto pixelsOf = [&](const Band& b) {
    return static_cast<double>(images[b.image].width) * (b.height ? b.height : 1);
  };
  std::stable_sort(bands.begin(), bands.end(),
                   [&](const Band& a, const Band& b) { return pixelsOf(a) > pixelsOf(b); });

  // The bands, on every core at once where threads can start.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t b; (b = next++) < bands.size();)
      rasteriseBand(images, requests, bands[b], format_, engine_);
  };
  std::vector<std::thread> helpers;
#ifndef DERRICK_NO_THREADS
  if (!singleThreaded_ && bands.size() > 1) {
    unsigned want = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()) - 1,
                                       static_cast<unsigned>(bands.size()) - 1);
    try {
      for (unsigned i = 0; i < want; ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // No more threads to be had: those that started and this one share the work.
    }
  }
#endif
  usedThreads_ = !helpers.empty();
  work();
  for (std::thread& t : helpers) t.join();

  return upload(requests, images, bands);
}

// One texture per image, its bands uploaded in place (and freed).
std::vector<ArtTexture> ArtRasteriser::upload(const std::vector<ArtRequest>& requests,
                                              const std::vector<Image>& images,
                                              std::vector<Band>& bands) {
  std::vector<ArtTexture> out(requests.size());
  for (size_t i = 0; i < requests.size(); ++i) {
    out[i].error = images[i].error;
    out[i].atMostSize = images[i].atMostSize;
  }
  for (const Band& b : bands)
    if (!b.surface && out[b.image].error.empty()) out[b.image].error = b.error;
  for (Band& b : bands) {
    ArtTexture& t = out[b.image];
    if (t.error.empty() && !t.texture) {
      const Image& image = images[b.image];
      t.width = image.svg ? image.width : b.surface->w;
      t.height = image.svg ? image.height : b.surface->h;
      t.texture =
          SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
      if (!t.texture) {
        t.error = requests[b.image].file.string() + ": " + SDL_GetError();
      } else {
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
      }
    }
    if (t.texture && b.surface) {
      SDL_Rect rect{0, b.top, b.surface->w, b.surface->h};
      if (SDL_UpdateTexture(t.texture, &rect, b.surface->pixels, b.surface->pitch) != 0) {
        t.error = requests[b.image].file.string() + ": " + SDL_GetError();
        SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
      }
    }
    if (b.surface) SDL_FreeSurface(b.surface);
    b.surface = nullptr;
  }
  return out;
}

// The page's way: each image on its own, its SVG bands drawn by the browser into its texture.
struct ArtRasteriser::InFlight {
  std::vector<ArtRequest> request;  // the one image
  std::vector<Image> image;
  std::vector<Band> bands;
  std::vector<int> tickets;  // one a band of SVG art; 0 for a band made at once
  bool browser = false;      // the browser draws its bands
  SDL_Texture* texture = nullptr;
  size_t drawn = 0;  // bands drawn into the texture
  std::string error;
  ~InFlight() {
    for (int t : tickets)
      if (t) page::dropArt(t);
    for (Band& b : bands)
      if (b.surface) SDL_FreeSurface(b.surface);
    if (texture) SDL_DestroyTexture(texture);
  }
};

std::vector<std::shared_ptr<ArtRasteriser::InFlight>> ArtRasteriser::start(
    const std::vector<ArtRequest>& requests) {
  std::vector<std::shared_ptr<InFlight>> out;
  for (const ArtRequest& r : requests) {
    auto f = std::make_shared<InFlight>();
    f->request = {r};
    plan(f->request, f->image, f->bands, kPageBandPixels);
    const Image& image = f->image[0];
    f->browser = image.svg && image.error.empty() && page::inPage();
    for (Band& b : f->bands) {
      int ticket = 0;
      if (f->browser)
        ticket = page::startArt(
            svgBand(image.text, image.root, image.scale, image.width, b.top, b.height), image.width,
            b.height);
      if (!ticket) rasteriseBand(f->image, f->request, b, format_, engine_);
      f->tickets.push_back(ticket);
    }
    out.push_back(std::move(f));
  }
  return out;
}

bool ArtRasteriser::drawSome(InFlight& art, Uint64 until, bool first) {
  if (!art.browser || !art.error.empty()) return false;
  const Image& image = art.image[0];
  const std::string& file = art.request[0].file.string();
  bool any = false;
  while (art.drawn < art.bands.size() && (first || SDL_GetPerformanceCounter() < until)) {
    const Band& b = art.bands[art.drawn];
    const int ticket = art.tickets[art.drawn];
    if (ticket && page::artState(ticket) == page::ArtState::reading) return any;
    if (!art.texture) {
      art.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                      image.width, image.height);
      if (!art.texture) {
        art.error = file + ": " + SDL_GetError();
        return any;
      }
      SDL_SetTextureBlendMode(art.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(art.texture, SDL_ScaleModeLinear);
    }
    art.tickets[art.drawn] = 0;
    bool drawn = ticket && SDL_GL_BindTexture(art.texture, nullptr, nullptr) == 0;
    drawn = drawn && page::uploadArt(ticket, 0, b.top);
    if (art.texture) SDL_GL_UnbindTexture(art.texture);
    if (!drawn) {
      if (ticket) page::dropArt(ticket);
      art.error = file + " cannot be drawn by the browser";
      return any;
    }
    ++art.drawn;
    any = true;
    first = false;
  }
  return any;
}

bool ArtRasteriser::arrived(const InFlight& art) const {
  if (art.browser) return !art.error.empty() || art.drawn == art.bands.size();
  return true;
}

ArtTexture ArtRasteriser::finish(InFlight& art) {
  if (!art.browser) return upload(art.request, art.image, art.bands)[0];
  const Image& image = art.image[0];
  ArtTexture t;
  t.atMostSize = image.atMostSize;
  t.error = art.error;
  if (t.error.empty()) {
    t.texture = std::exchange(art.texture, nullptr);
    t.width = image.width;
    t.height = image.height;
  }
  return t;
}

}  // namespace derrick
