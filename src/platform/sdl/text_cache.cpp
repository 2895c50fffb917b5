/*
 * Turns strings into white textures through SDL_ttf and keeps them for later frames. placeText
 * converts a text's sizes from world units into lines and asks TextCache::text for a texture; that
 * picks a face, sets the lines, shrinks them to the box and renders, and the result is scaled back
 * into a local rectangle. Line skip ties the two halves together: it is the number of texture
 * pixels that stand for one font size. Requests of one family and weight share an open font, so
 * its size has to be set before anything is measured with it.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/assets.h"
#include "platform/sprite.h"
#include "platform/text_lines.h"

namespace derrick {

namespace {

// Counts entries, not bytes; a result without a texture takes a place too.
constexpr size_t kMaxTextures = 256;
// A text shrinks in steps of this much, to no less than kSmallest of its size.
constexpr float kShrinkStep = 0.94f, kSmallest = 0.55f;
// The largest side of a text's texture: a text larger than that is larger than any screen,
// drawn from a texture of this size, stretched.
constexpr float kMaxTextSide = 4096;

// The start of the text a layout may give (Text::kMaxBytes), cut at a character's start:
// a text past it (set by a script) is drawn that far, so it never takes longer to lay out.
std::string_view boundedText(std::string_view utf8) {
  size_t cut = std::min(utf8.size(), Text::kMaxBytes);
  // A UTF-8 continuation byte has the top bits 10. If the limit falls on the third byte of a
  // three-byte character, the cut steps back two bytes and that character is left out whole.
  while (cut < utf8.size() && cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
    --cut;
  return utf8.substr(0, cut);
}

// The static initialiser runs once, so a failure is reported once and not tried again.
bool ttfReady() {
  static bool ready = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    std::fprintf(stderr, "derrick: text is not drawn: %s\n", TTF_GetError());
    return false;
  }();
  return ready;
}

struct FaceNames {
  const char* shipped;  // in the game's fonts folder (the page's cut)
  const char* system;   // as the system's package installs it
  int systemFace;       // the face inside the system's collection
  std::vector<const char*> folders;
};

FaceNames namesOf(FontFamily family, bool bold) {
  static const std::vector<const char*> kDejaVuFolders = {"/usr/share/fonts/truetype/dejavu",
                                                          "/usr/share/fonts/TTF",
                                                          "/usr/share/fonts/dejavu",
                                                          "/usr/share/fonts/dejavu-sans-fonts",
                                                          "/usr/local/share/fonts",
                                                          "/Library/Fonts",
                                                          "/System/Library/Fonts"};
  static const std::vector<const char*> kNotoFolders = {
      "/usr/share/fonts/opentype/noto", "/usr/share/fonts/noto-cjk",
      "/usr/share/fonts/google-noto-cjk", "/usr/share/fonts/OTF", "/usr/local/share/fonts"};
  switch (family) {
    case FontFamily::NotoCjkJapanese:
      return {bold ? "NotoSansCJKjp-Bold.otf" : "NotoSansCJKjp-Regular.otf",
              bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc", 0, kNotoFolders};
    // One system collection holds both CJK faces, so the Korean one differs from the Japanese only
    // by its index there.
    case FontFamily::NotoCjkKorean:
      return {bold ? "NotoSansCJKkr-Bold.otf" : "NotoSansCJKkr-Regular.otf",
              bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc", 1, kNotoFolders};
    case FontFamily::DejaVu:
      break;
  }
  const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  return {name, name, 0, kDejaVuFolders};
}

const char* familyName(FontFamily family) {
  return family == FontFamily::DejaVu ? "DejaVu Sans" : "Noto Sans CJK";
}

}  // namespace

// The folder in DERRICK_FONTS comes before the game's own, and in each the shipped name before the
// system one. The system folders are tried last, by system name only.
FontFile findFont(FontFamily family, bool bold) {
  FaceNames names = namesOf(family, bold);
  std::vector<std::filesystem::path> ours;
  if (const char* env = std::getenv("DERRICK_FONTS")) ours.emplace_back(env);
  if (!assetsDir().empty()) ours.push_back(assetsDir() / "fonts");
  // With an error code, a folder that cannot be read counts as not holding the font instead of
  // throwing.
  std::error_code ec;
  for (const auto& d : ours) {
    if (std::filesystem::is_regular_file(d / names.shipped, ec)) return {d / names.shipped, 0};
    if (std::filesystem::is_regular_file(d / names.system, ec))
      return {d / names.system, names.systemFace};
  }
  for (const char* d : names.folders) {
    std::filesystem::path file = std::filesystem::path(d) / names.system;
    if (std::filesystem::is_regular_file(file, ec)) return {file, names.systemFace};
  }
  return {};
}

TextCache::~TextCache() {
  clear();
  for (auto& [key, f] : fonts_)
    if (f.font) TTF_CloseFont(f.font);
}

size_t TextCache::bytes() const {
  size_t n = 0;
  for (const auto& [key, t] : textures_) n += static_cast<size_t>(t.width) * t.height * 4;
  return n;
}

// Destroys the textures but leaves the fonts open. Results handed out earlier hold the same
// texture pointers, so they must not be drawn after this.
void TextCache::clear() {
  for (auto& [key, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  textures_.clear();
}

void TextCache::setSize(Face& f, int points) {
  points = std::max(points, 1);
  if (f.font && f.points != points) TTF_SetFontSize(f.font, points);
  f.points = points;
}

// A face that could not be opened is stored as well, with a null font, so the folders are searched
// once per family and weight.
TextCache::Face& TextCache::face(FontFamily family, bool bold) {
  auto key = std::make_pair(family, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  Face out;
  if (ttfReady()) {
    FontFile file = findFont(family, bold);
    // A regular face of the same family is preferred to a bold one of another, which may lack the
    // letters.
    if (!file && bold) file = findFont(family, false);
    if (!file && family != FontFamily::DejaVu) {
      static bool toldFamily = false;
      if (!toldFamily)
        std::fprintf(stderr,
                     "derrick: no %s font (fonts-noto-cjk) in assets/fonts, $DERRICK_FONTS or "
                     "the system's font folders: its letters are not drawn\n",
                     familyName(family));
      toldFamily = true;
      file = findFont(FontFamily::DejaVu, bold);
    }
    static bool told = false;
    constexpr int kMeasure = 100;
    if (!file) {
      if (!told)
        std::fprintf(stderr,
                     "derrick: text is not drawn: no DejaVuSans.ttf in assets/fonts, "
                     "$DERRICK_FONTS or the system's font folders\n");
      told = true;
    } else if ((out.font = TTF_OpenFontIndex(file.path.string().c_str(), kMeasure, file.face))) {
      // Sized again: the line skip SDL2_ttf reports on opening a collection's face is not the
      // one it draws with.
      TTF_SetFontSize(out.font, kMeasure);
      out.points = kMeasure;
      // The ratio lets text() turn a line height into a point size: a skip of 120 at 100 points
      // gives 1.2, so lines of 60 pixels need 50 points.
      out.skipPerPoint = static_cast<float>(TTF_FontLineSkip(out.font)) / kMeasure;
    } else if (!told) {
      std::fprintf(stderr, "derrick: text is not drawn: %s: %s\n", file.path.string().c_str(),
                   TTF_GetError());
      told = true;
    }
  }
  return fonts_.emplace(key, out).first->second;
}

TextTexture TextCache::text(const TextRequest& r) {
  // Clamped before the lookup, so requests for 600 and 512 pixels share one entry.
  const int linePixels = std::clamp(r.linePixels, 4, 512);
  const FontFamily family = strings().fontFamily();
  auto it = textures_.find(std::make_tuple(r.utf8, linePixels, r.bold, r.wrapLines, r.boxWidthLines,
                                           r.boxHeightLines, r.align, r.rightToLeft, family));
  if (it != textures_.end()) return it->second;
  // Text that changes every frame (a counter) would pile up textures until the next scene.
  if (textures_.size() >= kMaxTextures) clear();
  TextTexture out;
  Face& ff = face(family, r.bold);
  TTF_Font* f = ff.font;
  if (f && !r.utf8.empty()) {
    // The size whose line skip is the line asked for, in this face.
    const int asked = std::max(3, static_cast<int>(std::lround(linePixels / ff.skipPerPoint)));
    setSize(ff, asked);
    // Point sizes are whole, so the real skip may differ a little from linePixels; the box and
    // wrap widths below are measured in this one.
    out.lineSkip = std::max(1, TTF_FontLineSkip(f));
    const float boxWidth = r.boxWidthLines * out.lineSkip,
                boxHeight = r.boxHeightLines * out.lineSkip;
    float wrap = r.wrapLines * out.lineSkip;
    // Zero means no limit, so the narrower of the two counts only when both are set.
    if (boxWidth > 0) wrap = wrap > 0 ? std::min(wrap, boxWidth) : boxWidth;
    auto width = [&](const std::string& line) {
      int w = 0, h = 0;
      if (line.empty() || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0.0f;
      return static_cast<float>(w);
    };
    std::vector<std::string> lines;
    const std::string_view words = boundedText(r.utf8);
    const int smallest = std::max(3, static_cast<int>(std::lround(asked * kSmallest)));
    float widest = 0, height = 0;
    int points = asked;
    // The lines are set anew at each size, because smaller letters fit more words into the same
    // width. From 40 points the sizes run 37, 34, 31, 29, 27, 25, 23 and stop at 22; text still
    // too large then is drawn anyway, with fits false.
    for (;;) {
      setSize(ff, points);
      lines = setLines(words, wrap, r.rightToLeft, width);
      widest = 0;
      for (const auto& l : lines) widest = std::max(widest, width(l));
      height = static_cast<float>(TTF_FontHeight(f)) +
               static_cast<float>(lines.size() - 1) * TTF_FontLineSkip(f);
      out.fits = (boxWidth <= 0 || widest <= boxWidth) && (boxHeight <= 0 || height <= boxHeight);
      if (out.fits || points <= smallest) break;
      // lineSkip keeps the value of the size asked for, which is why a text shrunk here also comes
      // out smaller on the screen.
      points = std::max(smallest, static_cast<int>(points * kShrinkStep));
    }
    // Lines set, a block past the largest texture is drawn from a smaller one of the same
    // lines, stretched to the size asked (its line skip says by how much).
    if (const float k = std::min(
            {1.0f, kMaxTextSide / std::max(widest, 1.0f), kMaxTextSide / std::max(height, 1.0f)});
        k < 1) {
      const int set = TTF_FontLineSkip(f);
      setSize(ff, std::max(1, static_cast<int>(points * k)));
      // Here lineSkip shrinks with the font, so the drawn size stays. A block 8192 pixels wide
      // gives k = 0.5: the skip about halves and placeText stretches each pixel about twice as
      // far.
      out.lineSkip =
          std::max(1, static_cast<int>(std::lround(float(out.lineSkip) * TTF_FontLineSkip(f) /
                                                   std::max(set, 1))));
    }
    out.lines = static_cast<int>(lines.size());
    std::string joined;
    // Rendering with a wrap length of 0 breaks at newlines only, so these breaks are the ones
    // drawn.
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    // Right-to-left lines start at the right.
    int align = r.rightToLeft && r.align != 1 ? 2 - r.align : r.align;
    // Swapping turns 0 into 2 and 2 into 0, while 1 stays. It is set for each new texture because
    // the font keeps the alignment of the request before.
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_CENTER);
    // Without a renderer the text is only measured. The width is taken again, since the font may
    // have shrunk after widest was found.
    if (!renderer_) {
      int w = 0, h = 0;
      for (const auto& l : lines) w = std::max(w, static_cast<int>(width(l)));
      h = TTF_FontHeight(f) + (out.lines - 1) * TTF_FontLineSkip(f);
      out.width = w;
      out.height = std::max(h, 0);
    } else if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
                   f, joined.empty() ? " " : joined.c_str(), SDL_Color{255, 255, 255, 255}, 0)) {
      out.texture = SDL_CreateTextureFromSurface(renderer_, s);
      out.width = s->w;
      out.height = s->h;
      SDL_FreeSurface(s);
      if (out.texture) {
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
      }
    }
  }
  // Failures are stored too, and not tried again until clear(). The key owns a copy of the string.
  textures_.emplace(
      std::make_tuple(std::string(r.utf8), linePixels, r.bold, r.wrapLines, r.boxWidthLines,
                      r.boxHeightLines, r.align, r.rightToLeft, family),
      out);
  return out;
}

std::optional<TextPlacement> placeText(TextCache& cache, const Text& t, float pxPerUnit) {
  if (!t.enabled() || t.color.a <= 0 || t.text.empty() || t.fontSize <= 0) return std::nullopt;
  const int linePx = static_cast<int>(std::lround(t.fontSize * pxPerUnit));
  // Lines under 2 pixels are dropped; those of 2 or 3 are made at 4 and scaled down by k.
  if (linePx < 2) return std::nullopt;
  TextRequest r;
  r.utf8 = t.text;
  r.linePixels = linePx;
  r.bold = t.bold;
  // Dividing by the font size gives lines, whatever the zoom: a wrap of 6 units at size 0.5 is 12
  // lines. The check above rules out a zero divisor.
  r.wrapLines = std::max(0.0f, t.wrapWidth / t.fontSize);
  r.boxWidthLines = std::max(0.0f, t.box.x / t.fontSize);
  r.boxHeightLines = std::max(0.0f, t.box.y / t.fontSize);
  r.align = t.align == Text::Align::Left ? 0 : t.align == Text::Align::Right ? 2 : 1;
  r.rightToLeft = t.rightToLeft;
  TextPlacement p;
  p.texture = cache.text(r);
  if (p.texture.width <= 0) return std::nullopt;
  // World units per texture pixel: size 0.5 over a skip of 50 is 0.01, so 300 pixels span 3 units.
  const float k = t.fontSize / static_cast<float>(p.texture.lineSkip);
  const float w = p.texture.width * k, h = p.texture.height * k;
  // The object's origin is the left edge, right edge or middle of the block, by alignment;
  // vertically it is the middle.
  const float x0 = r.align == 0 ? 0 : r.align == 2 ? -w : -w / 2;
  p.lo = {x0, -h / 2};
  p.hi = {x0 + w, h / 2};
  return p;
}

}  // namespace derrick
