// Text as textures: DejaVu Sans (regular and bold) through SDL2_ttf, UTF-8, wrapped and
// aligned, rendered white so the text's colour tints it. Textures live until the next scene
// load. Without a font file text is not drawn, and that is said once on standard error.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace derrick {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
  int lineSkip = 1;           // pixels from one line to the next
};

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // align: 0 left, 1 centre, 2 right (of the lines inside the block); wrapPixels 0: break
  // only at newlines.
  TextTexture text(const std::string& utf8, int linePixels, bool bold, int wrapPixels, int align);
  void clear();
  // Bytes of the text textures held now.
  size_t bytes() const;

 private:
  TTF_Font* font(bool bold, int points);
  SDL_Renderer* renderer_;
  // Looked up by a key of views, so a frame's lookups copy no text.
  using Key = std::tuple<std::string, int, bool, int, int>;
  using KeyView = std::tuple<std::string_view, int, bool, int, int>;
  struct KeyOrder {
    using is_transparent = void;
    static KeyView view(const Key& k) {
      return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k)};
    }
    static const KeyView& view(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return view(a) < view(b);
    }
  };
  std::map<Key, TextTexture, KeyOrder> textures_;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
};

// The font file for regular or bold text: the game's assets/fonts, then the system's DejaVu
// folders; empty when there is none.
std::filesystem::path findFont(bool bold);

}  // namespace derrick
