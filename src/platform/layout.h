// Scene layouts: one JSON file per scene (assets/layouts/NN-name.json) and shared prefabs
// (assets/layouts/prefabs/NAME.json), built into scene objects.
//
// An object entry: {"name", "tag", "active", "scenery", "position", "rotation", "scale",
// "components": [{"type": ..., fields...}], "children": [...]}, or {"prefab": "NAME", ...}
// to take a prefab's object and override what the entry gives (components of a type the
// prefab has are merged field by field; others are added; children are appended).
// Loading checks everything first (component types, fields, references, button bindings)
// and builds nothing when one thing is wrong: the LayoutError names file, JSON path, fault.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/component_registry.h"
#include "platform/layout_checker.h"
#include "platform/layout_fields.h"
#include "platform/math.h"
#include "platform/object_id.h"

namespace derrick {

class Component;
class GameObject;
class World;

class LayoutLoader {
 public:
  // The layout file of build index n ("NN-*.json"), if there is one.
  std::optional<std::filesystem::path> sceneFile(int index) const;
  // Builds the layout's objects into the world's current scene. Throws LayoutError.
  void build(const std::filesystem::path& file, World& world);
  // The same build a piece at a time (a page spreads a scene change over several frames):
  // the file is read now, then each step() builds one of its top objects with everything
  // under it, and the last one resolves the references and runs the checks. step() says
  // when it is done; a fault throws LayoutError from it with nothing of the layout left in
  // the world, as build() would. Dropped before it is done, it takes its objects away.
  // Unchecked, the last step only notes the templates' art: a look at a layout's objects in
  // a world of their own that is never started (the checks look into the running game).
  class StagedBuild;
  std::unique_ptr<StagedBuild> beginBuild(const std::filesystem::path& file, World& world,
                                          bool checked = true);
  // Builds layout text (tests); file is the name used in messages.
  void buildText(const std::string& text, const std::string& file, World& world);
  // Prefabs given as text by name, looked in before the prefab folder (tests, fuzzing); the
  // prefabs read so far are forgotten.
  void usePrefabTexts(std::map<std::string, std::string> texts);
  // A copy of a prefab's object, at a world position and rotation, at the scene's top.
  GameObject* instantiate(const PrefabRef& prefab, const Vec3& position, const Vec3& euler);
  // The local position a prefab's object is built with (its "position", or zero); a prefab
  // that cannot be read gives zero and says so on standard error.
  Vec3 templatePosition(const PrefabRef& prefab);

  // Art of copies the current scene makes as it runs: the sprite images (and frames) of the
  // prefabs its last built layout names as templates ("prefab:NAME"), each with the scale its
  // object has in the prefab. Renderers rasterise it with the scene's own.
  struct TemplateImage {
    std::string image;
    Vec2 scale;
  };
  const std::vector<TemplateImage>& templateImages() const { return templateImages_; }

  struct Build;  // one layout being built; defined where layouts are built

 private:
  const nlohmann::json& prefab(const std::string& name, const std::string& file,
                               const std::string& path);
  void findTemplateImages();
  std::map<std::string, nlohmann::json> prefabs_;
  std::map<std::string, std::string> prefabTexts_;
  std::vector<TemplateImage> templateImages_;
  // The templates the current scene names, each checked once when it first comes up (copies
  // made while the scene runs are not checked again).
  std::set<std::string> checkedTemplates_;
  std::vector<std::string> templateNames_;  // in the order they came up
};

class LayoutLoader::StagedBuild {
 public:
  ~StagedBuild();
  StagedBuild(const StagedBuild&) = delete;
  StagedBuild& operator=(const StagedBuild&) = delete;
  // One piece of the build; true once the whole layout is built and checked.
  bool step();
  // Top objects still to build (the checks are one more step).
  size_t piecesLeft() const;

 private:
  friend class LayoutLoader;
  struct State;
  explicit StagedBuild(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace derrick
