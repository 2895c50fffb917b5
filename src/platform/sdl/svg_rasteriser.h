// One SVG document rasterised into a new surface of its own size: by librsvg where the game
// is built with it (the desktop), else by SDL_image's built-in rasteriser (the browser build
// run by node; the page itself hands art to the browser, page_art.h). Safe on any thread.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace derrick {

enum class SvgEngine { librsvg, sdlImage };

// The best the build has: librsvg where it is linked in.
SvgEngine bestSvgEngine();

// Sets the rasteriser up on a thread of its own (the window opening meanwhile); the first
// picture waits for it.
void startSvgWarmUp();
void awaitSvgWarmUp();

// The pixel format `engine` makes its surfaces in (straight alpha, as SDL blends).
Uint32 svgSurfaceFormat(SvgEngine engine);

// `document` (whose root tag gives its size in pixels, as svgBand makes it) rasterised at
// width x height; nullptr with `error` set when it cannot be.
SDL_Surface* rasteriseSvg(SvgEngine engine, std::string_view document, int width, int height,
                          std::string& error);

}  // namespace derrick
