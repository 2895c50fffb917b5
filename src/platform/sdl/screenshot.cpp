// Headless screenshots: the same scene renderer as the window, on SDL's software renderer
// drawing into an off-screen surface the size of the picture asked for; the scene frame is
// letterboxed into it as in a window of that size.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>

#include "platform/sdl/front_end.h"
#include "platform/sdl/scene_renderer.h"

namespace derrick {

namespace {

struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SceneRenderer> scene;
  int width = 0, height = 0;

  ~Offscreen() { reset(); }
  void reset() {
    scene.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
  }
  bool open(int w, int h, std::string& error) {
    if (surface && w == width && h == height) return true;
    reset();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
      error = SDL_GetError();
      reset();
      return false;
    }
    width = w;
    height = h;
    scene = std::make_unique<SceneRenderer>(renderer, ArtSizes::exact);
    return true;
  }
};

// Kept for the whole run: art rasterised for one screenshot serves the next ones too.
Offscreen& offscreen() {
  static Offscreen o;
  return o;
}

}  // namespace

SDL_Surface* renderOffscreen(Engine& engine, Vec2 picture, std::string& error) {
  int w = static_cast<int>(std::lround(picture.x));
  int h = static_cast<int>(std::lround(picture.y));
  if (w <= 0 || h <= 0) {
    error = "the screen has no size";
    return nullptr;
  }
  Offscreen& o = offscreen();
  if (!o.open(w, h, error)) return nullptr;
  o.scene->draw(engine, {static_cast<float>(w), static_cast<float>(h)});
  SDL_RenderPresent(o.renderer);
  return o.surface;
}

SDL_Surface* renderOffscreen(Engine& engine, std::string& error) {
  return renderOffscreen(engine, engine.screenSize, error);
}

bool saveScreenshot(Engine& engine, const std::string& file, std::string& error) {
  return saveScreenshot(engine, engine.screenSize, file, error);
}

bool saveScreenshot(Engine& engine, Vec2 picture, const std::string& file, std::string& error) {
  SDL_Surface* s = renderOffscreen(engine, picture, error);
  if (!s) return false;
  if (IMG_SavePNG(s, file.c_str()) != 0) {
    error = IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace derrick
