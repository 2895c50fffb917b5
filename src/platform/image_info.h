// The natural size of a sprite image in world units (100 pixels of art to the unit),
// read from the file's header without decoding it, so headless runs know sprite sizes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace derrick {

inline constexpr float kPixelsPerUnit = 100.0f;

// The most pixels a side an image's header may give. An SVG is rasterised at the size the
// screen needs (its header only sets the scale: scene 8's oil is 41300 art pixels wide at a
// scale of 0.01), so its bound only keeps numbers sane; a PNG is decoded whole.
inline constexpr float kMaxSvgPixels = 1000000;
inline constexpr float kMaxPngPixels = 4096;

// Size in art pixels of an SVG (width / height, else viewBox) or PNG file; nullopt when the
// header cannot be read or gives no sensible size (not a number, zero, above the limit).
std::optional<Vec2> imagePixelSize(const std::filesystem::path& file);
// The same from the file's first bytes (the fuzz targets read with these).
std::optional<Vec2> svgPixelSize(std::string_view head);
std::optional<Vec2> pngPixelSize(std::string_view head);
// Why a whole PNG file cannot be decoded, or empty when its chunks are whole: the signature,
// an IHDR first, every chunk complete with its checksum, image data, and the IEND that ends
// it. A file cut short (its header promising 4096 x 4096) is refused at load, not at draw.
std::string pngProblem(std::string_view bytes);
// Size in world units of a sprite resource; nullopt when it has no readable image.
std::optional<Vec2> imageWorldSize(std::string_view resource);

// Why a sprite resource cannot be drawn, or empty when it can: a name that leaves the
// sprites folder, no file, a file far too large, a header without a sensible size. The
// loader refuses a layout whose art says anything here.
inline constexpr unsigned long long kMaxArtFileBytes = 16ull << 20;
std::string artProblem(std::string_view resource);

}  // namespace derrick
