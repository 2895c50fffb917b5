#include "platform/svg_root.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace derrick {

namespace {

bool space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The value of attribute `name` in a tag, without its quotes.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !space(tag[at - 1])) continue;
    size_t i = at + name.size();
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    size_t close = tag.find(tag[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, close - i - 1);
  }
  return std::nullopt;
}

// Numbers separated by spaces or commas; n of them or nothing.
bool numbers(std::string_view text, float* out, int n) {
  std::string s(text);
  const char* p = s.c_str();
  for (int k = 0; k < n; ++k) {
    while (*p && (space(*p) || *p == ',')) ++p;
    char* end = nullptr;
    out[k] = std::strtof(p, &end);
    if (end == p) return false;
    p = end;
  }
  return true;
}

// A length in pixels ("640", "640px"); other units are not art pixels.
std::optional<float> pixels(std::optional<std::string_view> v) {
  if (!v) return std::nullopt;
  std::string s(*v);
  char* end = nullptr;
  float f = std::strtof(s.c_str(), &end);
  if (end == s.c_str() || !std::isfinite(f) || f <= 0) return std::nullopt;
  while (*end && space(*end)) ++end;
  if (*end && std::string_view(end).substr(0, 2) != "px") return std::nullopt;
  return f;
}

bool notANumber(std::optional<std::string_view> v) {
  if (!v) return false;
  std::string s(*v);
  char* end = nullptr;
  float f = std::strtof(s.c_str(), &end);
  return end == s.c_str() || !std::isfinite(f);
}

}  // namespace

std::optional<SvgRoot> findSvgRoot(std::string_view text) {
  size_t at = 0;
  for (;; ++at) {
    at = text.find("<svg", at);
    if (at == std::string_view::npos) return std::nullopt;
    char next = at + 4 < text.size() ? text[at + 4] : '\0';
    if (space(next) || next == '>' || next == '/') break;
  }
  // The tag ends at the first '>' outside quotes.
  char quote = 0;
  size_t end = at + 4;
  for (; end < text.size(); ++end) {
    char c = text[end];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      break;
    }
  }
  if (end >= text.size()) return std::nullopt;
  SvgRoot root;
  root.begin = at;
  root.end = end + 1;
  std::string_view tag = text.substr(at, root.end - at);
  auto givenW = attribute(tag, "width"), givenH = attribute(tag, "height");
  // A width or height that is no number at all ("." or sixty digits) is no size, not a cue
  // to guess one; a length in other units leaves the size to the view box.
  if (notANumber(givenW) || notANumber(givenH)) return std::nullopt;
  auto w = pixels(givenW), h = pixels(givenH);
  auto box = attribute(tag, "viewBox");
  bool hasView = box && numbers(*box, root.view, 4) && root.view[2] > 0 && root.view[3] > 0;
  if (w && h) {
    root.size = {*w, *h};
  } else if (hasView) {
    root.size = {root.view[2], root.view[3]};
  } else {
    return std::nullopt;
  }
  if (!hasView) {
    root.view[0] = root.view[1] = 0;
    root.view[2] = root.size.x;
    root.view[3] = root.size.y;
  }
  return root;
}

std::string svgBand(std::string_view text, const SvgRoot& root, Vec2 scale, int width, int top,
                    int height) {
  const float* v = root.view;
  // View-box units per output pixel on each axis.
  double perX = static_cast<double>(v[2]) / root.size.x / scale.x;
  double perY = static_cast<double>(v[3]) / root.size.y / scale.y;
  char attrs[200];
  // The band's own size and the part of the view box it shows, stretched exactly (no
  // centring), so neighbouring bands meet on the same pixel grid. They take the place of the
  // art's own (an attribute given twice is no XML, and strict parsers refuse the document).
  std::snprintf(attrs, sizeof attrs,
                " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" "
                "preserveAspectRatio=\"none\"",
                width, height, static_cast<double>(v[0]), v[1] + top * perY, width * perX,
                height * perY);
  size_t close = root.end - 1;  // the tag's '>'
  if (close > root.begin && text[close - 1] == '/') --close;
  std::string out;
  out.reserve(text.size() + sizeof attrs);
  out.append(text.substr(0, root.begin + 4));  // up to and with "<svg"
  for (size_t i = root.begin + 4; i < close;) {
    const size_t from = i;
    while (i < close && space(text[i])) ++i;
    const size_t name = i;
    while (i < close && !space(text[i]) && text[i] != '=') ++i;
    const std::string_view attribute = text.substr(name, i - name);
    while (i < close && space(text[i])) ++i;
    if (i < close && text[i] == '=') {
      ++i;
      while (i < close && space(text[i])) ++i;
      if (i < close && (text[i] == '"' || text[i] == '\'')) {
        const size_t end = text.find(text[i], i + 1);
        i = end == std::string_view::npos || end >= close ? close : end + 1;
      }
    }
    if (i == from) break;
    if (attribute != "width" && attribute != "height" && attribute != "viewBox" &&
        attribute != "preserveAspectRatio")
      out.append(text.substr(from, i - from));
  }
  out.append(attrs);
  out.append(text.substr(close));
  return out;
}

}  // namespace derrick
