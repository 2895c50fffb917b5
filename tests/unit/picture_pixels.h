// Reading a drawn picture back: a pixel's colour, and whether two colours are near enough
// to be the same paint after smoothing.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace derrick {

struct Rgb {
  int r, g, b;
};

inline Rgb pixel(SDL_Surface* s, int x, int y) {
  const Uint8* p =
      static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 v = 0;
  std::memcpy(&v, p, s->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

inline bool near(Rgb a, Rgb b, int tol = 12) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

}  // namespace derrick
