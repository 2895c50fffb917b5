#include "platform/sdl/svg_rasteriser.h"

#include <SDL_image.h>

#include <mutex>
#include <system_error>
#include <thread>

#ifdef DERRICK_LIBRSVG
#include <cairo.h>
#include <librsvg/rsvg.h>
#endif

namespace derrick {

namespace {

SDL_Surface* withSdlImage(std::string_view document, int width, int height, std::string& error) {
  SDL_Surface* made = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()))) {
    made = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
  }
  if (!made) error = IMG_GetError();
  return made;
}

#ifdef DERRICK_LIBRSVG

// cairo leaves colour multiplied by alpha; SDL blends straight colour.
void unpremultiply(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = row[x];
      const Uint32 a = p >> 24;
      if (a == 255 || a == 0) continue;
      auto straight = [&](int shift) { return (((p >> shift) & 255) * 255 + a / 2) / a; };
      row[x] = (a << 24) | (straight(16) << 16) | (straight(8) << 8) | straight(0);
    }
  }
}

SDL_Surface* withLibrsvg(std::string_view document, int width, int height, std::string& error) {
  GError* fault = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()),
                                                 document.size(), &fault);
  if (!handle) {
    error = fault ? fault->message : "not an SVG document";
    if (fault) g_error_free(fault);
    return nullptr;
  }
  // cairo's ARGB32 is SDL's ARGB8888: one 32-bit word a pixel, alpha in the top byte.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    error = SDL_GetError();
    g_object_unref(handle);
    return nullptr;
  }
  SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * s->h);
  cairo_surface_t* target = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(s->pixels), CAIRO_FORMAT_ARGB32, width, height, s->pitch);
  cairo_t* cr = cairo_create(target);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &fault);
  cairo_destroy(cr);
  cairo_surface_destroy(target);
  g_object_unref(handle);
  if (!drawn) {
    error = fault ? fault->message : "cannot be drawn";
    if (fault) g_error_free(fault);
    SDL_FreeSurface(s);
    return nullptr;
  }
  unpremultiply(s);
  return s;
}

// Art of the kinds the game draws (a filled and stroked path, a gradient, a translucent
// group), so that the rasteriser's first real picture finds its code loaded and set up.
constexpr std::string_view kWarmUpArt =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><defs>)svg"
    R"svg(<linearGradient id="g"><stop offset="0" stop-color="#fff"/><stop offset="1"/>)svg"
    R"svg(</linearGradient></defs><g opacity="0.5"><path d="M1 1 L15 3 Q8 15 2 12 Z" )svg"
    R"svg(fill="url(#g)" stroke="#00000080" stroke-width="2" stroke-linejoin="round"/>)svg"
    R"svg(<circle cx="8" cy="8" r="4" fill="#ff000080"/></g></svg>)svg";

#endif

// librsvg's first picture in a process costs several milliseconds more than the next
// (its libraries' code paged in, its types registered), and pictures drawn at once on
// several threads at that moment wait on each other: that first picture is drawn on a thread
// of its own while the window opens.
struct WarmUp {
  std::thread thread;
  std::once_flag done;
  ~WarmUp() { wait(); }
  void wait() {
    std::call_once(done, [this] {
      if (thread.joinable()) thread.join();
    });
  }
};
WarmUp& warmUp() {
  static WarmUp w;
  return w;
}

}  // namespace

void startSvgWarmUp() {
#if defined(DERRICK_LIBRSVG) && !defined(DERRICK_NO_THREADS)
  WarmUp& w = warmUp();
  if (w.thread.joinable()) return;
  try {
    w.thread = std::thread([] {
      std::string error;
      SDL_FreeSurface(withLibrsvg(kWarmUpArt, 16, 16, error));
    });
  } catch (const std::system_error&) {
    // No thread to be had: the first picture warms it up.
  }
#endif
}

void awaitSvgWarmUp() { warmUp().wait(); }

SvgEngine bestSvgEngine() {
#ifdef DERRICK_LIBRSVG
  return SvgEngine::librsvg;
#else
  return SvgEngine::sdlImage;
#endif
}

Uint32 svgSurfaceFormat(SvgEngine engine) {
  return engine == SvgEngine::librsvg ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
}

SDL_Surface* rasteriseSvg(SvgEngine engine, std::string_view document, int width, int height,
                          std::string& error) {
  awaitSvgWarmUp();
#ifdef DERRICK_LIBRSVG
  if (engine == SvgEngine::librsvg) return withLibrsvg(document, width, height, error);
#endif
  (void)engine;
  return withSdlImage(document, width, height, error);
}

}  // namespace derrick
