/*
 * Finds how large a sprite's art is and whether it can be drawn. One path takes a resource name to
 * a file, reads the start of that file, hands it to the PNG or SVG reader and scales pixels to
 * world units. The other checks name, file size, header and, for a PNG, the chunks, and returns a
 * message that is empty when nothing is wrong. Each path keeps its own cache for the whole run, so
 * a file changed after its first lookup is not measured again.
 */
#include "platform/image_info.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/assets.h"
#include "platform/message_text.h"
#include "platform/small_file.h"
#include "platform/svg_root.h"

namespace derrick {

std::optional<Vec2> svgPixelSize(std::string_view text) {
  // Art is drawn at its size: one past the limit (or no number at all) is no size.
  if (auto root = findSvgRoot(text)) {
    Vec2 s = root->size;
    if (std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0 && s.y > 0 && s.x <= kMaxSvgPixels &&
        s.y <= kMaxSvgPixels)
      return s;
  }
  return std::nullopt;
}

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// Reads four bytes, highest first: 00 00 01 00 gives 256. The caller must make sure that at + 4
// lies within the bytes. The cast to unsigned char keeps bytes above 0x7f from being sign-extended
// over the rest.
uint32_t be32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

uint32_t crc32(std::string_view bytes) {
  // Built on the first call: entry n is the effect of eight single-bit steps on n, so the loop
  // below handles a byte per lookup.
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

}  // namespace

std::optional<Vec2> pngPixelSize(std::string_view head) {
  // The signature, then the IHDR chunk: its length (13), its type, width and height.
  if (head.size() < 24 || head.substr(0, 8) != kPngSignature || be32(head, 8) != 13 ||
      head.substr(12, 4) != "IHDR")
    return std::nullopt;
  auto w = static_cast<float>(be32(head, 16)), h = static_cast<float>(be32(head, 20));
  if (w <= 0 || h <= 0 || w > kMaxPngPixels || h > kMaxPngPixels) return std::nullopt;
  return Vec2{w, h};
}

std::string pngProblem(std::string_view bytes) {
  if (!pngPixelSize(bytes)) return "has no PNG header";
  bool data = false;
  for (size_t at = 8;;) {
    // The subtraction cannot wrap: the header check guarantees 24 bytes, and the length check
    // below keeps at within the data. The 12 bytes are a chunk's length, type and checksum.
    if (bytes.size() - at < 12) return "is cut short (no IEND chunk at its end)";
    const uint32_t length = be32(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    if (length > bytes.size() - at - 12)
      return "is cut short (its " + std::string(type) + " chunk runs past the end)";
    // The checksum covers type and data but not the length. For an IHDR at 8 with length 13, it
    // covers bytes 12 to 28, is stored at 29, and the next chunk starts at 33.
    if (crc32(bytes.substr(at + 4, 4 + length)) != be32(bytes, at + 8 + length))
      return "is damaged (the checksum of its " + std::string(type) + " chunk is wrong)";
    data = data || type == "IDAT";
    at += 12 + length;
    if (type == "IEND") return data ? "" : "holds no image data";
  }
}

std::optional<Vec2> imagePixelSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer must lose the zero padding, or the readers would take it for
  // content.
  head.resize(static_cast<size_t>(in.gcount()));
  if (file.extension() == ".png") return pngPixelSize(head);
  return svgPixelSize(head);
}

std::optional<Vec2> imageWorldSize(std::string_view resource) {
  static std::map<std::string, std::optional<Vec2>, std::less<>> cache;
  auto it = cache.find(resource);
  if (it != cache.end()) return it->second;
  std::optional<Vec2> size;
  if (auto file = findImage(resource))
    if (auto px = imagePixelSize(*file))
      size = Vec2{px->x / kPixelsPerUnit, px->y / kPixelsPerUnit};
  // Failures are cached too, so a missing image is not searched for again.
  cache.emplace(std::string(resource), size);
  return size;
}

namespace {

std::string fileProblem(const std::filesystem::path& file) {
  std::error_code ec;
  auto bytes = std::filesystem::file_size(file, ec);
  if (ec) return file.string() + " cannot be read: " + ec.message();
  // Checked from the file's metadata, before anything is read into memory.
  if (bytes > kMaxArtFileBytes)
    return file.string() + " is larger than " + std::to_string(kMaxArtFileBytes) + " bytes";
  if (!imagePixelSize(file))
    return file.string() + " gives no width and height from 1 to " +
           std::to_string(
               static_cast<long>(file.extension() == ".png" ? kMaxPngPixels : kMaxSvgPixels)) +
           " pixels";
  if (file.extension() == ".png") {
    // A PNG is decoded whole when it is drawn: whatever would stop that stops the load.
    SmallFile whole = readSmallFile(file, kMaxArtFileBytes);
    if (whole.status != SmallFile::Read) return file.string() + " " + whole.error;
    if (std::string why = pngProblem(whole.text); !why.empty()) return file.string() + " " + why;
  }
  return {};
}

}  // namespace

std::string artProblem(std::string_view resource) {
  std::string name(resource);
  if (std::string why = unsafeResourceName(name); !why.empty())
    return "\"" + cutForMessage(name) + "\" is " + why;
  auto file = findImage(name);
  if (!file)
    return (assetsDir() / "sprites").string() + " has no " + cutForMessage(name) + ".svg or .png";
  // A file is looked into once per run: scenes load again and again.
  static std::map<std::string, std::string> checked;
  auto known = checked.find(file->string());
  if (known != checked.end()) return known->second;
  return checked[file->string()] = fileProblem(*file);
}

}  // namespace derrick
