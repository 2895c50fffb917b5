// The natural size of a sprite image in world units (100 pixels of art to the unit),
// read from the file's header without decoding it, so headless runs know sprite sizes.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/math.h"

namespace derrick {

inline constexpr float kPixelsPerUnit = 100.0f;

// Size in art pixels of an SVG (width / height, else viewBox) or PNG file.
std::optional<Vec2> imagePixelSize(const std::filesystem::path& file);
// Size in world units of a sprite resource; nullopt when it has no readable image.
std::optional<Vec2> imageWorldSize(std::string_view resource);

}  // namespace derrick
