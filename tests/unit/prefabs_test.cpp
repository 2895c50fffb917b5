// Every shared prefab builds in a scene of the real assets. Buttons need the scene's own
// target, so without one they are refused for exactly that.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace derrick {

TEST(Prefabs, EverySharedPrefabBuilds) {
  Engine engine;
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(DERRICK_SOURCE_ASSETS) / "layouts/prefabs")) {
    std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    std::string text = R"({"objects":[{"prefab":")" + name + R"("}]})";
    try {
      engine.layouts().buildText(text, name, engine.world());
    } catch (const LayoutError& e) {
      EXPECT_NE(std::string(e.what()).find("has no targetObject"), std::string::npos) << e.what();
    }
  }
}

}  // namespace derrick

namespace derrick {

TEST(Prefabs, CopiesAreIndependentAndPlacedWhereAsked) {
  Engine engine;
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  GameObject* a = engine.layouts().instantiate(PrefabRef{"cloud"}, {1, 2, 0}, {0, 0, 30});
  GameObject* b = engine.layouts().instantiate(PrefabRef{"cloud"}, {-3, 0, 0}, {0, 0, 0});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->position().x, 1);
  EXPECT_NEAR(a->eulerAngles().z, 30, 1e-3);
  a->get<Sprite>()->color.a = 0.25f;
  EXPECT_NE(b->get<Sprite>()->color.a, 0.25f);
  EXPECT_EQ(engine.layouts().instantiate(PrefabRef{"no-such-prefab"}, {}, {}), nullptr);
}

}  // namespace derrick
