// The land trigger handler's branches that hang on the task counters and the digging
// flags: the wrench seat of each bolt, the depth of each pipe, the digger's phases and the
// control panel scene's second hole, and the drilling scene's drill, nail and hammer seats. Each
// case builds a small site, moves the part into its target and steps the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/debug_log.h"
#include "platform/game_object.h"
#include "platform/layout.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/tweens.h"
#include "platform/world.h"
#include "scenes/land/collision_script.h"
#include "scenes/land/crane/s2.h"
#include "scenes/land/drilling/s1.h"
#include "scenes/land/drilling/s1_drag.h"
#include "scenes/land/machine/s3_drag.h"
#include "scenes/land/panel/s5.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {
namespace {

using testing::EngineTest;

// The trigger handler reads its task counters and flags from process-wide state, so a case sets
// the scene and those values first, then builds the site, brings the part in, and checks what the
// contact changed. Whatever a case sets must be among the values saved here, or it leaks into
// later tests.
class LandVolumes : public EngineTest {
 protected:
  // These initialisers run when the fixture is constructed, before SetUp and before the test body,
  // so they hold the values from before the test. gtest makes a new fixture for each test.
  GameManager saved = GameManager::Instance();
  const bool craneFlag = s2::holeCheck, rigFlag = s5::holeCheck;
  const bool craneDigging = s2::digging, panelDigging = s5::digging;
  const int cranePhase = s2::cementTanker;
  const float hole = s1::positionSet, nail = s1::nailPosX, hammer = s1::hammerPosX;

  // Lines heard since SetUp or the last clearSite, oldest first; count() searches them.
  std::vector<std::string> logged;

  void SetUp() override {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    engine.log().echo = false;
    // The listener collects lines while the echo is off, which keeps the test output quiet. It
    // captures this, so it must not be called after the fixture is gone.
    engine.log().listen([this](const std::string& l) { logged.push_back(l); });
  }
  // Counts lines equal to the whole text, not lines that contain it: each comparison adds 0 or 1.
  int count(const std::string& line) const {
    int n = 0;
    for (const auto& l : logged) n += l == line;
    return n;
  }
  // Clears the site between the cases of a table.
  void clearSite() {
    // Cases of a table reuse names such as "Main Camera" and "crusher", so the old objects must go
    // before the next build or a lookup by name could meet two. Tweens and physics are emptied
    // along with them, so no unfinished movement or contact carries over into the next case.
    engine.world().destroyNow(engine.world().sceneRoots());
    engine.tweens().clear();
    engine.physics().clear();
    logged.clear();
  }
  // Puts back every shared value the tests of this fixture write, also when an expectation has
  // failed.
  void TearDown() override {
    GameManager::Instance() = saved;
    s2::holeCheck = craneFlag;
    s5::holeCheck = rigFlag;
    s2::digging = craneDigging;
    s5::digging = panelDigging;
    s2::cementTanker = cranePhase;
    s1::positionSet = hole;
    s1::nailPosX = nail;
    s1::hammerPosX = hammer;
  }
  // Takes the site's objects as comma-separated JSON without the enclosing brackets. The camera
  // and the sound banks are put in front of them, so the argument must hold at least one object.
  // The camera's height of 3.18 is the rest height that the camera checks below compare with.
  void build(const std::string& objects) {
    engine.layouts().buildText(R"({"objects": [
      {"name": "Main Camera", "position": [0, 3.18, -10], "components": [{"type": "Camera"}]},
      {"prefab": "sound-banks", "name": "sounds"},)" +
                                   objects + "]}",
                               "site.json", engine.world());
    frames(1);
  }
  // The name must be in the site: EXPECT_NE reports a missing one but does not end the test, and
  // the reference is taken right after it.
  GameObject& at(const char* name) {
    GameObject* o = engine.world().findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // Puts the part onto its target and lets the physics see it.
  void bring(const char* part, const char* target) {
    // Children move along, which matters for the crusher and the drill: their colliders sit on a
    // child, not on the part that is moved.
    at(part).setPosition(at(target).position());
    // The handler may already have moved the part by the time this returns, so position checks
    // after bring() see the seat, not the target's place.
    frames(3);
  }
};

// An object's tail without its closing brace, so each use supplies the name and position before it
// and the brace after it. Where only literals stand to its left it is wrapped in std::string,
// since two character pointers cannot be added.
constexpr const char* kTarget =
    R"("components": [{"type": "BoxCollider", "size": [0.6, 0.6], "trigger": true},
                                                  {"type": "Rigidbody"}, {"type": "CollisionScript"}])";

