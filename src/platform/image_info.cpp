#include "platform/image_info.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/assets.h"
#include "platform/svg_root.h"

namespace derrick {

namespace {

std::optional<Vec2> svgSize(const std::string& text) {
  if (auto root = findSvgRoot(text)) return root->size;
  return std::nullopt;
}

std::optional<Vec2> pngSize(const std::string& head) {
  if (head.size() < 24 || head.compare(1, 3, "PNG") != 0) return std::nullopt;
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(head[at]) << 24) |
           (static_cast<unsigned char>(head[at + 1]) << 16) |
           (static_cast<unsigned char>(head[at + 2]) << 8) |
           static_cast<unsigned char>(head[at + 3]);
  };
  return Vec2{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

}  // namespace

std::optional<Vec2> imagePixelSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (file.extension() == ".png") return pngSize(head);
  return svgSize(head);
}

std::optional<Vec2> imageWorldSize(std::string_view resource) {
  static std::map<std::string, std::optional<Vec2>, std::less<>> cache;
  auto it = cache.find(resource);
  if (it != cache.end()) return it->second;
  std::optional<Vec2> size;
  if (auto file = findImage(resource))
    if (auto px = imagePixelSize(*file))
      size = Vec2{px->x / kPixelsPerUnit, px->y / kPixelsPerUnit};
  cache.emplace(std::string(resource), size);
  return size;
}

}  // namespace derrick
