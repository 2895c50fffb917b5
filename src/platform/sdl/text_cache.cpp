#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/assets.h"
#include "platform/sprite.h"

namespace derrick {

namespace {

// DejaVu Sans keeps about 1.164 lines of height per point of size.
constexpr float kLineSkipPerPoint = 1.164f;
constexpr size_t kMaxTextures = 256;
// The largest side of a text's texture: a text larger than that is larger than any screen.
constexpr double kMaxTextSide = 4096;

bool ttfReady() {
  static bool ready = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    std::fprintf(stderr, "derrick: text is not drawn: %s\n", TTF_GetError());
    return false;
  }();
  return ready;
}

}  // namespace

std::filesystem::path findFont(bool bold) {
  const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::filesystem::path> dirs;
  if (const char* env = std::getenv("DERRICK_FONTS")) dirs.emplace_back(env);
  if (!assetsDir().empty()) dirs.push_back(assetsDir() / "fonts");
  for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                        "/usr/share/fonts/dejavu", "/usr/share/fonts/dejavu-sans-fonts",
                        "/usr/local/share/fonts", "/Library/Fonts", "/System/Library/Fonts"})
    dirs.emplace_back(d);
  std::error_code ec;
  for (const auto& d : dirs)
    if (std::filesystem::is_regular_file(d / name, ec)) return d / name;
  return {};
}

TextCache::~TextCache() {
  clear();
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

size_t TextCache::bytes() const {
  size_t n = 0;
  for (const auto& [key, t] : textures_) n += static_cast<size_t>(t.width) * t.height * 4;
  return n;
}

void TextCache::clear() {
  for (auto& [key, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  textures_.clear();
}

TTF_Font* TextCache::font(bool bold, int points) {
  auto key = std::make_pair(bold, points);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  if (ttfReady()) {
    auto file = findFont(bold);
    if (file.empty() && bold) file = findFont(false);
    static bool told = false;
    if (file.empty()) {
      if (!told)
        std::fprintf(stderr,
                     "derrick: text is not drawn: no DejaVuSans.ttf in assets/fonts, "
                     "$DERRICK_FONTS or the system's font folders\n");
      told = true;
    } else if (!(f = TTF_OpenFont(file.string().c_str(), points)) && !told) {
      std::fprintf(stderr, "derrick: text is not drawn: %s: %s\n", file.string().c_str(),
                   TTF_GetError());
      told = true;
    }
  }
  fonts_.emplace(key, f);
  return f;
}

namespace {

// The points at which a text's block fits a texture kMaxTextSide square, at most `points`:
// its lines measured at that size (a wrapped line counted as the lines it would take at
// the least), the whole made smaller in proportion when it would not fit. Text larger than
// that is drawn from the smaller texture, stretched: it is larger than the screen anyway.
int pointsThatFit(TTF_Font* f, const std::string& utf8, int points, int wrapPixels) {
  double widest = 0, lines = 0;
  size_t start = 0;
  std::string line;
  while (start <= utf8.size()) {
    size_t end = std::min(utf8.find('\n', start), utf8.size());
    line.assign(utf8, start, end - start);
    int w = 0, h = 0;
    if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
    widest = std::max(widest, static_cast<double>(wrapPixels > 0 ? std::min(w, wrapPixels) : w));
    lines += wrapPixels > 0 ? std::max(1.0, std::ceil(static_cast<double>(w) / wrapPixels)) : 1;
    start = end + 1;
  }
  const double tall = lines * std::max(1, TTF_FontLineSkip(f));
  const double k = std::min({1.0, kMaxTextSide / std::max(widest, 1.0), kMaxTextSide / tall});
  return std::max(3, static_cast<int>(points * k));
}

}  // namespace

TextTexture TextCache::text(const std::string& given, int linePixels, bool bold, int wrapPixels,
                            int align) {
  linePixels = std::clamp(linePixels, 4, 512);
  const int askedWrap = wrapPixels;
  auto it =
      textures_.find(std::make_tuple(std::string_view(given), linePixels, bold, wrapPixels, align));
  if (it != textures_.end()) return it->second;
  // Text that changes every frame (a counter) would pile up textures until the next scene.
  if (textures_.size() >= kMaxTextures) clear();
  TextTexture out;
  // Text past the bound a layout keeps to is cut there, at the start of a character.
  size_t cut = std::min(given.size(), Text::kMaxBytes);
  while (cut < given.size() && cut > 0 && (static_cast<unsigned char>(given[cut]) & 0xC0) == 0x80)
    --cut;
  const std::string utf8 = given.substr(0, cut);
  int points = std::max(3, static_cast<int>(std::lround(linePixels / kLineSkipPerPoint)));
  if (TTF_Font* f = font(bold, points); f && !utf8.empty()) {
    if (int fits = pointsThatFit(f, utf8, points, wrapPixels); fits < points) {
      wrapPixels = wrapPixels * fits / points;
      points = fits;
      f = font(bold, points);
    }
  }
  if (TTF_Font* f = font(bold, points); f && !utf8.empty()) {
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, wrapPixels)));
    if (s) {
      out.texture = SDL_CreateTextureFromSurface(renderer_, s);
      out.width = s->w;
      out.height = s->h;
      out.lineSkip = std::max(1, TTF_FontLineSkip(f));
      SDL_FreeSurface(s);
      if (out.texture) {
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
      }
    }
  }
  textures_.emplace(std::make_tuple(given, linePixels, bold, askedWrap, align), out);
  return out;
}

}  // namespace derrick