TEST_F(LandVolumes, TheWrenchSitsOnTheBoltOfTheCountAndSwings) {
  struct Case {
    int bolt;
    float x, y;
  };
  // Bolt 0 has no seat: the wrench stays where it met the bolt.
  const Case cases[] = {{1, 1.85f, -0.96f}, {2, 2.45f, -0.29f}, {3, 2.04f, 1.38f},
                        {4, -0.06f, 1.46f}, {5, -2.33f, 0.94f}, {0, 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bolt);
    clearSite();
    // One script type serves all the land scenes, so the scene and the count have to be in place
    // before the contact. The count also picks the names: 3 goes with "col3" and "pointer3".
    engine.standForScene(kMachineAssemblyScene);
    GameManager::Instance().colCount = c.bolt;
    const std::string bolt = "col" + std::to_string(c.bolt);
    build(R"({"name": ")" + bolt + R"(", "position": [4, 4], )" + kTarget + R"(},
      {"name": "s3", "components": [{"type": "SceneStandIn"}]},
      {"name": "pointer)" +
          std::to_string(c.bolt) + R"(", "components": [{"type": "Sprite", "image": "ui/hand"}]},
      {"name": "wrenchsound", "components": [{"type": "SoundSource", "clip": "wrenchsound", "loop": true}]},
      {"name": "wrench", "position": [-3, -3],
       "components": [{"type": "Sprite", "image": "ui/next"}, {"type": "BoxCollider", "size": [0.5, 0.5]},
                      {"type": "s3_drag"}]})");
    bring("wrench", bolt.c_str());
    GameObject& wrench = at("wrench");
    EXPECT_NEAR(wrench.localPosition().x, c.x, 1e-4);
    EXPECT_NEAR(wrench.localPosition().y, c.y, 1e-4);
    // With the drag gone the finger no longer moves the wrench, and with the bolt's collider and
    // body gone the same bolt cannot trigger again.
    EXPECT_EQ(wrench.get<s3_drag>(), nullptr);
    EXPECT_EQ(at(bolt.c_str()).get<BoxCollider>(), nullptr);
    EXPECT_EQ(at(bolt.c_str()).get<Rigidbody>(), nullptr);
    EXPECT_EQ(at(("pointer" + std::to_string(c.bolt)).c_str()).get<Sprite>()->color.a, 0);
    EXPECT_TRUE(at("wrenchsound").get<SoundSource>()->isPlaying());
    // Turned back by 30 degrees, swinging between there and upright.
    run(0.2);
    const float z = wrench.eulerAngles().z;
    // Angles read from 0 to 360, so a turn of -30 comes out as 330 and -10 as 350. The range wraps
    // past zero, hence the "or"; one degree is left at either end.
    EXPECT_TRUE(z > 329 || z < 1) << z;
    run(2);
    EXPECT_FALSE(at("wrenchsound").get<SoundSource>()->isPlaying());
  }
}

