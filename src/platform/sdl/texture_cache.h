// Sprite images as textures of one renderer, kept until the next scene load. SVG art is
// rasterised at the size the screen needs: in the window, one texture per image at the
// largest size it has been drawn at in this scene (a smaller one reuses it; a larger one,
// past a step of a quarter octave, is rasterised once more with room to grow), so a scene
// that runs rasterises nothing once each image has been seen at its largest; for
// screenshots, at exactly the size of each drawing. PNG art is loaded once. An image that
// cannot be read is reported once on standard error, naming the file and the object, and
// drawn as a magenta block.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/art_rasteriser.h"

namespace derrick {

struct TextureRef {
  SDL_Texture* texture = nullptr;
  bool placeholder = false;
  bool pending = false;  // still being drawn by the browser: nothing to show yet
};

// How art is sized: largest drawn (the window) or exact (screenshots: each picture as
// sharp as it can be, rasterised for the moment it shows).
enum class ArtSizes { largestDrawn, exact };

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, ArtSizes sizes);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The image of a sprite resource for drawing at `pixelsPerArtPixel` output pixels per pixel
  // of art along its x and y; `who` names the object in a report.
  TextureRef image(const std::string& resource, Vec2 pixelsPerArtPixel, const std::string& who);
  // Whether a drawing at this size would be served without rasterising anything.
  bool covers(const std::string& resource, Vec2 pixelsPerArtPixel);
  // The size the image's texture is made at now, if it has one.
  std::optional<Vec2> scaleOf(const std::string& resource) const;
  // A soft round dot for particles without an image.
  SDL_Texture* dot();
  // A white pixel (placeholders, ad overlays).
  SDL_Texture* white();
  void clear();
  // Every texture, the dot and the white pixel too (after a graphics device reset).
  void clearAll();
  // A new scene. Its art is made anew, but in the window the textures the last scene held
  // (and those made ahead for this one) are kept aside meanwhile: an image this scene asks
  // for at a size one of them covers is served by it at once. keepOnly() then lets go of
  // those the scene will not ask for, dropKept() of all that are left.
  void sceneChanged();
  void keepOnly(const std::vector<std::string>& resources);
  void dropKept();
  size_t keptCount() const { return kept_.size(); }
  // Art for a scene that may come next, made while this one waits on nothing: asked for in a
  // collecting pass as image() would ask (made at the step its size falls in), and held
  // with this scene's textures until the change. False when it is had already.
  bool makeAhead(const std::string& resource, Vec2 pixelsPerArtPixel, const std::string& who);
  size_t size() const { return entries_.size(); }
  // Images rasterised or loaded since the cache was made (a steady scene adds none).
  long rasterised() const { return rasterised_; }
  // Bytes of the images' textures held now.
  size_t bytes() const { return bytes_; }
  ArtRasteriser& rasteriser() { return rasteriser_; }
  ArtSizes sizes() const { return sizes_; }

  // A frame's first pass may only note the art it lacks (drawn as placeholders, or at the
  // size it had, meanwhile); loadCollected() then rasterises all of it at once and says
  // whether there was any.
  void beginCollecting();
  bool loadCollected();
  // In a page, collected SVG art is drawn by the browser and arrives a frame or more later
  // (a smaller texture of it serves meanwhile; without one the image is pending). Hands the
  // browser documents to read for kHandOverTime of the frame (one at least), has it draw
  // what it has read for kDrawTime (a band at least), and takes the images that are whole;
  // true when any came. (A slow phone draws a band of a quarter of a megapixel in about
  // 20 ms.)
  bool receive();
  static constexpr double kHandOverTime = 0.003, kDrawTime = 0.012;
  bool waitingForArt() const { return !inFlight_.empty(); }
  // Pixels of the art collected so far in this pass, still to be rasterised.
  double collectedPixels() const { return collectedPixels_; }

  // The rasterising step a scale falls in: sizes grow by an eighth of an octave (9%).
  static float stepScale(float pixelsPerArtPixel);
  // A larger drawing than the texture's rasterises once more at this much more than asked.
  static constexpr float kGrowthRoom = 1.25f;
  // A drawing up to 1% larger than its texture is served by it: a sliver no eye sees, where
  // a camera's zoom or a parent's following leaves the size a hair over its step.
  static constexpr float kSliver = 0.99f;
  // An object shrunk to pop up is guessed at its full size and this much more: the springiest
  // pop-up (easeOutElastic) swings about 37% past its full size.
  static constexpr float kPopUpRoom = 1.4f;
  // Art that grows again gets room for the whole range it has grown over, up to this much more
  // on an axis, while its texture stays small.
  static constexpr float kMostGrowthRoom = 4.0f;
  static constexpr double kRoomyPixels = 256.0 * 256.0;

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;  // nullptr: the image cannot be had
    Vec2 scale{};
    Vec2 first{};  // the size it was first made at in this scene
    size_t bytes = 0;
  };
  struct Request {
    std::string key, resource, who;
    std::filesystem::path path;
    Vec2 scale;
  };
  void report(const std::string& resource, const std::string& who, const std::string& error);
  const std::optional<std::filesystem::path>& file(const std::string& resource);
  void store(const std::string& key, const ArtTexture& made, Vec2 scale);
  Vec2 grownScale(const std::string& resource, const Entry& e, Vec2 want) const;
  void drop(Entry& e);
  // A kept texture for the image at this size, moved back among the scene's; false if none.
  bool adopt(const std::string& key, bool svg, Vec2 want);
  SDL_Renderer* renderer_;
  ArtSizes sizes_;
  ArtRasteriser rasteriser_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::map<std::string, Entry, std::less<>> kept_;  // the last scene's, kept aside
  std::map<std::string, bool, std::less<>> reported_;
  std::map<std::string, std::optional<std::filesystem::path>, std::less<>> files_;
  bool collecting_ = false;
  std::vector<Request> wanted_;
  double collectedPixels_ = 0;
  long rasterised_ = 0;
  size_t bytes_ = 0;
  // The page's art on its way, and the keys it is for (art null: not handed over yet).
  struct Arriving {
    Request request;
    std::shared_ptr<ArtRasteriser::InFlight> art;
  };
  std::vector<Arriving> inFlight_;
  std::map<std::string, bool, std::less<>> pending_;
  bool browserArt_ = false;
  SDL_Texture* dot_ = nullptr;
  SDL_Texture* white_ = nullptr;
};

}  // namespace derrick
