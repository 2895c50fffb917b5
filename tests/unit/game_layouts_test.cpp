// Every scene the game ships loads: its art, sounds, prefabs, references and button
// bindings are all there.
#include <gtest/gtest.h>

#include <typeinfo>

#include "platform/assets.h"
#include "platform/engine.h"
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
  EXPECT_GT(shipped, 0);
}

}  // namespace derrick
