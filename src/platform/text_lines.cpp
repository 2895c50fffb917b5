#include "platform/text_lines.h"

#include <algorithm>
#include <cstdint>

namespace derrick {

namespace {

// ---- UTF-8 -----------------------------------------------------------------------------

constexpr char32_t kReplacement = 0xFFFD;

// ---- Arabic joining ----------------------------------------------------------------------

// The presentation forms of U+0621..U+064A: isolated, final, initial, medial (0: none; a
// letter with only the first two joins on its right side only).
struct Forms {
  char32_t isolated, final, initial, medial;
};
constexpr Forms kArabic[] = {
    {0xFE80, 0, 0, 0},                 // 0621 hamza
    {0xFE81, 0xFE82, 0, 0},            // 0622 alef with madda above
    {0xFE83, 0xFE84, 0, 0},            // 0623 alef with hamza above
    {0xFE85, 0xFE86, 0, 0},            // 0624 waw with hamza above
    {0xFE87, 0xFE88, 0, 0},            // 0625 alef with hamza below
    {0xFE89, 0xFE8A, 0xFE8B, 0xFE8C},  // 0626 yeh with hamza above
    {0xFE8D, 0xFE8E, 0, 0},            // 0627 alef
    {0xFE8F, 0xFE90, 0xFE91, 0xFE92},  // 0628 beh
    {0xFE93, 0xFE94, 0, 0},            // 0629 teh marbuta
    {0xFE95, 0xFE96, 0xFE97, 0xFE98},  // 062A teh
    {0xFE99, 0xFE9A, 0xFE9B, 0xFE9C},  // 062B theh
    {0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0},  // 062C jeem
    {0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4},  // 062D hah
    {0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8},  // 062E khah
    {0xFEA9, 0xFEAA, 0, 0},            // 062F dal
    {0xFEAB, 0xFEAC, 0, 0},            // 0630 thal
    {0xFEAD, 0xFEAE, 0, 0},            // 0631 reh
    {0xFEAF, 0xFEB0, 0, 0},            // 0632 zain
    {0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4},  // 0633 seen
    {0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8},  // 0634 sheen
    {0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC},  // 0635 sad
    {0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0},  // 0636 dad
    {0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4},  // 0637 tah
    {0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8},  // 0638 zah
    {0xFEC9, 0xFECA, 0xFECB, 0xFECC},  // 0639 ain
    {0xFECD, 0xFECE, 0xFECF, 0xFED0},  // 063A ghain
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 0, 0, 0},                      // 063B..063F
    {0x0640, 0x0640, 0x0640, 0x0640},  // 0640 tatweel
    {0xFED1, 0xFED2, 0xFED3, 0xFED4},  // 0641 feh
    {0xFED5, 0xFED6, 0xFED7, 0xFED8},  // 0642 qaf
    {0xFED9, 0xFEDA, 0xFEDB, 0xFEDC},  // 0643 kaf
    {0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},  // 0644 lam
    {0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4},  // 0645 meem
    {0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},  // 0646 noon
    {0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC},  // 0647 heh
    {0xFEED, 0xFEEE, 0, 0},            // 0648 waw
    {0xFEEF, 0xFEF0, 0, 0},            // 0649 alef maksura
    {0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4},  // 064A yeh
};

const Forms* formsOf(char32_t c) {
  if (c < 0x0621 || c > 0x064A) return nullptr;
  const Forms& f = kArabic[c - 0x0621];
  return f.isolated ? &f : nullptr;
}

// Marks over or under a letter do not break the joining of the letters around them.
bool transparent(char32_t c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED);
}

bool joinsLeft(const Forms* f) { return f && f->initial; }  // towards the next letter
bool joinsRight(const Forms* f) { return f && f->final; }   // towards the previous one

// Lam followed by an alef: one ligature, isolated and final.
bool lamAlef(char32_t alef, char32_t& isolated, char32_t& final) {
  switch (alef) {
    case 0x0622:
      isolated = 0xFEF5;
      break;
    case 0x0623:
      isolated = 0xFEF7;
      break;
    case 0x0625:
      isolated = 0xFEF9;
      break;
    case 0x0627:
      isolated = 0xFEFB;
      break;
    default:
      return false;
  }
  final = isolated + 1;
  return true;
}

