// Draws the scene from the main camera through one SDL_Renderer: sprites, text and
// particles in sorting order, then depth (farther first), then scene order, each through
// its object's full world transform, batched into SDL_RenderGeometry calls. The camera's
// view fills the screen around the 3:2 scene frame: scenery is drawn over the whole world
// rectangle, everything else only inside the frame.
//
// prepare() builds the frame on the CPU and returns a signature of it, so the window can
// skip presenting a frame that is the same as the last one; submit() draws it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/scenes_ahead.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"

namespace derrick {

class Engine;
class GameObject;
class LayoutLoader;
class World;
class Camera;
struct ScreenMap;

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer, ArtSizes sizes = ArtSizes::largestDrawn);

  // output: the renderer's size in pixels; the scene frame is letterboxed into it, and the
  // world goes on around it.
  uint64_t prepare(Engine& engine, Vec2 output);
  void submit();
  void draw(Engine& engine, Vec2 output) {
    prepare(engine, output);
    submit();
  }
  // Whether the last frame prepared holds all its art. In a page the browser draws the art
  // and it arrives a frame or more later: a frame without all of it is not shown (the
  // screen keeps the last one), and a scene waits for its first whole frame.
  bool complete() const { return !incomplete_; }
  bool waitingForFirstFrame() const { return !sceneComplete_; }
  const FrameRect& frame() const { return frame_; }
  TextureCache& textures() { return textures_; }
  // What the drawing holds in the graphics device: the scene's art and its text.
  size_t textureBytes() const { return textures_.bytes() + texts_.bytes(); }
  // The graphics device was reset and its textures are gone: they are made again.
  void forgetTextures() {
    textures_.clearAll();
    texts_.clear();
  }
  // Once the scene on the screen waits on nothing, the art of the scenes it may lead to
  // (Engine::scenesAfter) is made ahead, while the textures held stay under kAheadBytes: a
  // page's way, where the browser draws art slowly and a scene change would wait for it.
  void makeArtAhead(bool on) { makeAhead_ = on; }
  static constexpr size_t kAheadBytes = 28u << 20;
  // A frame asks for upcoming art (the scene's own, or the scenes' ahead) up to this many
  // pixels (one image at least), so that a frame of big art stays a frame.
  static constexpr double kUpcomingPixelsPerFrame = 400'000;
  // A frame builds the next scene ahead for this long (a piece at least).
  static constexpr double kAheadBuildTime = 0.004;

 private:
  // Triangles of one texture; or, on the software renderer, one rectangle copy.
  struct Batch {
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool copy = false;
    uint8_t clip = kFrameOnly;  // where its pieces may be seen (Clip)
    SDL_Rect source{};
    SDL_FRect target{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};
  };
  Batch& next(SDL_Texture* texture, bool copy);
  // Where a drawing may be seen: what rides on the camera, inside the frame; the rest of the
  // world, inside what the frame has shown since the scene began; scenery, everywhere.
  enum Clip : uint8_t { kFrameOnly, kShown, kEverywhere };
  const FrameRect& clipOf(int clip) const {
    return clip == kEverywhere ? world_ : clip == kShown ? shown_ : frame_;
  }
  static int clipFor(const GameObject& o, const Camera& cam);
  bool copyQuad(SDL_Texture* texture, const Vec2 corners[4], Vec2 uv0, Vec2 uv1, SDL_Color color);
  void quad(SDL_Texture* texture, const Vec2 corners[4], Vec2 uv0, Vec2 uv1, SDL_Color color);
  void cutQuad(SDL_Texture* texture, const Vec2 corners[4], Vec2 uv0, Vec2 uv1, SDL_Color color);
  Vec2 perArtPixelAtReach(GameObject& o, const Camera& cam, Vec2 frameSize, Vec2 now) const;
  void startScene(uint64_t serial);
  void gatherItems(Engine& engine);
  void drawItems(const Camera& cam, Vec2 frameSize);
  void collectUpcomingArt(Engine& engine, const Camera& cam, Vec2 frameSize);
  uint64_t signature() const;
  // How large an object's art may come to be drawn: screen pixels per pixel of art with the
  // object grown past its full size (a pop-up), and at its scale now.
  struct ArtGuess {
    Vec2 grown;
    std::optional<Vec2> now;
    bool shrunk = false;  // it, or a parent, is scaled below full size
    Vec2 of(const std::string& image, const FrameRect& frame) const;
  };
  std::optional<ArtGuess> guessArtSize(GameObject& o, const Camera& cam, Vec2 frameSize) const;
  struct Upcoming;
  // Every piece of art a world holds (its scene's templates' too), at the size it is guessed
  // to be drawn at.
  void listArt(const World& world, const LayoutLoader& layouts, const Camera& cam, Vec2 frameSize,
               std::vector<Upcoming>& out) const;
  void listArtOf(GameObject& o, const ArtGuess& guess, const Camera& cam, Vec2 frameSize,
                 float pixelsPerUnit, std::vector<Upcoming>& out) const;
  void makeAhead(Engine& engine, Vec2 frameSize);
  void drawSprite(GameObject& o, const Camera& cam, Vec2 frameSize);
  void drawText(GameObject& o, const Camera& cam, Vec2 frameSize);
  void drawParticles(GameObject& o, const Camera& cam, Vec2 frameSize);
  bool visible(const Vec2* corners, int n) const;
  int clip_ = kFrameOnly;  // the object being drawn: where it may be seen

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  uint64_t scene_ = 0;  // the engine's scene serial the art is for
  int framesInScene_ = 0;
  // Art the scene holds but does not show yet, rasterised a few images a frame after its first
  // frame is on screen.
  struct Upcoming {
    std::string image;
    Vec2 perArtPixel;
    std::string who;
    bool shown = false;  // on an object that is shown as the scene starts
  };
  std::vector<Upcoming> upcoming_;
  size_t upcomingDone_ = 0;
  // The art of the scenes that may come next, and how much of it has been asked for.
  bool makeAhead_ = false;
  bool aheadBegun_ = false;
  ScenesAhead ahead_;
  std::vector<Upcoming> aheadArt_;
  size_t aheadDone_ = 0;
  size_t aheadBytes_ = 0;
  FrameRect frame_;
  FrameRect world_;  // the frame and the margins around it that the world fills
  FrameRect shown_;  // the part of world_ the frame has shown since the scene began
  Vec2 output_;
  SDL_Color background_{0, 0, 0, 255};
  struct Item {
    int order;
    float depth;
    size_t sequence;
    int kind;  // 0 sprite, 1 text, 2 particles
    GameObject* object;
  };
  std::vector<Item> items_;  // this frame's drawings, kept to spare allocations
  std::vector<Batch> batches_;
  size_t used_ = 0;  // batches of this frame (the vectors are kept to spare allocations)
  bool software_ = false;
  bool incomplete_ = false;
  bool sceneComplete_ = false;  // a whole frame of this scene has been prepared
};

}  // namespace derrick
