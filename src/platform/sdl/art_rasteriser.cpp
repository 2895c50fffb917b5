#include "platform/sdl/art_rasteriser.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/sdl/page_art.h"
#include "platform/sdl/svg_rasteriser.h"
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
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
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
  bands.clear();
  for (size_t i = 0; i < requests.size(); ++i) {
    Image& image = images[i];
    image.svg = requests[i].file.extension() == ".svg";
    if (!image.svg) {
      bands.push_back(Band{i, 0, 0, nullptr, {}});
      continue;
    }
    image.text = readText(requests[i].file);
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
    int rows = std::max(16, bandPixels / image.width);
    if (!wholeImages_) image.bands = (image.height + rows - 1) / rows;
    if (image.bands == 1) rows = image.height;
    for (int top = 0; top < image.height; top += rows)
      bands.push_back(Band{i, top, std::min(rows, image.height - top), nullptr, {}});
  }
}

std::vector<ArtTexture> ArtRasteriser::make(const std::vector<ArtRequest>& requests) {
  std::vector<Image> images;
  std::vector<Band> bands;
  plan(requests, images, bands, kBandPixels);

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

// The page's way: each image on its own, its SVG bands drawn by the browser.
struct ArtRasteriser::InFlight {
  std::vector<ArtRequest> request;  // the one image
  std::vector<Image> image;
  std::vector<Band> bands;
  std::vector<int> tickets;  // one a band of SVG art; 0 for a band made at once
  ~InFlight() {
    for (int t : tickets)
      if (t) page::dropArt(t);
    for (Band& b : bands)
      if (b.surface) SDL_FreeSurface(b.surface);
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
    for (Band& b : f->bands) {
      int ticket = 0;
      if (image.svg)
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

bool ArtRasteriser::arrived(const InFlight& art) const {
  for (int t : art.tickets)
    if (t && page::artState(t) == page::ArtState::drawing) return false;
  return true;
}

double ArtRasteriser::pixelsOf(const InFlight& art) {
  return static_cast<double>(art.image[0].width) * art.image[0].height;
}

ArtTexture ArtRasteriser::finish(InFlight& art) {
  const std::string& file = art.request[0].file.string();
  for (size_t i = 0; i < art.bands.size(); ++i) {
    const int ticket = art.tickets[i];
    if (!ticket) continue;
    art.tickets[i] = 0;
    Band& b = art.bands[i];
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, art.image[0].width, b.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s || s->pitch != s->w * 4 || !page::takeArt(ticket, s->pixels)) {
      if (s) SDL_FreeSurface(s);
      page::dropArt(ticket);
      b.error = file + " cannot be drawn by the browser";
      continue;
    }
    b.surface = s->format->format == format_ ? s : SDL_ConvertSurfaceFormat(s, format_, 0);
    if (b.surface != s) SDL_FreeSurface(s);
    if (!b.surface) b.error = file + ": " + SDL_GetError();
  }
  return upload(art.request, art.image, art.bands)[0];
}

}  // namespace derrick
