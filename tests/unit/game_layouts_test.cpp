// Every scene the game ships loads: its art, sounds, prefabs, references and button
// bindings are all there.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <typeinfo>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/faults.h"
#include "platform/game_object.h"
#include "platform/layout.h"
#include "shell/scene_table.h"

namespace derrick {

TEST(GameLayouts, EveryShippedSceneLoads) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  for (const SceneEntry& scene : kScenes) {
    Engine engine;
    SCOPED_TRACE(scene.buildIndex);
    ASSERT_TRUE(engine.layouts().sceneFile(scene.buildIndex)) << "every scene has its layout";
    EXPECT_NO_THROW(engine.loadScene(scene.buildIndex));
    EXPECT_EQ(engine.sceneIndex(), scene.buildIndex);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);  // every component starts cleanly
    for (const Fault& f : faults().take()) ADD_FAILURE() << "fault in game code: " << f.message();
    // The scene carries the script the scene table names for it.
    std::unique_ptr<Component> script = componentTypes().make(std::string(scene.script));
    ASSERT_TRUE(script) << scene.script;
    const Component& wanted = *script;
    bool carried = false;
    for (GameObject* o : engine.world().allObjects())
      for (const auto& c : o->components()) {
        const Component& held = *c;
        carried = carried || typeid(held) == typeid(wanted);
      }
    EXPECT_TRUE(carried) << scene.script;
  }
}

// A scene's layout is found by its number: a file named otherwise, or a second file for
// the same number, would never load, and nothing else would notice.
TEST(GameLayouts, EveryLayoutFileIsOneScenesByItsNumber) {
  const std::regex name(R"((\d\d)-[a-z0-9-]+\.json)");
  std::map<int, std::string> byIndex;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(DERRICK_SOURCE_ASSETS) / "layouts")) {
    if (entry.is_directory()) continue;  // prefabs/
    std::string file = entry.path().filename().string();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(file, m, name)) << file << ": expected NN-name.json";
    int index = std::stoi(m[1]);
    EXPECT_LT(index, kSceneCount) << file;
    auto [it, fresh] = byIndex.emplace(index, file);
    EXPECT_TRUE(fresh) << file << " and " << it->second << " are both scene " << index;
  }
}

}  // namespace derrick

#include <fstream>
#include <nlohmann/json.hpp>

#include "kit/sprite_button.h"
#include "platform/sprite.h"

namespace derrick {

namespace {
// What a sprite button answers a press with in its first frame: its down sound, and its
// face drawn darker (the button's own sprite). "" when it answers with both.
std::string silentOrUnseen(const std::string& sound, bool face) {
  std::string missing;
  if (sound.empty()) missing += " no sound on the press (buttonDownSound)";
  if (!face) missing += " no face to show the press (a Sprite on the button)";
  return missing;
}

void buttonsOfPrefab(const nlohmann::json& o, const std::string& path,
                     std::vector<std::string>& faults) {
  const std::string here = path + "/" + o.value("name", std::string("?"));
  bool face = false;
  const nlohmann::json components = o.value("components", nlohmann::json::array());
  const nlohmann::json* button = nullptr;
  for (const auto& c : components) {
    face = face || c.value("type", "") == "Sprite";
    if (c.value("type", "") == "SpriteButton") button = &c;
  }
  if (button) {
    std::string missing = silentOrUnseen(button->value("buttonDownSound", ""), face);
    if (!missing.empty()) faults.push_back(here + ":" + missing);
  }
  for (const auto& child : o.value("children", nlohmann::json::array()))
    buttonsOfPrefab(child, here, faults);
}
}  // namespace

// Every button of every scene and every shared prefab answers a press at once with a sound
// and a look: a button that says nothing when it is tapped is a fault of its layout.
TEST(GameLayouts, EveryButtonIsHeardAndSeenWhenPressed) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  std::vector<std::string> faults;
  int buttons = 0;
  for (const SceneEntry& scene : kScenes) {
    Engine engine;
    engine.loadScene(scene.buildIndex);
    for (GameObject* o : engine.world().allObjects())
      if (const SpriteButton* b = o->get<SpriteButton>()) {
        ++buttons;
        std::string missing = silentOrUnseen(b->buttonDownSound, o->get<Sprite>() != nullptr);
        if (!missing.empty())
          faults.push_back("scene " + std::to_string(scene.buildIndex) + " \"" + o->name() +
                           "\":" + missing);
      }
  }
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(DERRICK_SOURCE_ASSETS) / "layouts/prefabs")) {
    std::ifstream in(entry.path());
    buttonsOfPrefab(nlohmann::json::parse(in), "prefab " + entry.path().stem().string(), faults);
  }
  EXPECT_GT(buttons, 60);  // the walk found the game's buttons
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace derrick
