// The root <svg> tag of a piece of SVG art: its size in art pixels and its view box, read
// without parsing the drawing, and the same art cut to a band of its height (so a large
// image can be rasterised in bands, each on its own thread).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace derrick {

struct SvgRoot {
  size_t begin = 0, end = 0;     // the tag's extent in the text, '<' to just past '>'
  Vec2 size{};                   // width and height (else the view box's)
  float view[4] = {0, 0, 0, 0};  // view box: x, y, width, height (else 0 0 width height)
};

std::optional<SvgRoot> findSvgRoot(std::string_view text);

// The art rasterised at `scale` pixels per art pixel on each axis (its top left at pixel
// 0, 0, as a whole rasterisation puts it), cut to pixel rows [top, top + height) of a picture
// `width` pixels wide: a document of width x height pixels.
std::string svgBand(std::string_view text, const SvgRoot& root, Vec2 scale, int width, int top,
                    int height);

}  // namespace derrick
