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

// Art is at most this many pixels a side, so no sprite can ask for a giant raster.
inline constexpr float kMaxArtPixels = 4096;

// Size in art pixels of an SVG (width / height, else viewBox) or PNG file; nullopt when the
// header cannot be read or gives no sensible size (not a number, zero, above the limit).
std::optional<Vec2> imagePixelSize(const std::filesystem::path& file);
// Size in world units of a sprite resource; nullopt when it has no readable image.
std::optional<Vec2> imageWorldSize(std::string_view resource);

// Why a sprite resource cannot be drawn, or empty when it can: a name that leaves the
// sprites folder, no file, a file far too large, a header without a sensible size. The
// loader refuses a layout whose art says anything here.
inline constexpr unsigned long long kMaxArtFileBytes = 16ull << 20;
std::string artProblem(std::string_view resource);

}  // namespace derrick
