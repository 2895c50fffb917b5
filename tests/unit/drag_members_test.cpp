// The drag members through the finger: the follow and its depth, putting back, listeners,
// the members' own lifts and markers, and the snap successes that reach a scene script.
#include <gtest/gtest.h>

#include "kit/button_effect.h"
#include "kit/drag.h"
#include "kit_fixture.h"
#include "scenes/land/crane/s2_drag.h"
#include "scenes/land/drilling/s1_drag.h"
#include "scenes/land/machine/s3_drag.h"
#include "scenes/sea/drilling/s12_drag.h"
#include "scenes/sea/rig/s13.h"
#include "scenes/sea/rig/s13_drag.h"
#include "shell/game_manager.h"

namespace derrick::kittest {

namespace {
// A draggable sprite with its collider and drag member.
std::string draggable(const char* name, const char* member, Vec3 at, int order = 3,
                      const char* extra = "") {
  // snprintf cuts the text at 511 characters, which would leave broken JSON, so `extra` has to
  // stay short. It is pasted straight after the position and must therefore begin with its own
  // comma.
  char buf[512];
  std::snprintf(
      buf, sizeof buf,
      R"({"name":"%s","position":[%g,%g]%s,"components":[{"type":"Sprite","image":"box","order":%d},
                   {"type":"BoxCollider"},{"type":"%s"}]})",
      name, at.x, at.y, extra, order, member);
  return buf;
}
// Starts at alpha 0, so a test can read a shown hint as alpha 1 and a hidden one as alpha 0.
std::string marker(const char* name) {
  return std::string(R"({"name":")") + name +
         R"(","position":[0,-3],"components":[{"type":"Sprite","image":"outline","color":[1,1,1,0]}]})";
}
// The objects are joined by commas but have no outer brackets, so that a test can splice them into
// its own array.
const char* kBanks =
    R"({"name":"downsound","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"random1","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"random2","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"random3","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"random4","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"random5","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"random6","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"random7","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"random8","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"voice1","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"voice2","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"voice3","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"voice4","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"voice5","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"voice6","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"voice7","components":[{"type":"SoundSource","clip":"tick"}]},
       {"name":"voice8","components":[{"type":"SoundSource","clip":"tick"}]})";
}  // namespace

// Builds a small layout per test, then drives it with down, moveTo and up and reads back
// positions, sorting orders and alphas. Position shows whether a part followed or went back, the
// order shows whether it was lifted, and alpha shows whether its marker is lit.
class DragTest : public KitScene {
 protected:
  // GameManager is a singleton that outlives a test, so it is reset here to keep counts and phases
  // from leaking into the next one. The s13 statics are not reset by this, so tests that depend on
  // them set them first.
  DragTest() { GameManager::Instance() = GameManager{}; }
  int sorting(const char* name) { return obj(name).get<Sprite>()->sortingOrder; }
  float alpha(const char* name) { return obj(name).get<Sprite>()->color.a; }
};

TEST_F(DragTest, PlainDragKeepsTheOffsetAndDepthZeroAndStaysWhereLetGo) {
  build("[" + draggable("crate", "Drag", {1, 1, 0}, 3, R"(,"scale":2)") + "]");
  auto& drag = *obj("crate").get<Drag>();
  std::vector<std::string> heard;
  drag.ActionDownEvent.push_back([&] { heard.push_back("down"); });
  drag.ActionMoveEvent.push_back([&] { heard.push_back("move"); });
  drag.ActionUpEvent.push_back([&] { heard.push_back("up"); });
  // The depth starts off zero, so the z check below proves that the drag itself sets it.
  obj("crate").setPosition({1, 1, 0.5f});
  down({1.5f, 0.5f, 0});  // off centre: the crate keeps that offset under the finger
  // The press at (1.5, 0.5) on a crate at (1, 1) leaves an offset of (-0.5, 0.5), so a finger at
  // (3.5, -0.5) puts the crate at (3, 0).
  moveTo({3.5f, -0.5f, 0});
  up();
  Vec3 p = obj("crate").position();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  EXPECT_EQ(p.z, 0);
  // Only the order is fixed, not the number of moves: down comes first, a move follows it, and up
  // comes last.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), "down");
  EXPECT_EQ(heard[1], "move");
  EXPECT_EQ(heard.back(), "up");
}

