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
  int shipped = 0;
  for (const SceneEntry& scene : kScenes) {
    Engine engine;
    if (!engine.layouts().sceneFile(scene.buildIndex)) continue;
    ++shipped;
    SCOPED_TRACE(scene.buildIndex);
    EXPECT_NO_THROW(engine.loadScene(scene.buildIndex));
    EXPECT_EQ(engine.sceneIndex(), scene.buildIndex);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);  // every component starts cleanly
    for (const Fault& f : faults().take()) ADD_FAILURE() << "fault in game code: " << f.message();
    // The scene carries the script the scene table names for it.
    std::unique_ptr<Component> script = componentTypes().make(std::string(scene.script));
    ASSERT_TRUE(script) << scene.script;
    bool carried = false;
    for (GameObject* o : engine.world().allObjects())
      for (const auto& c : o->components()) carried = carried || typeid(*c) == typeid(*script);
    EXPECT_TRUE(carried) << scene.script;
  }
  EXPECT_GT(shipped, 0);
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