// ---- direction -----------------------------------------------------------------------------

enum class Kind { Left, Right, Number, Neutral };

Kind kindOf(char32_t c) {
  if (c >= '0' && c <= '9') return Kind::Number;
  if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return Kind::Number;
  if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
    return transparent(c) ? Kind::Neutral : Kind::Right;
  if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Kind::Left : Kind::Neutral;
  // Punctuation and symbols of the general and CJK blocks read in either direction.
  if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
      (c >= 0xFF00 && c <= 0xFF0F) || (c >= 0x00A0 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7)
    return Kind::Neutral;
  return Kind::Left;
}

char32_t mirrored(char32_t c) {
  switch (c) {
    case '(':
      return ')';
    case ')':
      return '(';
    case '[':
      return ']';
    case ']':
      return '[';
    case '{':
      return '}';
    case '}':
      return '{';
    case '<':
      return '>';
    case '>':
      return '<';
    case 0x00AB:
      return 0x00BB;
    case 0x00BB:
      return 0x00AB;
    default:
      return c;
  }
}

// ---- line breaks -------------------------------------------------------------------------

bool ideographic(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks a Japanese line never starts with, and marks it never ends with.
bool noBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．・：；？！ー」』）〕】〉》〟ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜…‥,.!?:"
      U";)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool noBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"「『（〔【〈《〝([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

bool space(char32_t c) { return c == ' ' || c == 0x3000; }

// Where a line may break inside a paragraph: before position i.
bool breakBefore(std::u32string_view p, std::size_t i) {
  if (i == 0 || i >= p.size()) return false;
  char32_t a = p[i - 1], b = p[i];
  if (space(b)) return false;  // spaces stay at the end of the line before
  if (space(a)) return true;
  if ((ideographic(a) || ideographic(b)) && !noBreakBefore(b) && !noBreakAfter(a)) return true;
  return false;
}

std::u32string trimEnd(std::u32string s) {
  while (!s.empty() && space(s.back())) s.pop_back();
  return s;
}

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t c;
    if (b < 0x80) {
      out += b;
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
        ok = false;
      else
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += kReplacement;
      ++i;
      continue;
    }
    out += c;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u32string shapeArabic(std::u32string_view text) {
  auto neighbour = [&](std::size_t i, int step) -> const Forms* {
    for (auto j = static_cast<std::ptrdiff_t>(i) + step;
         j >= 0 && j < static_cast<std::ptrdiff_t>(text.size()); j += step)
      if (!transparent(text[j])) return formsOf(text[j]);
    return nullptr;
  };
  auto nextLetter = [&](std::size_t i) -> std::size_t {
    for (std::size_t j = i + 1; j < text.size(); ++j)
      if (!transparent(text[j])) return j;
    return text.size();
  };
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Forms* f = formsOf(text[i]);
    if (!f) {
      out += text[i];
      continue;
    }
    const bool right = joinsRight(f) && joinsLeft(neighbour(i, -1));
    std::size_t n = nextLetter(i);
    char32_t isolated = 0, final = 0;
    if (text[i] == 0x0644 && n < text.size() && lamAlef(text[n], isolated, final)) {
      out += right ? final : isolated;
      // Marks between the two letters stay with the ligature.
      out.append(text.substr(i + 1, n - i - 1));
      i = n;
      continue;
    }
    const bool left = joinsLeft(f) && joinsRight(neighbour(i, +1));
    out += right && left ? f->medial : right ? f->final : left ? f->initial : f->isolated;
  }
  return out;
}

std::u32string drawingOrder(std::u32string_view line, bool rightToLeft) {
  const std::size_t n = line.size();
  if (n == 0) return {};
  std::vector<Kind> kind(n);
  bool anyRight = false;
  for (std::size_t i = 0; i < n; ++i) {
    kind[i] = kindOf(line[i]);
    anyRight = anyRight || kind[i] == Kind::Right;
  }
  if (!rightToLeft && !anyRight) return std::u32string(line);
  // A number after a Latin letter (or at the start of a left-to-right paragraph) is part of
  // the Latin run; otherwise it keeps its own order inside the right-to-left text.
  Kind last = rightToLeft ? Kind::Right : Kind::Left;
  for (std::size_t i = 0; i < n; ++i) {
    if (kind[i] == Kind::Left || kind[i] == Kind::Right) last = kind[i];
    if (kind[i] == Kind::Number && last == Kind::Left) kind[i] = Kind::Left;
  }
  // Levels: 0 left-to-right text of a left-to-right paragraph, 1 right-to-left text, 2
  // numbers and Latin inside it.
  const int base = rightToLeft ? 1 : 0;
  auto strongLevel = [&](Kind k) {
    if (k == Kind::Right) return 1;
    if (k == Kind::Number) return 2;
    return base == 0 ? 0 : 2;
  };
  // Neutrals between two runs of one direction take it, others the paragraph's (numbers
  // count as right-to-left here).
  auto direction = [&](Kind k) { return k == Kind::Left ? 0 : 1; };
  std::vector<int> level(n);
  for (std::size_t i = 0; i < n;) {
    if (kind[i] != Kind::Neutral) {
      level[i] = strongLevel(kind[i]);
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < n && kind[j] == Kind::Neutral) ++j;
    int before = i == 0 ? base : direction(kind[i - 1]);
    int after = j == n ? base : direction(kind[j]);
    int d = before == after ? before : base;
    for (std::size_t k = i; k < j; ++k) level[k] = d == 1 ? 1 : base == 0 ? 0 : 2;
    i = j;
  }
  // Spaces at the line's end belong to the paragraph.
  for (std::size_t i = n; i-- > 0 && space(line[i]);) level[i] = base;
  std::u32string out(line);
  for (std::size_t i = 0; i < n; ++i)
    if (level[i] % 2 == 1) out[i] = mirrored(out[i]);
  // Each run at or above a level turned round, from the highest level down to 1.
  for (int l = 2; l >= 1; --l) {
    for (std::size_t i = 0; i < n;) {
      if (level[i] < l) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < n && level[j] >= l) ++j;
      std::reverse(out.begin() + static_cast<std::ptrdiff_t>(i),
                   out.begin() + static_cast<std::ptrdiff_t>(j));
      std::reverse(level.begin() + static_cast<std::ptrdiff_t>(i),
                   level.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return out;
}

std::vector<std::string> setLines(std::string_view utf8, float maxWidth, bool rightToLeft,
                                  const LineWidth& width) {
  std::vector<std::string> lines;
  auto drawn = [&](const std::u32string& logical) {
    return encodeUtf8(drawingOrder(trimEnd(logical), rightToLeft));
  };
  std::u32string all = shapeArabic(decodeUtf8(utf8));
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = std::min(all.find(U'\n', start), all.size());
    std::u32string_view p = std::u32string_view(all).substr(start, end - start);
    start = end + 1;
    if (maxWidth <= 0 || p.empty()) {
      lines.push_back(drawn(std::u32string(p)));
      if (end == all.size()) break;
      continue;
    }
    // Greedy: each line takes as many pieces (text up to the next break) as fit.
    std::u32string line;
    std::size_t i = 0;
    while (i < p.size()) {
      std::size_t j = i + 1;
      while (j < p.size() && !breakBefore(p, j)) ++j;
      std::u32string piece(p.substr(i, j - i));
      std::u32string tryLine = line + piece;
      if (line.empty() || width(drawn(tryLine)) <= maxWidth) {
        line = std::move(tryLine);
      } else {
        lines.push_back(drawn(line));
        line = piece;
      }
      // A piece wider than the line alone is broken between its letters.
      while (width(drawn(line)) > maxWidth && trimEnd(line).size() > 1) {
        std::size_t fit = 1;
        while (fit + 1 < line.size() && width(drawn(line.substr(0, fit + 1))) <= maxWidth) ++fit;
        lines.push_back(drawn(line.substr(0, fit)));
        line = line.substr(fit);
      }
      i = j;
    }
    lines.push_back(drawn(line));
    if (end == all.size()) break;
  }
  return lines;
}

}  // namespace derrick
