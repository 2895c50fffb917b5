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

namespace {

// What a sprite resource's file says, read once per run: a layout names the same art for
// many sprites, and scenes load again and again.
struct ArtFacts {
  bool found = false;          // a file of that name is there
  std::optional<Vec2> pixels;  // its header's size
  std::string problem;         // why it cannot be drawn (empty: it can)
};

std::string fileProblem(const std::filesystem::path& file, const std::optional<Vec2>& pixels) {
  std::error_code ec;
  auto bytes = std::filesystem::file_size(file, ec);
  if (ec) return file.string() + " cannot be read: " + ec.message();
  if (bytes > kMaxArtFileBytes)
    return file.string() + " is larger than " + std::to_string(kMaxArtFileBytes) + " bytes";
  if (!pixels)
    return file.string() + " gives no width and height from 1 to " +
           std::to_string(
               static_cast<long>(file.extension() == ".png" ? kMaxPngPixels : kMaxSvgPixels)) +
           " pixels";
  return {};
}

std::map<std::string, ArtFacts, std::less<>>& knownArt() {
  static std::map<std::string, ArtFacts, std::less<>> known;
  static std::string dir;
  // Another assets folder: the same names may mean other files.
  if (dir != assetsDir().native()) {
    known.clear();
    dir = assetsDir().native();
  }
  return known;
}

const ArtFacts& factsOf(std::string_view resource) {
  auto& known = knownArt();
  if (auto it = known.find(resource); it != known.end()) return it->second;
  std::string name(resource);
  ArtFacts facts;
  if (std::string why = unsafeResourceName(name); !why.empty()) {
    facts.problem = "\"" + name + "\" is " + why;
  } else if (auto file = findImage(name)) {
    facts.found = true;
    facts.pixels = imagePixelSize(*file);
    facts.problem = fileProblem(*file, facts.pixels);
  } else {
    facts.problem =
        (assetsDir() / "sprites").string() + " has no " + name + ".svg or " + name + ".png";
  }
  return known.emplace(std::move(name), std::move(facts)).first->second;
}

}  // namespace

std::optional<Vec2> imageWorldSize(std::string_view resource) {
  const ArtFacts& facts = factsOf(resource);
  if (!facts.pixels) return std::nullopt;
  return Vec2{facts.pixels->x / kPixelsPerUnit, facts.pixels->y / kPixelsPerUnit};
}

std::string artProblem(std::string_view resource) {
  std::string problem = factsOf(resource).problem;
  // Art that is not there may be added before the next look (a test's folder).
  if (!factsOf(resource).found) knownArt().erase(knownArt().find(resource));
  return problem;
}

}  // namespace derrick
