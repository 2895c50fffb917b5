// Every shared prefab builds in a scene of the real assets. Buttons need the scene's own
// target, so without one they are refused for exactly that.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets.h"
#include "platform/engine.h"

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
