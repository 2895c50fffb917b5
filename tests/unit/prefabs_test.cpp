// Every shared prefab builds in a scene of the real assets. Buttons need the scene's own
// target, so without one they are refused for exactly that.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/layout.h"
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

#include "kit/button_look.h"
#include "kit/idle_hint.h"
#include "platform/assets.h"
#include "platform/physics.h"

namespace derrick {

// The idle hint is no part of the scene a finger can hit, and it draws above the scene's
// art (bursts at 90 and 91) and below every dialog and panel (100 and up).
TEST(Prefabs, TheIdleHintHasNoColliderAndDrawsBetweenSceneAndDialogs) {
  Engine engine;
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  engine.layouts().buildText(R"({"objects":[{"prefab":"idle-hint"}]})", "hint", engine.world());
  GameObject* hint = engine.world().find(IdleHint::kObjectName);
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(hint->get<IdleHint>(), nullptr);
  std::vector<GameObject*> tree{hint};
  for (size_t i = 0; i < tree.size(); ++i) {
    EXPECT_EQ(tree[i]->get<BoxCollider>(), nullptr) << tree[i]->name();
    if (Sprite* s = tree[i]->get<Sprite>()) {
      EXPECT_GT(s->sortingOrder, 91) << tree[i]->name();
      EXPECT_LT(s->sortingOrder, 100) << tree[i]->name();
      EXPECT_EQ(s->color.a, 0) << tree[i]->name();  // nothing shows until it is needed
    }
    for (const auto& c : tree[i]->children()) tree.push_back(c.get());
  }
}

// Every glyph the shared button can show has its art.
TEST(Prefabs, EveryGlyphOfTheHoldButtonHasItsArt) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  for (const char* glyph : {"up", "down", "left", "right", "press"}) {
    SCOPED_TRACE(glyph);
    Engine engine;
    engine.layouts().buildText(
        std::string(R"({"objects":[{"name":"s","components":[{"type":"Probe"}]},
      {"prefab":"hold-button","components":[{"type":"ButtonLook","glyph":")") +
            glyph + R"("},{"type":"SpriteButton","targetObject":"s","TouchUp":"hit"}]}]})",
        "button", engine.world());
    engine.frame(1 / 60.f);
    GameObject* g = engine.world().find("glyph");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(findImage(g->get<Sprite>()->image())) << g->get<Sprite>()->image();
  }
}

}  // namespace derrick

#include <cmath>

#include "kit/pump_jack.h"

namespace derrick {

// The pump jack works wherever it stands: its rod strokes a second up and a second down,
// its beam rocks and its wheels turn, from the first frame of the scene.
TEST(Prefabs, ThePumpJackWorksByItself) {
  Engine engine;
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  engine.layouts().buildText(R"({"objects":[{"prefab":"pump-jack","position":[-2,1.3],
      "components":[{"type":"PumpJack","rodDown":[-2.42,-0.25]}]}]})",
                             "pump", engine.world());
  GameObject* rod = engine.world().find("pipe 1");
  GameObject* beam = engine.world().find("2");
  GameObject* wheel = engine.world().find("wheel");
  ASSERT_TRUE(rod && beam && wheel);
  const float beamAtRest = beam->eulerAngles().z, wheelAtRest = wheel->eulerAngles().z;
  auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.frame(1 / 60.f);
  };
  run(1.05f);
  EXPECT_NEAR(rod->localPosition().x, -2.66f, 0.02f);  // up
  EXPECT_NEAR(rod->localPosition().y, 0.06f, 0.02f);
  EXPECT_GT(std::abs(beam->eulerAngles().z - beamAtRest), 5);
  EXPECT_GT(std::abs(wheel->eulerAngles().z - wheelAtRest), 5);
  run(1);
  EXPECT_NEAR(rod->localPosition().x, -2.42f, 0.02f);  // and down again, as the layout says
  EXPECT_NEAR(rod->localPosition().y, -0.25f, 0.02f);
}

}  // namespace derrick
