#include "platform/sdl/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/assets.h"
#include "platform/image_info.h"
#include "platform/sdl/page.h"

namespace derrick {

namespace {
constexpr int kMaxTextureSide = 4096;

int maxSideOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  int side = kMaxTextureSide;
  // A reported size of 0 states no limit, so the constant above stands.
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0)
    side = std::min({side, info.max_texture_width, info.max_texture_height});
  return side;
}

std::string noFile(const std::string& resource) {
  return "no image file for it (looked for " + (assetsDir() / "sprites" / resource).string() +
         ".svg and .png)";
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, ArtSizes sizes)
    : renderer_(renderer), sizes_(sizes), rasteriser_(renderer, maxSideOf(renderer)) {
  rasteriser_.setWholeImages(sizes == ArtSizes::exact);
  browserArt_ = page::inPage();
}

TextureCache::~TextureCache() { clearAll(); }

// Unlike clear(), this also drops the two built-in textures; their null pointers make white() and
// dot() build them again.
void TextureCache::clearAll() {
  clear();
  if (dot_) SDL_DestroyTexture(dot_);
  if (white_) SDL_DestroyTexture(white_);
  dot_ = white_ = nullptr;
}

void TextureCache::clear() {
  for (auto& [key, e] : entries_) drop(e);
  entries_.clear();
  dropKept();
  files_.clear();
  inFlight_.clear();
  pending_.clear();
}

void TextureCache::sceneChanged() {
  inFlight_.clear();
  pending_.clear();
  if (sizes_ == ArtSizes::exact) {
    clear();
    return;
  }
  for (auto& [key, e] : entries_) {
    if (!e.texture) continue;
    auto& kept = kept_[key];
    drop(kept);
    kept = std::exchange(e, Entry{});
  }
  entries_.clear();
}

void TextureCache::keepOnly(const std::vector<std::string>& resources) {
  std::vector<std::string> wanted = resources;
  std::sort(wanted.begin(), wanted.end());
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
      ++it;
      continue;
    }
    drop(it->second);
    it = kept_.erase(it);
  }
}

void TextureCache::dropKept() {
  for (auto& [key, e] : kept_) drop(e);
  kept_.clear();
}

bool TextureCache::adopt(const std::string& key, bool svg, Vec2 want) {
  auto k = kept_.find(key);
  if (k == kept_.end()) return false;
  const float close = kSliver;
  if (svg && !(k->second.scale.x >= want.x * close && k->second.scale.y >= want.y * close))
    return false;
  entries_[key] = std::exchange(k->second, Entry{});
  kept_.erase(k);
  return true;
}

void TextureCache::drop(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  bytes_ -= e.bytes;
  e = {};
}

float TextureCache::stepScale(float s) {
  if (!(s > 0)) return 1.0f / 64;
  // Rounds up to the next eighth of a doubling: 1.1 gives 8 * log2 = 1.1, so step 2, which is
  // 1.19. The slack keeps a scale already on a step from moving up one. Results run from 1/64 to
  // 16.
  float k = std::ceil(std::log2(s) * 8 - 1e-4f);
  return std::exp2(std::clamp(k, -48.0f, 32.0f) / 8);
}

void TextureCache::report(const std::string& resource, const std::string& who,
                          const std::string& error) {
  // One message per image, whichever object asks first.
  auto it = reported_.find(resource);
  if (it != reported_.end()) return;
  reported_.emplace(resource, true);
  std::fprintf(stderr, "derrick: sprite image \"%s\" of \"%s\": %s\n", resource.c_str(),
               who.c_str(), error.c_str());
}

const std::optional<std::filesystem::path>& TextureCache::file(const std::string& resource) {
  auto it = files_.find(resource);
  // A failed search is stored as well, so the disk is not searched again for each drawing.
  if (it == files_.end()) it = files_.emplace(resource, findImage(resource)).first;
  return it->second;
}

void TextureCache::store(const std::string& key, const ArtTexture& made, Vec2 scale) {
  Entry& e = entries_[key];
  // Read before drop() resets the entry. It keeps the scale of the first making across remakes,
  // which grownScale() measures growth against.
  const Vec2 first = e.texture ? e.first : scale;
  drop(e);
  e.first = first;
  e.texture = made.texture;
  // At the renderer's largest already: asking for more makes nothing better.
  constexpr float kAll = std::numeric_limits<float>::infinity();
  // An infinite scale passes each later size test, so the image is not made again for being too
  // small.
  e.scale = made.atMostSize ? Vec2{kAll, kAll} : scale;
  e.bytes = made.texture ? static_cast<size_t>(made.width) * made.height * 4 : 0;
  bytes_ += e.bytes;
  ++rasterised_;
}

