/*
 * Turns the JSON fields of one layout entry into typed values and stops at the first bad one with
 * a LayoutError. The getters find their value through take(), which also notes the key as asked
 * for; an absent key gives false and leaves the caller's default standing. finish() compares the
 * entry's keys with those notes, so it has to run after the last getter. Object references are not
 * looked up here but handed on through addRef_ with the place to fill in.
 */
#include "platform/layout_fields.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace derrick {

using nlohmann::json;

// Only a reference to the JSON is kept, so the entry must outlive the reader.
FieldReader::FieldReader(const json& fields, std::string file, std::string path,
                         std::function<void(std::string, std::string, ObjectId*)> addRef)
    : fields_(fields), file_(std::move(file)), path_(std::move(path)), addRef_(std::move(addRef)) {}

std::string FieldReader::pathOf(std::string_view key) const {
  return path_ + "/" + std::string(key);
}

void FieldReader::fail(std::string_view key, const std::string& what) const {
  throw LayoutError(file_, pathOf(key), what);
}

// The key is noted even when the entry lacks it, which does no harm, as finish() walks only the
// keys that are there. The pointer returned points into the entry itself; null means absent, while
// a JSON null comes back as a value.
const json* FieldReader::take(std::string_view key) {
  used_.insert(std::string(key));
  auto it = fields_.find(std::string(key));
  return it == fields_.end() ? nullptr : &*it;
}

const json* FieldReader::raw(std::string_view key) { return take(key); }

bool FieldReader::read(std::string_view key, bool& out) {
  const json* v = take(key);
  if (!v) return false;
  if (!v->is_boolean()) fail(key, "expected true or false");
  out = v->get<bool>();
  return true;
}

// Whole values are printed as integers because a stream's default six digits would turn 1000000
// into 1e+06. The 1e15 limit keeps the cast within long long and sends infinities to the stream.
static std::string shown(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::ostringstream s;
  s << v;
  return s.str();
}

static std::string rangeText(Range r) { return "from " + shown(r.lo) + " to " + shown(r.hi); }

double FieldReader::number(std::string_view key, const json& v, Range range) const {
  if (!v.is_number()) fail(key, "expected a number " + rangeText(range));
  double d = v.get<double>();
  // NaN compares false with both bounds, so the range test alone would let it through.
  if (!std::isfinite(d) || d < range.lo || d > range.hi)
    fail(key, "expected a number " + rangeText(range) + ", found " + cutForMessage(v.dump()));
  return d;
}

bool FieldReader::read(std::string_view key, int& out, Range range) {
  const json* v = take(key);
  if (!v) return false;
  // The JSON library keeps 3.0 as a floating-point number, so it is refused here although 3 is
  // accepted.
  if (!v->is_number_integer()) fail(key, "expected a whole number " + rangeText(range));
  // Read wide, so that a number past the int's limits is refused instead of wrapped.
  bool inRange = v->is_number_unsigned()
                     ? v->get<unsigned long long>() <= static_cast<unsigned long long>(range.hi)
                     : v->get<long long>() >= range.lo && v->get<long long>() <= range.hi;
  if (!inRange)
    fail(key,
         "expected a whole number " + rangeText(range) + ", found " + cutForMessage(v->dump()));
  out = static_cast<int>(v->get<long long>());
  return true;
}

bool FieldReader::read(std::string_view key, float& out, Range range) {
  const json* v = take(key);
  if (!v) return false;
  out = static_cast<float>(number(key, *v, range));
  return true;
}

bool FieldReader::read(std::string_view key, std::string& out) {
  const json* v = take(key);
  if (!v) return false;
  if (!v->is_string()) fail(key, "expected a string");
  out = v->get<std::string>();
  return true;
}

// Checks the shape only, that is an array of lo to hi entries, all numbers; the range of each
// entry is left to number().
static bool numbers(const json& v, size_t lo, size_t hi) {
  if (!v.is_array() || v.size() < lo || v.size() > hi) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  return true;
}

bool FieldReader::read(std::string_view key, Vec2& out, Range range) {
  const json* v = take(key);
  if (!v) return false;
  if (!numbers(*v, 2, 2)) fail(key, "expected [x, y]");
  out = {static_cast<float>(number(key, (*v)[0], range)),
         static_cast<float>(number(key, (*v)[1], range))};
  return true;
}

bool FieldReader::read(std::string_view key, Vec3& out, Range range) {
  const json* v = take(key);
  if (!v) return false;
  if (!numbers(*v, 2, 3)) fail(key, "expected [x, y] or [x, y, z]");
  // With two numbers z keeps what the caller had: [4, 5] read over {0, 0, -10} gives {4, 5, -10}.
  out = {static_cast<float>(number(key, (*v)[0], range)),
         static_cast<float>(number(key, (*v)[1], range)),
         v->size() > 2 ? static_cast<float>(number(key, (*v)[2], range)) : out.z};
  return true;
}

