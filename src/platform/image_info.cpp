/*
 * Finds the size of sprite art from the first 4096 bytes of its file, and explains in words why a
 * piece of art is refused. imagePixelSize picks the PNG or SVG reader by file extension;
 * imageWorldSize scales its answer to units, and artProblem uses the same answer as one of its
 * checks. Both of these remember results in static maps for the rest of the process, so a file
 * changed later keeps its first answer.
 */
#include "platform/image_info.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "platform/assets.h"

namespace derrick {

namespace {

// A length of the header: a plain decimal number of pixels. Anything else ("." or sixty
// digits, say) is no size at all, never an exception.
std::optional<float> pixels(const std::string& text) {
  if (text.empty() || text.size() > 24) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so the end test refuses "50%"; it also
  // accepts "inf" and "nan", which isfinite refuses.
  if (end != text.c_str() + text.size() || !std::isfinite(v) || v <= 0 || v > kMaxArtPixels)
    return std::nullopt;
  return static_cast<float>(v);
}

std::optional<Vec2> both(std::optional<float> w, std::optional<float> h) {
  if (w && h) return Vec2{*w, *h};
  return std::nullopt;
}

std::optional<Vec2> svgSize(const std::string& text) {
  std::smatch root;
  // The closing bracket must match too, so a root tag that runs past the bytes read gives no size.
  if (!std::regex_search(text, root, std::regex("<svg\\b[^>]*>"))) return std::nullopt;
  std::string tag = root.str();
  // Given width and height must both be plain numbers; only when neither is given does the
  // viewBox say the size.
  auto given = [&](const char* name) {
    // The leading whitespace keeps stroke-width from passing for width.
    return std::regex_search(tag, std::regex(std::string("\\s") + name + "\\s*="));
  };
  auto attr = [&](const char* name) -> std::optional<float> {
    std::smatch m;
    // The short capture leaves spaces and a px unit outside: " 64 px " yields "64".
    std::regex re(std::string("\\s") + name + "\\s*=\\s*[\"']\\s*([^\"']*?)\\s*(px)?\\s*[\"']");
    if (std::regex_search(tag, m, re)) return pixels(m[1].str());
    return std::nullopt;
  };
  // With only one of the two given, both() returns nothing, even if a viewBox exists.
  if (given("width") || given("height")) return both(attr("width"), attr("height"));
  std::smatch m;
  // The first two numbers are the origin and are skipped: "0 0 300 150" gives 300 by 150.
  if (std::regex_search(tag, m,
                        std::regex("viewBox\\s*=\\s*[\"']\\s*([-0-9.]+)[\\s,]+([-0-9.]+)[\\s,]+"
                                   "([0-9.]+)[\\s,]+([0-9.]+)")))
    return both(pixels(m[3].str()), pixels(m[4].str()));
  return std::nullopt;
}

std::optional<Vec2> pngSize(const std::string& head) {
  // A PNG has an 8-byte signature, then 8 bytes of chunk length and type, then width at 16 and
  // height at 20, so 24 bytes are enough.
  if (head.size() < 24 || head.compare(1, 3, "PNG") != 0) return std::nullopt;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    // The most significant byte comes first: 0, 0, 1, 44 gives 256 + 44 = 300.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
    return v;
  };
  auto w = static_cast<float>(be32(16)), h = static_cast<float>(be32(20));
  if (w <= 0 || h <= 0 || w > kMaxArtPixels || h > kMaxArtPixels) return std::nullopt;
  return Vec2{w, h};
}

}  // namespace

std::optional<Vec2> imagePixelSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer would otherwise leave trailing zero bytes in the text.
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
  // Failures are cached as well, so a missing image is searched for once. Art of 300 by 150 pixels
  // is stored as 3 by 1.5 units.
  cache.emplace(std::string(resource), size);
  return size;
}

namespace {

std::string fileProblem(const std::filesystem::path& file) {
  // With an error code, file_size reports failure through ec instead of throwing.
  std::error_code ec;
  auto bytes = std::filesystem::file_size(file, ec);
  if (ec) return file.string() + " cannot be read: " + ec.message();
  if (bytes > kMaxArtFileBytes)
    return file.string() + " is larger than " + std::to_string(kMaxArtFileBytes) + " bytes";
  if (!imagePixelSize(file))
    return file.string() + " gives no width and height from 1 to " +
           std::to_string(static_cast<int>(kMaxArtPixels)) + " pixels";
  return {};
}

}  // namespace

std::string artProblem(std::string_view resource) {
  std::string name(resource);
  // The name is checked before findImage uses it to look for a file.
  if (std::string why = unsafeResourceName(name); !why.empty()) return "\"" + name + "\" is " + why;
  auto file = findImage(name);
  if (!file)
    return (assetsDir() / "sprites").string() + " has no " + name + ".svg or " + name + ".png";
  // A file is looked into once per run: scenes load again and again.
  static std::map<std::string, std::string> checked;
  // Keyed by the path found, so a resource without a file is not remembered and is searched for
  // again on the next call.
  auto known = checked.find(file->string());
  if (known != checked.end()) return known->second;
  return checked[file->string()] = fileProblem(*file);
}

}  // namespace derrick
