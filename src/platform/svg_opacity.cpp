/*
 * Walks the SVG text once from '<' to '<', keeping a stack of the paint each open element hands to
 * its children. Each start tag is split into attributes and its paint worked out from its
 * parent's; a shape that qualifies is written anew with its opacity multiplied into that of its
 * fill or stroke. All other text is copied unchanged, in stretches that begin at `copied`. Markup
 * it cannot follow marks the paint as not known, which stops folding for that element and those
 * inside it.
 */
#include "platform/svg_opacity.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace derrick {

namespace {

bool space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The views point into the caller's text and own nothing.
struct Attribute {
  std::string_view name, value;
  size_t begin, end;  // the attribute's extent in the tag, name to closing quote
};

// The attributes of a start tag (the text from '<' to its '>'); nullopt when they are not
// plain name="value" pairs.
std::optional<std::vector<Attribute>> attributesOf(std::string_view tag, size_t from) {
  std::vector<Attribute> out;
  size_t i = from;
  for (;;) {
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] == '>' || tag[i] == '/') return out;
    const size_t begin = i;
    while (i < tag.size() && !space(tag[i]) && tag[i] != '=' && tag[i] != '>' && tag[i] != '/') ++i;
    std::string_view name = tag.substr(begin, i - begin);
    while (i < tag.size() && space(tag[i])) ++i;
    // A name without a value makes the whole tag unreadable; the caller then treats its paint as
    // not known.
    if (name.empty() || i >= tag.size() || tag[i] != '=') return std::nullopt;
    ++i;
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
    // Only the quote that opened the value closes it, so the other kind may stand inside.
    const size_t close = tag.find(tag[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    out.push_back({name, tag.substr(i + 1, close - i - 1), begin, close + 1});
    i = close + 1;
  }
}

const Attribute* find(const std::vector<Attribute>& attributes, std::string_view name) {
  for (const Attribute& a : attributes)
    if (a.name == name) return &a;
  return nullptr;
}

// An opacity as written ("0.22", "40%"); nullopt when it is no plain number.
std::optional<double> opacity(std::string_view v) {
  // strtod needs a terminating zero, which a view does not promise, hence the copy.
  std::string s(v);
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || !std::isfinite(d)) return std::nullopt;
  // "40%" becomes 0.4. Trailing spaces are allowed, but other text after the number, as in
  // "0.5px", gives nullopt.
  if (*end == '%') d /= 100, ++end;
  while (*end && space(*end)) ++end;
  if (*end) return std::nullopt;
  return std::clamp(d, 0.0, 1.0);
}

// What an element hands down to its children: whether the fill and the stroke paint, and
// their opacities.
struct Paint {
  // The SVG defaults: without attributes a shape is filled and has no stroke.
  bool fill = true, stroke = false;
  double fillOpacity = 1, strokeOpacity = 1;
  bool known = true;  // false: something not understood, so nothing below is folded
};

bool isShape(std::string_view name) {
  for (const char* s : {"circle", "ellipse", "rect", "path", "polygon", "polyline", "line"})
    if (name == s) return true;
  return false;
}

// Where a tag that is not a start tag (a comment, a declaration, an end tag) ends.
size_t skip(std::string_view text, size_t at, std::string_view closer) {
  // Without a closer the rest of the text counts as skipped, which ends the caller's search.
  size_t end = text.find(closer, at);
  return end == std::string_view::npos ? text.size() : end + closer.size();
}

}  // namespace