TEST_F(DragTest, OffshorePipesAreHeldAtDepthMinusOneAndTheIronPipesChildGoesBack) {
  GameManager::Instance().pipeCount = 2;
  build(
      "[" + std::string(kBanks) + "," + marker("pointer1") + "," +
      R"({"name":"ironpipe","position":[-2,0],"components":[{"type":"Sprite","image":"box","order":5},
            {"type":"BoxCollider"},{"type":"s12_drag"}],
            "children":[{"name":"ironchild","components":[{"type":"Sprite","image":"box","order":1}]}]},
           {"name":"pipe2","position":[2,0],"components":[{"type":"Sprite","image":"box","order":4},
            {"type":"BoxCollider"},{"type":"s12_drag"}],
            "children":[{"name":"pipechild","components":[{"type":"Sprite","image":"box","order":1}]}]}])");
  down({-2, 0, 0});
  moveTo({-1, 1, 0});
  EXPECT_EQ(obj("ironpipe").position().z, -1);
  EXPECT_EQ(sorting("ironpipe"), 60);
  // The iron pipe's child is lifted one above its pipe, whereas the child of pipe2 below goes one
  // under the held order, to 59.
  EXPECT_EQ(sorting("ironchild"), 61);
  EXPECT_EQ(alpha("pointer1"), 1);
  up();
  EXPECT_EQ(sorting("ironpipe"), 5);
  EXPECT_EQ(sorting("ironchild"), 5);  // the pipe's own order, not the child's
  EXPECT_EQ(alpha("pointer1"), 0);
  EXPECT_NEAR(obj("ironpipe").position().x, -2, 1e-5);

  down({2, 0, 0});
  moveTo({1, 1, 0});
  EXPECT_EQ(obj("pipe2").position().z, -1);
  EXPECT_EQ(sorting("pipechild"), 59);
  up();
  EXPECT_EQ(sorting("pipe2"), 4);
  // Letting go restores pipe2 itself but not its child, which keeps 59 and so ends above its
  // pipe's 4.
  EXPECT_EQ(sorting("pipechild"), 59);
}

TEST_F(DragTest, LetGoItGoesBackToWhereItStartedEvenAfterATweenMovedIt) {
  build(
      "[" + std::string(kBanks) + "," + draggable("part0", "s3_drag", {3, 0}) +
      R"(,{"name":"part0a","components":[{"type":"Sprite","image":"outline","color":[1,1,1,0]}]}])");
  // The tween takes 0.2 s and the run lasts 0.5 s, so the part rests at (3, 2) before it is
  // pressed there.
  Script::moveTo(obj("part0"), TweenArgs().x(3).y(2).time(0.2).ease(Ease::linear));
  run(0.5f);
  ASSERT_NEAR(obj("part0").position().y, 2, 1e-4);
  down({3, 2, 0});
  moveTo({5, -2, 0});
  up();
  // Home is the layout position (3, 0), not (3, 2) where the finger picked the part up.
  EXPECT_NEAR(obj("part0").position().x, 3, 1e-5);
  EXPECT_NEAR(obj("part0").position().y, 0, 1e-5);
}

TEST_F(DragTest, AddedAtRunTimeItRemembersWhereTheAddingOperationLeftTheObject) {
  build(
      "[" + std::string(kBanks) + "," + marker("pointer1") +
      R"(,{"name":"pipe0","position":[-4,0],"components":[{"type":"Sprite","image":"box","order":4},
             {"type":"BoxCollider"}],"children":[{"name":"c","components":[{"type":"Sprite","image":"box"}]}]}])");
  GameObject& pipe = obj("pipe0");
  pipe.setPosition({2, 1, 0});
  // The member is added after the pipe has moved but before its order changes. It must still pick
  // up both: order 9 rather than the layout's 4, and home at (2, 1) rather than (-4, 0). Reading
  // the order at the moment of adding would give 4.
  auto& drag = Script::addComponent<s2_drag>(pipe);
  Script::setSortingOrder(pipe, 9);
  step();
  EXPECT_EQ(drag.sort_ord, 9);
  down({2, 1, 0});
  EXPECT_EQ(sorting("c"), 59);
  moveTo({0, 0, 0});
  up();
  EXPECT_NEAR(pipe.position().x, 2, 1e-5);
  EXPECT_NEAR(pipe.position().y, 1, 1e-5);
  EXPECT_EQ(sorting("pipe0"), 9);
  // taken off again, the pipe no longer follows the finger
  Script::removeComponent<s2_drag>(pipe);
  step();
  down({2, 1, 0});
  moveTo({0, 0, 0});
  up();
  EXPECT_NEAR(pipe.position().x, 2, 1e-5);
}