// Each axis to its step. An axis that has to grow gets room to grow further: a quarter, or
// for small art as much again as it has grown since it was first made (a rod drawn out of the
// ground, a pipe let down the hole), so art that keeps growing is made again only a few times.
Vec2 TextureCache::grownScale(const std::string& resource, const Entry& e, Vec2 want) const {
  const float close = kSliver;
  auto room = [&](float asked, float had, float first) {
    // An axis that is large enough keeps its scale, so growth on one axis does not shrink the
    // other.
    if (!(asked > had * close)) return had;
    const float range = first > 0 ? asked / first : 1;
    // Art first made at 1 and now asked at 1.5 has grown by 1.5. If the two limits allow that
    // factor, it gets 2.25, which stepScale() rounds up to 2.38.
    return std::max(asked * std::clamp(range, kGrowthRoom, kMostGrowthRoom), had);
  };
  Vec2 roomy{room(want.x, e.scale.x, e.first.x), room(want.y, e.scale.y, e.first.y)};
  const auto size = imageWorldSize(resource);
  // Judged by the pixels it would have with the generous room. An image of unknown size counts as
  // not small.
  const bool small = size && static_cast<double>(size->x * kPixelsPerUnit * roomy.x) *
                                     (size->y * kPixelsPerUnit * roomy.y) <=
                                 kRoomyPixels;
  if (!small) {
    auto quarter = [&](float asked, float had) {
      return asked > had * close ? std::max(asked * kGrowthRoom, had) : had;
    };
    roomy = {quarter(want.x, e.scale.x), quarter(want.y, e.scale.y)};
  }
  return {stepScale(roomy.x), stepScale(roomy.y)};
}

bool TextureCache::covers(const std::string& resource, Vec2 pixelsPerArtPixel) {
  const auto& path = file(resource);
  const Entry* e = nullptr;
  if (auto it = entries_.find(resource); it != entries_.end())
    e = &it->second;
  else if (auto k = kept_.find(resource); k != kept_.end())
    e = &k->second;  // a kept texture serves once it is asked for
  if (!path || !e) return !path && entries_.count(resource) != 0;
  if (!e->texture || path->extension() != ".svg") return true;
  const float close = kSliver;
  return e->scale.x >= pixelsPerArtPixel.x * close && e->scale.y >= pixelsPerArtPixel.y * close;
}

std::optional<Vec2> TextureCache::scaleOf(const std::string& resource) const {
  auto it = entries_.find(resource);
  if (it == entries_.end() || !it->second.texture) return std::nullopt;
  // Can be infinite, for art already at the renderer's largest size.
  return it->second.scale;
}

TextureRef TextureCache::image(const std::string& resource, Vec2 pixelsPerArtPixel,
                               const std::string& who) {
  const auto& path = file(resource);
  if (!path) {
    if (!entries_.count(resource)) {
      report(resource, who, noFile(resource));
      entries_.emplace(resource, Entry{});
    }
    return {white(), true};
  }
  const bool svg = path->extension() == ".svg";
  const bool exact = sizes_ == ArtSizes::exact;
  // The software renderer copies upright art at exactly its size fastest (no stretching), so
  // screenshots rasterise at the size asked (the longer axis'); the window keeps one texture
  // an image, as large on each axis as it has been drawn.
  Vec2 want{1, 1};
  if (svg && exact) {
    float s = std::max(pixelsPerArtPixel.x, pixelsPerArtPixel.y);
    want.x = want.y = std::max(1.0f / 64, std::round(s * 256) / 256);
  } else if (svg) {
    want = pixelsPerArtPixel;
  }
  std::string exactKey;
  if (exact && svg) exactKey = resource + "@" + std::to_string(want.x);
  const std::string& key = exactKey.empty() ? resource : exactKey;
  auto it = entries_.find(key);
  if (it == entries_.end() && adopt(key, svg, want)) it = entries_.find(key);
  const bool have = it != entries_.end();
  if (pending_.count(key)) {
    // On its way from the browser: the smaller texture it had meanwhile, else nothing yet.
    if (have && it->second.texture) return {it->second.texture, false};
    return {white(), true, true};
  }
  const float close = kSliver;
  if (have && (!it->second.texture || !svg ||
               (it->second.scale.x >= want.x * close && it->second.scale.y >= want.y * close))) {
    if (!it->second.texture) return {white(), true};
    return {it->second.texture, false};
  }
  Vec2 scale = want;
  if (!exact)
    scale =
        have ? grownScale(resource, it->second, want) : Vec2{stepScale(want.x), stepScale(want.y)};
  if (collecting_) {
    wanted_.push_back({key, resource, who, *path, scale});
    if (auto size = imageWorldSize(resource))
      collectedPixels_ += static_cast<double>(size->x * kPixelsPerUnit * (svg ? scale.x : 1)) *
                          (size->y * kPixelsPerUnit * (svg ? scale.y : 1));
    if (have) return {it->second.texture, false};  // the smaller drawing, for this pass
    return {white(), true, browserArt_ && svg};
  }
  ArtTexture made = rasteriser_.make({{*path, scale}})[0];
  if (!made.texture) report(resource, who, made.error);
  store(key, made, scale);
  it = entries_.find(key);
  if (!it->second.texture) return {white(), true};
  return {it->second.texture, false};
}

