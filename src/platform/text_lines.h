// Setting a text in lines, for a font renderer that draws one line as given, left to right,
// glyph by glyph: Arabic letters take their joined forms (the Unicode presentation forms,
// with the lam-alef ligatures), lines break at spaces and between Japanese characters (not
// before a closing mark, not after an opening one), and each line comes out in the order
// its letters are drawn: right-to-left runs turned round, numbers and Latin words inside
// them kept as they read. A simplified bidirectional algorithm: one paragraph direction,
// no embeddings, which is all the game's texts need.
//
//   auto lines = setLines(text, 320, rightToLeft, [&](const std::string& s) { return px(s); });
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace derrick {

// The width of one line of text (in the order drawn), in the caller's units.
using LineWidth = std::function<float(const std::string& line)>;

// The lines of utf8 (paragraphs by '\n') wrapped at maxWidth (0 or less: no wrapping), each
// in drawing order. A word wider than maxWidth alone is broken between its letters.
std::vector<std::string> setLines(std::string_view utf8, float maxWidth, bool rightToLeft,
                                  const LineWidth& width);

// The pieces, exposed for tests.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);
// Arabic letters in their joined presentation forms; everything else as it is.
std::u32string shapeArabic(std::u32string_view text);
// One line in drawing order, for a paragraph of the given direction.
std::u32string drawingOrder(std::u32string_view line, bool rightToLeft);

}  // namespace derrick