TEST_F(DragTest, AStalePartStillFollowsButIsNeitherLiftedNorPutBack) {
  // With the count already at 1, part0 no longer has its turn, which is what makes it stale here.
  GameManager::Instance().partCount = 1;
  build(
      "[" + std::string(kBanks) + "," + draggable("part0", "s3_drag", {3, 0}) +
      R"(,{"name":"part0a","components":[{"type":"Sprite","image":"outline","color":[1,1,1,0]}]}])");
  down({3, 0, 0});
  EXPECT_EQ(sorting("part0"), 3);
  EXPECT_EQ(alpha("part0a"), 0);
  moveTo({4, 2, 0});
  up();
  // The part ends at its start plus the finger's travel, (3, 0) + (1, 2), and letting go leaves it
  // there.
  EXPECT_NEAR(obj("part0").position().x, 4, 1e-4);
  EXPECT_NEAR(obj("part0").position().y, 2, 1e-4);
}

TEST_F(DragTest, AFittedMachinePartBecomesItsOutlineAndTellsTheScene) {
  build(
      "[" + std::string(kBanks) + "," + draggable("part0", "s3_drag", {3, 0}) +
      R"(,{"name":"part0a","position":[0,0],"rotation":3,"components":[{"type":"Sprite","image":"outline","color":[1,1,1,0]},
             {"type":"ButtonEffect"}]},
           {"name":"parts"},{"name":"s3","components":[{"type":"Probe"}]}])");
  down({3, 0, 0});
  // The fit happens during the move, before the finger lifts: (0.5, 0.5) is about 0.71 from the
  // outline at (0, 0). The step then runs before the removed components are looked up.
  moveTo({0.5f, 0.5f, 0});
  step();
  EXPECT_EQ(obj("part0").get<s3_drag>(), nullptr);
  EXPECT_EQ(obj("part0").get<BoxCollider>(), nullptr);
  EXPECT_EQ(obj("part0a").get<ButtonEffect>(), nullptr);
  // The outline starts with a ButtonEffect and a rotation of 3. Both the effect's tweens and the
  // tilt must be gone, or the fitted part would go on moving or sit askew.
  EXPECT_EQ(engine.tweens().countOn(obj("part0a")), 0u);
  EXPECT_EQ(obj("part0a").localEulerAngles().z, 0);
  EXPECT_EQ(obj("part0a").parent(), &obj("parts"));
  EXPECT_EQ(alpha("part0"), 0);
  EXPECT_EQ(alpha("part0a"), 1);
  EXPECT_EQ(obj("s3").get<Probe>()->heard, std::vector<std::string>{"shwPart"});
  up();
  // The drag member is already gone when the finger lifts, so nothing carries the hidden part back
  // to x = 3.
  EXPECT_NEAR(obj("part0").position().x, 0.5f, 1e-4);
}

TEST_F(DragTest, TheHammerTakesItsOrderFromTheDriller) {
  build(
      "[" + std::string(kBanks) + "," + marker("pointer_0") + "," +
      R"({"name":"driller","components":[{"type":"Sprite","image":"box","order":7}]},
           {"name":"hammer","components":[{"type":"Sprite","image":"box","order":4}]},)" +
      R"({"name":"hammerPick","position":[3,0],"components":[{"type":"Sprite","image":"box","order":2},
            {"type":"BoxCollider"},{"type":"s1_drag"},{"type":"ScaleBtnEffect"}]}])");
  // The three sprites have different orders, so 7 can come only from the driller, not from the
  // hammer's 4 or the pick's own 2.
  EXPECT_EQ(obj("hammerPick").get<s1_drag>()->sort_ord, 7);
}

TEST_F(DragTest, TheRigWrenchShowsTheBoltOfItsPhaseAndHidesTheSameOne) {
  // The two counters differ so that the lit marker tells which one was used: screwCheck gives
  // pointer2 while wrenchCheck is true, and screwTight gives pointer3 while it is false.
  s13::screwCheck = 2;
  s13::screwTight = 3;
  build("[" + std::string(kBanks) + "," + marker("pointer2") + "," + marker("pointer3") + "," +
        draggable("wrench", "s13_drag", {3, 0}) + "]");
  struct Case {
    bool loosening;
    const char* shown;
  };
  for (const Case& c : {Case{true, "pointer2"}, Case{false, "pointer3"}}) {
    GameManager::Instance().wrenchCheck = c.loosening;
    down({3, 0, 0});
    EXPECT_EQ(alpha(c.shown), 1);
    EXPECT_EQ(sorting("wrench"), 60);
    // Working out the marker afresh on release would now pick the other bolt and leave the first
    // one lit, so the member has to hide the one it showed at the press.
    GameManager::Instance().wrenchCheck = !c.loosening;  // the phase turns while it is held
    up();
    EXPECT_EQ(alpha(c.shown), 0);
    EXPECT_EQ(sorting("wrench"), 3);
    run(0.4f);
  }
}