bool TextureCache::makeAhead(const std::string& resource, Vec2 pixelsPerArtPixel,
                             const std::string& who) {
  const auto& path = file(resource);
  if (!collecting_ || !path || pending_.count(resource) || sizes_ == ArtSizes::exact) return false;
  const bool svg = path->extension() == ".svg";
  const Vec2 scale =
      svg ? Vec2{stepScale(pixelsPerArtPixel.x), stepScale(pixelsPerArtPixel.y)} : Vec2{1, 1};
  const float close = kSliver;
  for (const auto* held : {&entries_, &kept_})
    if (auto it = held->find(resource); it != held->end())
      if (!svg || (it->second.scale.x >= scale.x * close && it->second.scale.y >= scale.y * close))
        return false;
  for (const Request& r : wanted_)
    if (r.key == resource) return false;
  wanted_.push_back({resource, resource, who, *path, scale});
  if (auto size = imageWorldSize(resource))
    collectedPixels_ += static_cast<double>(size->x * kPixelsPerUnit * scale.x) *
                        (size->y * kPixelsPerUnit * scale.y);
  return true;
}

void TextureCache::beginCollecting() {
  collecting_ = true;
  wanted_.clear();
  collectedPixels_ = 0;
}

bool TextureCache::loadCollected() {
  collecting_ = false;
  if (wanted_.empty()) return false;
  // One request per texture, at the largest size any drawing of it asked for.
  std::sort(wanted_.begin(), wanted_.end(),
            [](const Request& a, const Request& b) { return a.key < b.key; });
  // Requests of one texture become one, as large on each axis as any of them.
  for (size_t i = 1; i < wanted_.size(); ++i)
    if (wanted_[i].key == wanted_[i - 1].key) {
      wanted_[i].scale.x = std::max(wanted_[i].scale.x, wanted_[i - 1].scale.x);
      wanted_[i].scale.y = std::max(wanted_[i].scale.y, wanted_[i - 1].scale.y);
    }
  std::reverse(wanted_.begin(), wanted_.end());  // the merged request first in each run
  wanted_.erase(std::unique(wanted_.begin(), wanted_.end(),
                            [](const Request& a, const Request& b) { return a.key == b.key; }),
                wanted_.end());
  if (browserArt_) {
    // Handed to the browser a few at a time as the frames go (receive()).
    for (const Request& r : wanted_) {
      pending_[r.key] = true;
      inFlight_.push_back({r, nullptr});
    }
    wanted_.clear();
    collectedPixels_ = 0;
    return true;
  }
  std::vector<ArtRequest> requests;
  requests.reserve(wanted_.size());
  for (const Request& r : wanted_) requests.push_back({r.path, r.scale});
  std::vector<ArtTexture> made = rasteriser_.make(requests);
  for (size_t i = 0; i < wanted_.size(); ++i) {
    if (!made[i].texture) report(wanted_[i].resource, wanted_[i].who, made[i].error);
    store(wanted_[i].key, made[i], wanted_[i].scale);
  }
  wanted_.clear();
  collectedPixels_ = 0;
  return true;
}

bool TextureCache::receive() {
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  // Reading a document and handing it over costs the page a little each: a frame hands over
  // what it can in a few milliseconds (one at least), in the order they were asked for,
  // while the browser reads those it has.
  const auto handOverUntil = start + static_cast<Uint64>(kHandOverTime * ticks);
  bool first = true;
  for (Arriving& a : inFlight_)
    if (!a.art && (first || SDL_GetPerformanceCounter() < handOverUntil)) {
      a.art = std::move(rasteriser_.start({{a.request.path, a.request.scale}})[0]);
      first = false;
    }
  // The browser draws what it has read into the textures, for a few milliseconds of the frame
  // (a band at least): as much on a fast machine, as little on a slow phone, as fits.
  const auto drawUntil = SDL_GetPerformanceCounter() + static_cast<Uint64>(kDrawTime * ticks);
  bool any = false;
  for (size_t i = 0; i < inFlight_.size();) {
    Arriving& a = inFlight_[i];
    if (a.art && rasteriser_.drawSome(*a.art, drawUntil, !any)) any = true;
    if (!a.art || !rasteriser_.arrived(*a.art)) {
      ++i;
      continue;
    }
    any = true;
    ArtTexture made = rasteriser_.finish(*a.art);
    if (!made.texture) report(a.request.resource, a.request.who, made.error);
    store(a.request.key, made, a.request.scale);
    pending_.erase(a.request.key);
    inFlight_.erase(inFlight_.begin() + static_cast<long>(i));
  }
  return any;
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
        // Samples pixel centres, mapped to -1..1 across the image, so the disc is symmetrical and
        // touches the edges.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // Solid core, soft rim.
        float a = std::clamp((1 - d) / 0.45f, 0.0f, 1.0f);
        // Smoothstep: alpha is full up to d = 0.55 and zero from d = 1. At d = 0.775, a is 0.5 and
        // alpha is 127.
        auto alpha = static_cast<uint32_t>(a * a * (3 - 2 * a) * 255);
        // The pitch is in bytes, hence the division by 4. Clear pixels are white too, so linear
        // filtering does not darken the rim.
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
