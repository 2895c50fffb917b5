// Text as textures, through SDL2_ttf, in the face of the player's language (DejaVu Sans, or
// Noto Sans CJK for Japanese and Korean), regular and bold. The game sets the lines itself
// (platform/text_lines.h: Arabic joined, right-to-left runs turned, Japanese broken between
// characters) and SDL2_ttf draws each line as given; a text with a box shrinks until it
// fits it. Rendered white so the text's colour tints it. Textures live until the next scene
// load. Without a font file text is not drawn, and that is said once on standard error.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/math.h"
#include "platform/strings.h"

namespace derrick {

class Text;

// What is asked of a text, in pixels of the screen.
struct TextRequest {
  std::string_view utf8;
  int linePixels = 0;  // the height of a line
  bool bold = false;
  // Widths and heights in lines (the text's size): they scale with the letters' size.
  float wrapLines = 0;                          // 0: break only at newlines
  float boxWidthLines = 0, boxHeightLines = 0;  // 0: no room set that way
  int align = 1;  // 0 left, 1 centre, 2 right (of the lines inside the block)
  bool rightToLeft = false;
};

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
  int lineSkip = 1;           // pixels from one line to the next, at the size asked
  int lines = 0;
  bool fits = true;  // inside its box (false: at the smallest size, still not)
};

class TextCache {
 public:
  // renderer may be null: then only the sizes are worked out (tests measuring text).
  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  TextTexture text(const TextRequest& request);
  void clear();
  // Bytes of the text textures held now.
  size_t bytes() const;

 private:
  // The face, open once; setting a size empties SDL2_ttf's glyph cache, so it is set only
  // when it changes.
  struct Face {
    TTF_Font* font = nullptr;
    int points = 0;
    float skipPerPoint = 1;  // line skip per point of size
  };
  Face& face(FontFamily family, bool bold);
  void setSize(Face& f, int points);
  SDL_Renderer* renderer_;
  // Looked up by a key of views, so a frame's lookups copy no text.
  using Key = std::tuple<std::string, int, bool, float, float, float, int, bool, FontFamily>;
  // Its text as a view: a lookup with one copies nothing. (An order of its own: clang cannot
  // compare a tuple of strings with one of views through std::less<>.)
  using KeyView =
      std::tuple<std::string_view, int, bool, float, float, float, int, bool, FontFamily>;
  struct KeyOrder {
    using is_transparent = void;
    static KeyView view(const Key& k) {
      return std::apply(
          [](const std::string& text, auto... rest) { return KeyView(text, rest...); }, k);
    }
    static const KeyView& view(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return view(a) < view(b);
    }
  };
  std::map<Key, TextTexture, KeyOrder> textures_;
  std::map<std::pair<FontFamily, bool>, Face> fonts_;
};

// Where a text component is drawn at pxPerUnit pixels to the world unit: its texture and
// the block's corners in the object's local units. Nothing when nothing would be drawn.
struct TextPlacement {
  TextTexture texture;
  Vec2 lo, hi;
};
std::optional<TextPlacement> placeText(TextCache& cache, const Text& t, float pxPerUnit);

// A font file and the face in it.
struct FontFile {
  std::filesystem::path path;
  int face = 0;
  explicit operator bool() const { return !path.empty(); }
};
// The family's regular or bold face: $DERRICK_FONTS, the game's assets/fonts (the page's
// cut fonts), then the system's font folders; empty when there is none.
FontFile findFont(FontFamily family, bool bold);

}  // namespace derrick
