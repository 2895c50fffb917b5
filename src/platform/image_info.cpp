#include "platform/image_info.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/assets.h"
#include "platform/svg_root.h"

namespace derrick {

namespace {

std::optional<Vec2> svgSize(const std::string& text) {
  // Art is drawn at its size: one past the limit (or no number at all) is no size.
  if (auto root = findSvgRoot(text)) {
    Vec2 s = root->size;
    if (std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0 && s.y > 0 && s.x <= kMaxSvgPixels &&
        s.y <= kMaxSvgPixels)
      return s;
  }
  return std::nullopt;
}

std::optional<Vec2> pngSize(const std::string& head) {
  if (head.size() < 24 || head.compare(1, 3, "PNG") != 0) return std::nullopt;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
    return v;
  };
  auto w = static_cast<float>(be32(16)), h = static_cast<float>(be32(20));
  if (w <= 0 || h <= 0 || w > kMaxPngPixels || h > kMaxPngPixels) return std::nullopt;
  return Vec2{w, h};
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

namespace {

std::string fileProblem(const std::filesystem::path& file) {
  std::error_code ec;
  auto bytes = std::filesystem::file_size(file, ec);
  if (ec) return file.string() + " cannot be read: " + ec.message();
  if (bytes > kMaxArtFileBytes)
    return file.string() + " is larger than " + std::to_string(kMaxArtFileBytes) + " bytes";
  if (!imagePixelSize(file))
    return file.string() + " gives no width and height from 1 to " +
           std::to_string(
               static_cast<long>(file.extension() == ".png" ? kMaxPngPixels : kMaxSvgPixels)) +
           " pixels";
  return {};
}

}  // namespace

std::string artProblem(std::string_view resource) {
  std::string name(resource);
  if (std::string why = unsafeResourceName(name); !why.empty()) return "\"" + name + "\" is " + why;
  auto file = findImage(name);
  if (!file)
    return (assetsDir() / "sprites").string() + " has no " + name + ".svg or " + name + ".png";
  // A file is looked into once per run: scenes load again and again.
  static std::map<std::string, std::string> checked;
  auto known = checked.find(file->string());
  if (known != checked.end()) return known->second;
  return checked[file->string()] = fileProblem(*file);
}

}  // namespace derrick