TEST_F(DragTest, AFittedRigPartCountsAndCallsForTheNextOne) {
  s13::newParts = 1;
  build(
      "[" + std::string(kBanks) + "," + marker("pointer") + "," +
      draggable("part11", "s13_drag", {3, 0}, 3, R"(,"tag":"parts")") +
      R"(,{"name":"part11a","position":[0,0],"scale":0.5,"components":[{"type":"Sprite","image":"outline","color":[1,1,1,0]}]},
           {"name":"hit2","components":[{"type":"ParticleEffect"}]},
           {"name":"parts"},{"name":"s13","components":[{"type":"Probe"}]}])");
  // The hint is lit beforehand, so its alpha of 0 further down shows that the fit put it out.
  Script::showHint("pointer");
  down({3, 0, 0});
  EXPECT_EQ(alpha("part11a"), 0.5f);
  moveTo({1.05f, 0, 0});
  EXPECT_EQ(obj("s13").get<Probe>()->heard.size(), 0u);  // 1.05 off: not yet
  // The part is held by its centre, so its distance from the outline at (0, 0) is the finger's x.
  // The snap limit thus lies between 0.95 and 1.05, and the message and the new count arrive while
  // the finger is still down.
  moveTo({0.95f, 0, 0});
  EXPECT_EQ(obj("s13").get<Probe>()->heard, std::vector<std::string>{"nextPartIn"});
  EXPECT_EQ(s13::newParts, 2);
  EXPECT_EQ(alpha("pointer"), 0);
  EXPECT_EQ(alpha("part11"), 0);
  EXPECT_EQ(alpha("part11a"), 1);
  EXPECT_EQ(obj("part11a").parent(), &obj("parts"));
  EXPECT_TRUE(obj("hit2").get<ParticleEffect>()->isPlaying());
  up();
  run(0.8f);
  // The outline was built at scale 0.5 and must have grown to full size within the 0.8 s.
  EXPECT_FLOAT_EQ(obj("part11a").localScale().x, 1);
  // Neither the release nor the time after it may count the same part twice.
  EXPECT_EQ(s13::newParts, 2);
}

TEST_F(DragTest, AddedUnderAFingerAlreadyDownItWaitsForTheNextPress) {
  // The rig's wrench comes back to its peg while the child still holds the finger on it.
  GameManager::Instance().wrenchCheck = true;
  s13::screwCheck = 1;
  build(
      "[" + std::string(kBanks) + "," + marker("pointer1") +
      R"(,{"name":"wrench","position":[3,0],"components":[{"type":"Sprite","image":"box","order":3},
               {"type":"BoxCollider"}]}])");
  down({3.2f, 0, 0});
  // The press came before the member existed, so the moves and the release that follow belong to
  // no drag: the wrench stays at (3, 0), its order stays 3 and its marker stays dark.
  Script::addComponent<s13_drag>(obj("wrench"));
  step();
  moveTo({0, 2, 0});
  EXPECT_NEAR(obj("wrench").position().x, 3, 1e-5);
  EXPECT_NEAR(obj("wrench").position().y, 0, 1e-5);
  EXPECT_EQ(alpha("pointer1"), 0);
  up();
  EXPECT_EQ(sorting("wrench"), 3);
  EXPECT_NEAR(obj("wrench").position().x, 3, 1e-5);

  down({3.2f, 0, 0});  // a new touch is a press like any other
  EXPECT_EQ(alpha("pointer1"), 1);
  // This press is 0.2 right of the centre, so a finger at x = 1.2 holds the wrench at x = 1.
  moveTo({1.2f, 1, 0});
  EXPECT_NEAR(obj("wrench").position().x, 1, 1e-4);
  EXPECT_NEAR(obj("wrench").position().y, 1, 1e-4);
  up();
  EXPECT_NEAR(obj("wrench").position().x, 3, 1e-5);
}

}  // namespace derrick::kittest