// Gives -1 for a character that is no hex digit, which the colour reader tests before using the
// value.
static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FieldReader::read(std::string_view key, Color& out) {
  const json* v = take(key);
  if (!v) return false;
  if (v->is_string()) {
    std::string s = v->get<std::string>();
    // Seven characters are # and three pairs, nine add a pair for alpha; with other lengths the
    // loop below could not rely on whole pairs.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      fail(key, "expected \"#rrggbb\" or \"#rrggbbaa\"");
    float c[4] = {1, 1, 1, 1};
    // i steps over the pairs and i / 2 is the channel. "#ff8000" runs with i = 0, 2 and 4 and
    // gives 255/255 = 1, 128/255 = about 0.5 and 0; alpha keeps its 1.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) fail(key, "not a hex colour: " + cutForMessage(s));
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  if (!numbers(*v, 3, 4)) fail(key, "expected [r, g, b, a] from 0 to 1, or \"#rrggbb\"");
  auto channel = [&](size_t i) { return static_cast<float>(number(key, (*v)[i], kUnit)); };
  out = {channel(0), channel(1), channel(2), v->size() > 3 ? channel(3) : 1.0f};
  return true;
}

bool FieldReader::read(std::string_view key, std::vector<std::string>& out) {
  const json* v = take(key);
  if (!v) return false;
  if (!v->is_array()) fail(key, "expected a list of strings");
  // A list that is present replaces the caller's defaults as a whole, so [] leaves none.
  out.clear();
  for (const auto& e : *v) {
    if (!e.is_string()) fail(key, "expected a list of strings");
    out.push_back(e.get<std::string>());
  }
  return true;
}

bool FieldReader::read(std::string_view key, std::vector<float>& out, Range range) {
  const json* v = take(key);
  if (!v) return false;
  // An empty list is allowed; the upper bound is 1048576 entries.
  if (!numbers(*v, 0, 1u << 20)) fail(key, "expected a list of numbers");
  out.clear();
  for (const auto& e : *v) out.push_back(static_cast<float>(number(key, e, range)));
  return true;
}

bool FieldReader::read(std::string_view key,
                       std::vector<std::pair<std::string, std::string>>& out) {
  const json* v = take(key);
  if (!v) return false;
  out.clear();
  // A list of [name, value] pairs keeps the order the layout gives.
  if (v->is_array()) {
    for (const auto& e : *v) {
      if (!e.is_array() || e.size() != 2 || !e[0].is_string() || !e[1].is_string())
        fail(key, "expected [[\"name\", \"value\"], ...]");
      // Pairs are appended as they come, so a name given twice stays in the list twice.
      out.emplace_back(e[0].get<std::string>(), e[1].get<std::string>());
    }
    return true;
  }
  fail(key, "expected [[\"name\", \"value\"], ...]");
}

// The path is only queued: addRef_ gets the address of out, which must therefore stay valid until
// the references are resolved. True means that a path was given, not that its object exists.
bool FieldReader::readRef(std::string_view key, ObjectId& out) {
  const json* v = take(key);
  if (!v) return false;
  // An explicit null counts as no reference: out is untouched, and finish() still accepts the key.
  if (v->is_null()) return false;
  if (!v->is_string()) fail(key, "expected the path of an object");
  addRef_(v->get<std::string>(), pathOf(key), &out);
  return true;
}

bool FieldReader::readPrefab(std::string_view key, PrefabRef& out) {
  const json* v = take(key);
  if (!v) return false;
  if (!v->is_string()) fail(key, "expected \"prefab:NAME\"");
  std::string s = v->get<std::string>();
  // The prefix is 7 characters long, so a bare "prefab:" is refused and "prefab:Crate" yields
  // "Crate".
  if (s.rfind("prefab:", 0) != 0 || s.size() <= 7) fail(key, "expected \"prefab:NAME\"");
  out.name = s.substr(7);
  // The check is optional; without one set through checkPrefabsWith() the name is taken as it
  // stands.
  if (checkPrefab_) checkPrefab_(out.name, pathOf(key));
  return true;
}

void FieldReader::finish() const {
  for (auto it = fields_.begin(); it != fields_.end(); ++it) {
    const std::string& k = it.key();
    // These two keys pass even if no getter has asked for them.
    if (k == "type" || k == "enabled") continue;
    if (!used_.count(k))
      throw LayoutError(file_, pathOf(cutForMessage(k)),
                        "unknown field \"" + cutForMessage(k) + "\"");
  }
}

}  // namespace derrick
