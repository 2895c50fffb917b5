#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/assets.h"
#include "platform/image_info.h"
#include "platform/worker_threads.h"

namespace derrick {

namespace {
constexpr int kMaxTextureSide = 4096;
}

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  maxSide_ = kMaxTextureSide;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    exactSizes_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (info.max_texture_width > 0 && info.max_texture_height > 0)
      maxSide_ = std::min({maxSide_, info.max_texture_width, info.max_texture_height});
  }
}

TextureCache::~TextureCache() { clearAll(); }

void TextureCache::clearAll() {
  clear();
  if (dot_) SDL_DestroyTexture(dot_);
  if (white_) SDL_DestroyTexture(white_);
  dot_ = white_ = nullptr;
}

void TextureCache::clear() {
  for (auto& [key, t] : textures_)
    if (t) SDL_DestroyTexture(t);
  textures_.clear();
  files_.clear();
}

float TextureCache::stepScale(float s) {
  if (!(s > 0)) return 1.0f / 64;
  float k = std::ceil(std::log2(s) * 8 - 1e-4f);
  return std::exp2(std::clamp(k, -48.0f, 32.0f) / 8);
}

// Runs on worker threads: reads and rasterises, touching no renderer.
SDL_Surface* TextureCache::rasterise(const std::filesystem::path& file, float scale, int maxSide,
                                     std::string& error) {
  SDL_Surface* surface = nullptr;
  if (file.extension() == ".svg") {
    auto px = imagePixelSize(file);
    if (!px) {
      error = file.string() + " has no width and height";
      return nullptr;
    }
    // Too big for the renderer: smaller, keeping its shape.
    scale = std::min(scale, maxSide / std::max({px->x, px->y, 1.0f}));
    int w = std::clamp(static_cast<int>(std::lround(px->x * scale)), 1, maxSide);
    int h = std::clamp(static_cast<int>(std::lround(px->y * scale)), 1, maxSide);
    if (SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb")) {
      surface = IMG_LoadSizedSVG_RW(rw, w, h);
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(file.string().c_str());
  }
  if (!surface) error = file.string() + " cannot be read: " + IMG_GetError();
  return surface;
}

SDL_Texture* TextureCache::upload(SDL_Surface* surface, const std::filesystem::path& file,
                                  std::string& error) {
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!t) {
    error = file.string() + ": " + SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

void TextureCache::report(const Request& r, const std::string& error) {
  if (reported_[r.resource]) return;
  reported_[r.resource] = true;
  std::fprintf(stderr, "derrick: sprite image \"%s\" of \"%s\": %s\n", r.resource.c_str(),
               r.who.c_str(), error.c_str());
}

const std::optional<std::filesystem::path>& TextureCache::file(const std::string& resource) {
  auto it = files_.find(resource);
  if (it == files_.end()) it = files_.emplace(resource, findImage(resource)).first;
  return it->second;
}

TextureRef TextureCache::image(const std::string& resource, float pixelsPerArtPixel,
                               const std::string& who) {
  const auto& path = file(resource);
  bool svg = path && path->extension() == ".svg";
  // The software renderer copies upright art at exactly its size fastest (no stretching), so
  // it rasterises at the size asked; the window's renderer scales for free and keeps steps.
  float scale = !svg          ? 1
                : exactSizes_ ? std::max(1.0f / 64, std::round(pixelsPerArtPixel * 256) / 256)
                              : stepScale(pixelsPerArtPixel);
  std::string key = resource;
  if (svg) key += "@" + std::to_string(scale);
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    Request r{key, resource, who, path, scale};
    if (collecting_) {
      wanted_.push_back(std::move(r));
      return {white(), true};
    }
    std::string error;
    SDL_Texture* t = nullptr;
    if (!path)
      error = "no image file for it (looked for " + (assetsDir() / "sprites" / resource).string() +
              ".svg and .png)";
    else
      t = upload(rasterise(*path, scale, maxSide_, error), *path, error);
    if (!t) report(r, error);
    it = textures_.emplace(key, t).first;
  }
  if (!it->second) return {white(), true};
  return {it->second, false};
}

void TextureCache::beginCollecting() {
  collecting_ = true;
  wanted_.clear();
}

bool TextureCache::loadCollected() {
  collecting_ = false;
  if (wanted_.empty()) return false;
  std::vector<Request> todo;
  for (Request& r : wanted_)
    if (!textures_.count(r.key) &&
        std::none_of(todo.begin(), todo.end(), [&](const Request& t) { return t.key == r.key; }))
      todo.push_back(std::move(r));
  wanted_.clear();
  if (todo.empty()) return false;
  // New art of a scene is rasterised on every core at once; the textures are made here.
  struct Result {
    SDL_Surface* surface = nullptr;
    std::string error;
  };
  std::vector<Result> results(todo.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < todo.size();) {
      if (todo[i].path)
        results[i].surface = rasterise(*todo[i].path, todo[i].scale, maxSide_, results[i].error);
      else
        results[i].error = "no image file for it (looked for " +
                           (assetsDir() / "sprites" / todo[i].resource).string() + ".svg and .png)";
    }
  };
  unsigned helpers = helperThreads(todo.size());
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < todo.size(); ++i) {
    std::string error = results[i].error;
    SDL_Texture* t = todo[i].path ? upload(results[i].surface, *todo[i].path, error) : nullptr;
    if (!t) report(todo[i], error);
    textures_.emplace(todo[i].key, t);
  }
  return true;
}

SDL_Texture* TextureCache::white() {
  if (!white_) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xffffffffu);
    white_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
  return white_;
}

SDL_Texture* TextureCache::dot() {
  if (!dot_) {
    constexpr int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // Solid core, soft rim.
        float a = std::clamp((1 - d) / 0.45f, 0.0f, 1.0f);
        auto alpha = static_cast<uint32_t>(a * a * (3 - 2 * a) * 255);
        px[y * (s->pitch / 4) + x] = (alpha << 24) | 0xffffffu;
      }
    dot_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(dot_, SDL_ScaleModeLinear);
  }
  return dot_;
}

}  // namespace derrick