TEST_F(LandVolumes, TheFirstPipeGoesDeepTheSecondStopsAboveIt) {
  for (auto [pipe, depth] : {std::pair{1, -6.38f}, std::pair{2, -2.4f}}) {
    SCOPED_TRACE(pipe);
    clearSite();
    engine.standForScene(kLandCraneScene);
    GameManager::Instance().pipeCount = pipe;
    const std::string name = "pipe" + std::to_string(pipe);
    // The parent stands at x 1 so that local and world positions differ: a local x of -0.04 is
    // 0.96 in the world. The pipe starts tilted by 30 degrees so that its straightening can be
    // seen.
    build(R"({"name": "pipeCol", "position": [0, 1], )" + std::string(kTarget) + R"(},
      {"name": "pipes", "position": [1, 0]},
      {"name": "pointer1", "components": [{"type": "Sprite", "image": "ui/hand"}]},
      {"name": "hit1", "components": [{"type": "ParticleEffect"}]},
      {"name": ")" +
          name + R"(", "position": [-3, 3], "rotation": 30,
       "components": [{"type": "Sprite", "image": "ui/next"}, {"type": "BoxCollider", "size": [0.5, 2]}]})");
    bring(name.c_str(), "pipeCol");
    GameObject& p = at(name.c_str());
    EXPECT_EQ(p.parent(), &at("pipes"));
    EXPECT_NEAR(p.localPosition().x, -0.04f, 1e-4);
    EXPECT_NEAR(p.localPosition().y, 1.28f, 1e-4);
    // The waits follow the steps in turn, each with a tenth of a second to spare: one second to
    // straighten, four to sink, four for the camera's return. From the seat at 1.28 the first pipe
    // sinks 7.66 units, the second 3.68.
    run(1.1);
    EXPECT_NEAR(p.localEulerAngles().z, 0, 0.01);
    EXPECT_TRUE(at("hit1").get<ParticleEffect>()->isPlaying());
    run(4.1);
    EXPECT_NEAR(p.localPosition().y, depth, 1e-4);
    // The camera went down with the pipe and comes back up after it.
    run(4.1);
    EXPECT_NEAR(at("Main Camera").localPosition().y, 3.18f, 1e-4);
  }
}

