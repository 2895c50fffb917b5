// Sprite images as textures of one renderer. SVG art is rasterised at the size the screen
// needs (on the window's renderer in steps, so a growing tween makes a few sizes, not one a
// frame; on the software renderer of screenshots exactly); PNG art is loaded
// once. Textures live until the next scene load. An image that cannot be read is reported
// once on standard error, naming the file and the object, and drawn as a magenta block.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
  // Every texture, the dot and the white pixel too (after a graphics device reset).
  void clearAll();
  size_t size() const { return textures_.size(); }

  // A frame's first pass may only note the art it lacks (drawn as placeholders meanwhile);
  // loadCollected() then rasterises all of it on every core and says whether there was any.
  void beginCollecting();
  bool loadCollected();

  // The rasterising step a scale falls in: sizes grow by an eighth of an octave (9%).
  static float stepScale(float pixelsPerArtPixel);

 private:
  struct Request {
    std::string key, resource, who;
    std::optional<std::filesystem::path> path;
    float scale;
  };
  static SDL_Surface* rasterise(const std::filesystem::path& file, float scale, int maxSide,
                                std::string& error);
  SDL_Texture* upload(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);
  void report(const Request& r, const std::string& error);
  const std::optional<std::filesystem::path>& file(const std::string& resource);
  SDL_Renderer* renderer_;
  int maxSide_;
  bool exactSizes_ = false;
  std::map<std::string, SDL_Texture*> textures_;
  std::map<std::string, bool> reported_;
  std::map<std::string, std::optional<std::filesystem::path>> files_;
  bool collecting_ = false;
  std::vector<Request> wanted_;
  SDL_Texture* dot_ = nullptr;
  SDL_Texture* white_ = nullptr;
};

}  // namespace derrick
