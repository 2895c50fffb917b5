// Sprite images as textures of one renderer. SVG art is rasterised at the size the screen
// needs (on the window's renderer in steps, so a growing tween makes a few sizes, not one a
// frame; on the software renderer of screenshots exactly); PNG art is loaded
// once. Textures live until the next scene load. An image that cannot be read is reported
// once on standard error, naming the file and the object, and drawn as a magenta block.
#pragma once

#include <SDL.h>

#include <map>
#include <string>

namespace derrick {

struct TextureRef {
  SDL_Texture* texture = nullptr;
  bool placeholder = false;
};

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The image of a sprite resource for drawing at `pixelsPerArtPixel` output pixels per pixel
  // of art; `who` names the object in a report.
  TextureRef image(const std::string& resource, float pixelsPerArtPixel, const std::string& who);
  // A soft round dot for particles without an image.
  SDL_Texture* dot();
  // A white pixel (placeholders, ad overlays).
  SDL_Texture* white();
  void clear();
  size_t size() const { return textures_.size(); }

  // The rasterising step a scale falls in: sizes grow by an eighth of an octave (9%).
  static float stepScale(float pixelsPerArtPixel);

 private:
  SDL_Texture* load(const std::string& resource, float scale, std::string& error);
  SDL_Renderer* renderer_;
  int maxSide_;
  bool exactSizes_ = false;
  std::map<std::string, SDL_Texture*> textures_;
  std::map<std::string, bool> reported_;
  SDL_Texture* dot_ = nullptr;
  SDL_Texture* white_ = nullptr;
};

}  // namespace derrick