TEST_F(LandVolumes, TheDiggerGrowsTheHoleOfItsPhaseOncePerPress) {
  struct Case {
    int phase;
    const char* grows;  // nullptr: no hole step in this phase
    bool dust;
  };
  const Case cases[] = {{1, "bighole", true}, {2, nullptr, false}, {3, "cementhole", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    clearSite();
    engine.standForScene(kLandCraneScene);
    // The phase picks the hole, holeCheck stands for a press not yet used, and digging says that
    // the button is held.
    s2::cementTanker = c.phase;
    s2::holeCheck = true;
    s2::digging = true;
    build(R"({"name": "col", "position": [0, 0], )" + std::string(kTarget) + R"(},
      {"name": "bighole", "scale": [1, 0.1]}, {"name": "cementhole", "scale": [1, 0.1]},
      {"name": "drills2", "components": [{"type": "ParticleEffect", "loop": true}]},
      {"name": "crusher", "position": [5, 5],
       "components": [{"type": "Animator", "enabled": false, "clips": {"dig": {"frames": ["ui/hand"]}}}],
       "children": [{"name": "crusheCol", "components": [{"type": "BoxCollider", "size": [0.3, 0.3]}]}]})");
    bring("crusher", "col");
    EXPECT_EQ(at("crusher").get<Animator>()->enabled(), c.grows != nullptr);
    EXPECT_EQ(at("drills2").get<ParticleEffect>()->isPlaying(), c.dust);
    // A phase with a hole uses the press up, so one press starts one growth; phase 2 leaves the
    // flag set.
    EXPECT_EQ(s2::holeCheck, c.grows == nullptr);
    EXPECT_GE(count("a"), 2);  // every physics step, in every phase
    run(4.1);
    // The null test comes first because a std::string must not be compared with a null pointer. In
    // phase 1 bighole goes from 0.1 to 1 while cementhole stays at 0.1; in phase 2 both stay.
    for (const char* hole : {"bighole", "cementhole"})
      EXPECT_NEAR(at(hole).localScale().y, c.grows && std::string(hole) == c.grows ? 1 : 0.1f, 1e-4)
          << hole;
    EXPECT_NEAR(at("Main Camera").localPosition().y, c.grows ? -1.25f : 3.18f, 1e-4);
  }
}

// Let go, the head stands still in the ground with its rod; held again, it turns again.
TEST_F(LandVolumes, TheHeadTurnsInTheGroundOnlyWhileItsButtonIsHeld) {
  // The flag is held by pointer so that one loop can press the button of either scene.
  struct Case {
    int scene;
    const char* volume;
    bool* digging;
  };
  s2::cementTanker = 1;
  const Case cases[] = {{kLandCraneScene, "col", &s2::digging},
                        {kLandControlPanelScene, "col1", &s5::digging},
                        {kLandControlPanelScene, "col2", &s5::digging}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    clearSite();
    engine.standForScene(c.scene);
    // With no press waiting, no hole step is due, so the site needs neither holes nor dust and
    // only the turning is tested.
    s2::holeCheck = s5::holeCheck = false;
    *c.digging = false;
    build(R"({"name": ")" + std::string(c.volume) + R"(", "position": [0, 0], )" + kTarget + R"(},
      {"name": "crusher", "position": [5, 5],
       "components": [{"type": "Animator", "enabled": false, "clips": {"dig": {"frames": ["ui/hand"]}}}],
       "children": [{"name": "crusheCol", "components": [{"type": "BoxCollider", "size": [0.3, 0.3]}]}]})");
    bring("crusher", c.volume);
    Animator& turning = *at("crusher").get<Animator>();
    EXPECT_FALSE(turning.enabled());
    *c.digging = true;
    // The head has not moved since bring(), so the handler must act while the contact lasts, not
    // only on entry.
    frames(2);
    EXPECT_TRUE(turning.enabled());
  }
}

TEST_F(LandVolumes, ThePanelScenesSecondHoleTakesFiveSecondsAndTheCameraGoesDeeper) {
  engine.standForScene(kLandControlPanelScene);
  s5::holeCheck = true;
  build(R"({"name": "col2", "position": [0, 0], )" + std::string(kTarget) + R"(},
    {"name": "hole2", "scale": [1, 0]},
    {"name": "drills2", "components": [{"type": "ParticleEffect", "loop": true}]},
    {"name": "drilling1", "components": [{"type": "SoundSource", "clip": "drilling1", "loop": true}]},
    {"name": "crusher", "position": [5, 5],
     "components": [{"type": "Animator", "enabled": false, "clips": {"dig": {"frames": ["ui/hand"]}}}],
     "children": [{"name": "crusheCol", "components": [{"type": "BoxCollider", "size": [0.3, 0.3]}]}]})");
  bring("crusher", "col2");
  EXPECT_FALSE(s5::holeCheck);
  EXPECT_TRUE(at("drilling1").get<SoundSource>()->isPlaying());
  run(4);
  EXPECT_NEAR(at("Main Camera").localPosition().y, -3.2f, 1e-4);
  // Growth from 0 to 1 over five seconds gives 0.8 after four. The tolerance of 0.02 is worth a
  // tenth of a second, which covers the few frames spent in bring().
  EXPECT_NEAR(at("hole2").localScale().y, 0.8f, 0.02f);
  run(1.1);
  EXPECT_NEAR(at("hole2").localScale().y, 1, 1e-4);
}

TEST_F(LandVolumes, DrillNailAndHammerSnapToTheCurrentHole) {
  engine.standForScene(kLandDrillingScene);
  GameManager& gm = GameManager::Instance();
  // Both counters name hole 3, so col3 and nailcol3 are current and col2 is not.
  gm.holeCol = 3;
  gm.nailCount = 3;
  // The seats expected below lie to the right of these values: the drill's by 1.63 (-4.9 to
  // -3.27), the nail's by 1.6264 and the hammer's by 0.46.
  s1::positionSet = -4.9f;
  s1::nailPosX = -4.8982f;
  s1::hammerPosX = -4.84f;
  build(R"({"name": "col2", "position": [-6, 0], )" + std::string(kTarget) + R"(},
    {"name": "col3", "position": [0, 0], )" +
        kTarget + R"(},
    {"name": "nailcol3", "position": [3, 0], )" +
        kTarget + R"(},
    {"name": "s1", "components": [{"type": "SceneStandIn"}]},
    {"name": "pointer3", "components": [{"type": "Sprite", "image": "ui/hand"}]},
    {"name": "pointer_3", "components": [{"type": "Sprite", "image": "ui/hand"}]},
    {"name": "drills", "components": [{"type": "ParticleEffect", "loop": true}]},
    {"name": "nailfix", "components": [{"type": "SoundSource", "clip": "nailfix"}]},
    {"name": "hammersound", "components": [{"type": "SoundSource", "clip": "hammersound", "loop": true}]},
    {"name": "drill", "position": [-9, 5], "components": [{"type": "s1_drag"}],
     "children": [{"name": "driller", "components": [{"type": "Sprite", "image": "ui/next"}]},
                  {"name": "col", "components": [{"type": "BoxCollider", "size": [0.2, 0.2]}]}]},
    {"name": "nail3", "position": [5, 5],
     "components": [{"type": "Sprite", "image": "ui/next"}, {"type": "BoxCollider", "size": [0.3, 0.7]},
                    {"type": "s1_nail_drag"}]},
    {"name": "hammerPick", "position": [-5, 5],
     "components": [{"type": "BoxCollider", "size": [0.5, 0.5]}, {"type": "BoxCollider", "size": [0.5, 0.5], "center": [0, 0, 40]},
                    {"type": "s1_drag"}],
     "children": [{"name": "hammer", "components": [{"type": "Sprite", "image": "ui/next"}]}]})");
  // Not the current hole: nothing.
  bring("drill", "col2");
  EXPECT_NE(at("drill").get<s1_drag>(), nullptr);
  EXPECT_FALSE(at("drills").get<ParticleEffect>()->isPlaying());
  bring("drill", "col3");
  EXPECT_NEAR(at("drill").localPosition().x, -3.27f, 1e-4);
  EXPECT_NEAR(at("drill").localPosition().y, 1.56f, 1e-4);
  // The missing drag is what tells a seated drill from one still carried, as the next step shows.
  EXPECT_EQ(at("drill").get<s1_drag>(), nullptr);
  EXPECT_TRUE(at("drills").get<ParticleEffect>()->isPlaying());
  // Its tip back in the volume without the drag, as when the bit sinks: no second snap.
  bring("drill", "col3");
  // The y is still the volume's own 0, not the seat's 1.56.
  EXPECT_NEAR(at("drill").localPosition().y, 0, 1e-4);
  // The nail takes the same volume once the drill has gone.
  at("drill").setPosition({-20, 20, 0});
  // Lets the physics see the drill leave before the nail enters the same volume.
  frames(2);
  bring("nail3", "col3");
  EXPECT_NEAR(at("nail3").localPosition().x, -3.2718f, 1e-4);
  EXPECT_NEAR(at("nail3").localPosition().y, 1.5f, 1e-4);
  EXPECT_EQ(at("nail3").get<BoxCollider>(), nullptr);
  EXPECT_TRUE(at("nailfix").get<SoundSource>()->isPlaying());
  // The hammer spends one of its colliders on this nail and keeps the other.
  bring("hammerPick", "nailcol3");
  EXPECT_NEAR(at("hammerPick").localPosition().x, -4.38f, 1e-4);
  // The nail's volume loses its collider too, so this nail cannot be struck twice, while the
  // hammer's other collider is left for another one.
  EXPECT_EQ(at("hammerPick").getAll<BoxCollider>().size(), 1u);
  EXPECT_EQ(at("nailcol3").get<BoxCollider>(), nullptr);
  EXPECT_TRUE(at("hammersound").get<SoundSource>()->isPlaying());
  EXPECT_EQ(count("hammering*******"), 1);
}

}  // namespace
}  // namespace derrick
