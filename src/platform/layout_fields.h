// Reading a component's fields from its layout entry. Every getter leaves the value alone
// when the key is absent and refuses a value of the wrong kind; keys that no getter asked
// for are refused once the component is configured, so a typo in a layout dies at load.
//
//   void configure(FieldReader& f) override {
//     f.read("ObjectNumber", ObjectNumber);
//     f.readRef("targetObject", targetObject);
//   }
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/message_text.h"
#include "platform/object_id.h"

namespace derrick {

// A layout fault: the file, the JSON path and what is wrong.
class LayoutError : public std::runtime_error {
 public:
  // What a damaged file puts in the path or the fault (a key of megabytes) is cut short.
  LayoutError(std::string file, std::string path, std::string what)
      : std::runtime_error(file + ": " + (path.empty() ? "" : cutForMessage(path, 1000) + ": ") +
                           cutForMessage(what, 4000)),
        file_(std::move(file)),
        path_(std::move(path)) {}
  const std::string& file() const { return file_; }
  const std::string& jsonPath() const { return path_; }

 private:
  std::string file_, path_;
};

// The values a numeric field may take, checked at load (both ends included). Fields that
// set no range of their own keep to the wide defaults, which no scene comes near: a layout
// cannot wrap an integer, hide an infinity or ask for a million of anything.
struct Range {
  double lo, hi;
};
inline constexpr Range kAnyNumber{-1e5, 1e5};         // positions, angles, speeds, ...
inline constexpr Range kAnyWhole{-1000000, 1000000};  // orders, numbers, counts
inline constexpr Range kUnit{0, 1};                   // alphas, volumes, colour channels

// A template object made from a prefab file: copies are built from it on demand.
struct PrefabRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
};

class FieldReader {
 public:
  using Resolve = std::function<void(const std::string& file)>;
  FieldReader(const nlohmann::json& fields, std::string file, std::string path,
              std::function<void(std::string refPath, std::string jsonPath, ObjectId* out)> addRef);

  bool read(std::string_view key, bool& out);
  bool read(std::string_view key, int& out, Range range = kAnyWhole);
  bool read(std::string_view key, float& out, Range range = kAnyNumber);
  bool read(std::string_view key, std::string& out);
  bool read(std::string_view key, Vec2& out, Range range = kAnyNumber);
  bool read(std::string_view key, Vec3& out, Range range = kAnyNumber);  // [x, y] or [x, y, z]
  bool read(std::string_view key, Color& out);  // [r, g, b(, a)] in 0..1 or "#rrggbb(aa)"
  bool read(std::string_view key, std::vector<std::string>& out);
  bool read(std::string_view key, std::vector<float>& out, Range range = kAnyNumber);
  // An object of names to strings, in file order (frames of a frame sprite).
  bool read(std::string_view key, std::vector<std::pair<std::string, std::string>>& out);
  // A reference to a scene object by path from the layout's top ("Panel/Bar"), or inside a
  // prefab relative to its root ("./Bar", "." for the root); resolved once all is built.
  bool readRef(std::string_view key, ObjectId& out);
  // A template by name, "prefab:NAME"; the loader checks that it exists and builds.
  bool readPrefab(std::string_view key, PrefabRef& out);
  using PrefabCheck = std::function<void(const std::string& name, const std::string& jsonPath)>;
  void checkPrefabsWith(PrefabCheck check) { checkPrefab_ = std::move(check); }
  // Raw access for fields with a shape of their own.
  const nlohmann::json* raw(std::string_view key);

  [[noreturn]] void fail(std::string_view key, const std::string& what) const;
  // A number of the layout, checked: finite and within the range, else a load error.
  double number(std::string_view key, const nlohmann::json& v, Range range) const;
  std::string pathOf(std::string_view key) const;
  const std::string& file() const { return file_; }
  // Refuses every key no getter asked for ("type" is the component's own).
  void finish() const;

 private:
  const nlohmann::json* take(std::string_view key);
  const nlohmann::json& fields_;
  std::string file_, path_;
  std::function<void(std::string, std::string, ObjectId*)> addRef_;
  PrefabCheck checkPrefab_;
  std::set<std::string, std::less<>> used_;
};

}  // namespace derrick
