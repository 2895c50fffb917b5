// Headless screenshots: the same scene renderer as the window, on SDL's software renderer
// drawing into an off-screen surface the size of the picture asked for; the scene frame is
// letterboxed into it as in a window of that size.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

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

namespace {

// An SDL stream that collects what is written into memory: the PNG is made there first and
// written to its file in one go, so that a full disk or a closed pipe is seen and reported
// (SDL's own file stream does not check the end of a buffered write).
size_t SDLCALL collect(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
  const auto* p = static_cast<const unsigned char*>(data);
  bytes->insert(bytes->end(), p, p + size * count);
  return count;
}
Sint64 SDLCALL collectedSize(SDL_RWops* rw) {
  return static_cast<Sint64>(
      static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
}
Sint64 SDLCALL noSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t SDLCALL noRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int SDLCALL closeCollector(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool writeTo(const std::string& file, const std::vector<unsigned char>& bytes, std::string& error) {
  errno = 0;
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  int e = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) error = std::strerror(e ? e : errno ? errno : EIO);
  return ok;
}

// The picture goes to a temporary file beside the file, renamed over it once whole: a full
// disk leaves neither half a PNG nor a good file of that name overwritten. A name that is no
// regular file (a device, a pipe) is written as it is.
bool writeWhole(const std::string& file, const std::vector<unsigned char>& bytes,
                std::string& error) {
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return writeTo(file, bytes, error);
  static unsigned serial = 0;
  const std::string temp =
      file + "." + std::to_string(::getpid()) + "." + std::to_string(++serial) + ".tmp";
  if (!writeTo(temp, bytes, error)) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    error = std::strerror(errno);
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

SDL_Surface* renderOffscreen(Engine& engine, std::string& error) {
  return renderOffscreen(engine, engine.screenSize, error);
}

bool saveScreenshot(Engine& engine, const std::string& file, std::string& error) {
  return saveScreenshot(engine, engine.screenSize, file, error);
}

bool saveScreenshot(Engine& engine, Vec2 picture, const std::string& file, std::string& error) {
  SDL_Surface* s = renderOffscreen(engine, picture, error);
  if (!s) return false;
  std::vector<unsigned char> png;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = collectedSize;
  rw->seek = noSeek;
  rw->read = noRead;
  rw->write = collect;
  rw->close = closeCollector;
  rw->hidden.unknown.data1 = &png;
  if (IMG_SavePNG_RW(s, rw, 1) != 0 || png.empty()) {
    error = IMG_GetError();
    return false;
  }
  errno = 0;
  return writeWhole(file, png, error);
}

}  // namespace derrick
