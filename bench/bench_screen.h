// A 1200 x 800 window for the benchmarks that draw (or an off-screen surface where there is
// no display, or none is wanted) and its renderer.
#pragma once

#include <SDL.h>

#include <cstdlib>

namespace derrick::bench {

struct Screen {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool windowed = false;
  explicit Screen(bool wantWindow = true) {
    if (wantWindow && std::getenv("DISPLAY") && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      window = SDL_CreateWindow("bench", 0, 0, 1200, 800, SDL_WINDOW_HIDDEN);
      if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
      windowed = renderer != nullptr;
    }
    if (!renderer) {
      surface = SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = SDL_CreateSoftwareRenderer(surface);
    }
  }
  ~Screen() {
    SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  // The frame is on screen once its pixels can be read back.
  void show() {
    SDL_RenderPresent(renderer);
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }
};

}  // namespace derrick::bench