std::string foldShapeOpacity(std::string_view svg) {
  std::string out;
  out.reserve(svg.size());
  std::vector<Paint> stack{Paint{}};
  size_t copied = 0;
  for (size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at)) {
    std::string_view rest = svg.substr(at);
    // Comments and CDATA come before the general "<!" case, because they may contain '>' and end
    // only at their own closers.
    if (rest.substr(0, 4) == "<!--") {
      at = skip(svg, at, "-->");
      continue;
    }
    if (rest.substr(0, 9) == "<![CDATA[") {
      at = skip(svg, at, "]]>");
      continue;
    }
    if (rest.substr(0, 2) == "<?" || rest.substr(0, 2) == "<!") {
      at = skip(svg, at, ">");
      continue;
    }
    if (rest.substr(0, 2) == "</") {
      // The bottom entry holds the defaults and stays, so a surplus end tag cannot empty the stack
      // that back() reads.
      if (stack.size() > 1) stack.pop_back();
      at = skip(svg, at, ">");
      continue;
    }
    // A start tag: its end is the first '>' outside quotes.
    char quote = 0;
    // Inside quotes the other kind of quote is plain text; only the same one resets `quote`.
    size_t end = at + 1;
    for (; end < svg.size() && (quote || svg[end] != '>'); ++end)
      if (svg[end] == '"' || svg[end] == '\'')
        quote = quote == svg[end] ? 0 : quote ? quote : svg[end];
    // A tag that never ends stops the walk, and the final append copies it as it is.
    if (end >= svg.size()) break;
    std::string_view tag = svg.substr(at, end + 1 - at);
    const bool closes = tag.size() >= 2 && tag[tag.size() - 2] == '/';
    size_t n = 1;
    while (n < tag.size() && !space(tag[n]) && tag[n] != '>' && tag[n] != '/') ++n;
    const std::string_view name = tag.substr(1, n - 1);
    const auto attributes = attributesOf(tag, n);
    // Starts from the parent's paint, including `known`, so one style attribute switches folding
    // off for the whole subtree.
    Paint paint = stack.back();
    if (!attributes || find(*attributes, "style")) paint.known = false;
    if (paint.known) {
      auto paints = [](std::string_view v, bool inherited) {
        return v == "inherit" ? inherited : v != "none" && v != "transparent";
      };
      if (const Attribute* f = find(*attributes, "fill")) paint.fill = paints(f->value, paint.fill);
      if (const Attribute* s = find(*attributes, "stroke"))
        paint.stroke = paints(s->value, paint.stroke);
      // These properties are inherited, not multiplied: an element's own value replaces its
      // parent's. One that is no number, "inherit" among them, makes the paint not known.
      for (auto [key, value] : {std::pair{"fill-opacity", &paint.fillOpacity},
                                std::pair{"stroke-opacity", &paint.strokeOpacity}})
        if (const Attribute* a = find(*attributes, key)) {
          auto o = opacity(a->value);
          if (o)
            *value = *o;
          else
            paint.known = false;
        }
    }
    const Attribute* own = paint.known ? find(*attributes, "opacity") : nullptr;
    const bool plain = own && !find(*attributes, "filter") && !find(*attributes, "mask") &&
                       !find(*attributes, "clip-path") && !find(*attributes, "marker-start") &&
                       !find(*attributes, "marker-mid") && !find(*attributes, "marker-end");
    const std::optional<double> faded = plain ? opacity(own->value) : std::nullopt;
    // The inequality holds when exactly one of fill and stroke paints; with both or neither the
    // tag stays as written.
    if (faded && isShape(name) && paint.fill != paint.stroke) {
      const char* key = paint.fill ? "fill-opacity" : "stroke-opacity";
      // opacity="0.22" under an inherited fill-opacity of 0.5 gives 0.11. The inherited value must
      // be counted in, since the new attribute overrides it.
      const double folded = *faded * (paint.fill ? paint.fillOpacity : paint.strokeOpacity);
      // The tag again, without its opacity and the paint's own, the folded one added.
      std::string rewritten(tag.substr(0, n));
      // The paint's old opacity is already part of the product, and keeping it would give the
      // attribute twice.
      for (const Attribute& a : *attributes)
        if (a.name != "opacity" && a.name != key) {
          rewritten += ' ';
          rewritten += tag.substr(a.begin, a.end - a.begin);
        }
      char value[32];
      std::snprintf(value, sizeof value, " %s=\"%.4g\"", key, folded);
      rewritten += value;
      rewritten += closes ? "/>" : ">";
      // First the untouched text up to this tag, then the new tag; `copied` moves past the old one
      // so that it is not copied as well.
      out.append(svg.substr(copied, at - copied));
      out += rewritten;
      copied = end + 1;
    }
    // A self-closing tag has no end tag to pop its entry, so it must not push one.
    if (!closes) stack.push_back(paint);
    at = end + 1;
  }
  out.append(svg.substr(copied));
  return out;
}

}  // namespace derrick
