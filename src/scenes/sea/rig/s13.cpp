/*
 * Runs the refit as a chain of named steps, where the end of a tween, a timer, a tap or a drop
 * calls the next one. A round's opening step raises its counter, offers the thing with that number
 * and, past the last number, starts the next round instead. The counters are shared: s13_col and
 * s13_drag read them to decide what is accepted, and s13_drag itself advances newParts. The wrench
 * serves two rounds, told apart by the game manager's wrenchCheck.
 */
#include "scenes/sea/rig/s13.h"

#include <string>

#include "kit/idle_hint.h"
#include "kit/loop_rotate.h"
#include "platform/component_registry.h"
#include "scenes/sea/rig/s13_drag.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(s13);

namespace {

// Where the wrench hangs on the tool board while it waits, and where it goes when a round
// of bolts is done (local).
constexpr float kWrenchRestX = 2.71f, kWrenchGoneX = 6.13f, kWrenchY = -0.33f;
// Where each clamp falls to, and where each worn part flies off to: out of view below.
constexpr float kClampDropX = -2.87f, kClampDropY = -4.33f;
constexpr float kWornDropX = -0.25f, kWornDropY = -5.83f;
// The tool board's shelf, where the new parts arrive, and its peg for the screws.
constexpr float kShelfX = 2.99f, kShelfY = -1.16f;
constexpr float kPegX = 3.45f, kPegY = -0.85f;
// Clamps and worn parts share one numbering: "part1" to "part3" are the clamps and "part4" to
// "part8" the worn parts, which is why nextBtn begins at 3.
constexpr int kBolts = 3, kFirstWorn = 4, kLastWorn = 8, kNewParts = 5;
// The wrench shakes for this long on a bolt.
constexpr double kShake = 2;

// The new parts carry their number twice: "part11" ... "part55".
std::string newPart(int n) { return Actions::numbered("part", n) + std::to_string(n); }
std::string hole(int k) { return Actions::numbered("col", k); }
GameManager& gm() { return GameManager::Instance(); }

// Makes a bolt place able to notice arrivals. It is called just when that place becomes the
// current one.
void armVolume(GameObject& o) {
  BoxCollider& volume = Script::colliderOf(o);
  volume.setEnabled(true);
  volume.isTrigger = true;
}

}  // namespace

const MethodTable& s13::methods() const {
  // Tweens and timers name their next step by string, so renaming a step means changing its entry
  // here and the callers' strings together.
  static const auto table = MethodTable::of<s13>({{"dragWrench", &s13::dragWrench},
                                                  {"wrenchRotate", &s13::wrenchRotate},
                                                  {"wrenchStops", &s13::wrenchStops},
                                                  {"wrenchPos", &s13::wrenchPos},
                                                  {"taskComp", &s13::taskComp},
                                                  {"firstPart", &s13::firstPart},
                                                  {"tapParts", &s13::tapParts},
                                                  {"dragNewParts", &s13::dragNewParts},
                                                  {"nextPartIn", &s13::nextPartIn},
                                                  {"screwFixed", &s13::screwFixed},
                                                  {"dragScrews", &s13::dragScrews},
                                                  {"dragWrenchAgain", &s13::dragWrenchAgain},
                                                  {"screwsFixing", &s13::screwsFixing},
                                                  {"wrenchStopsA", &s13::wrenchStopsA},
                                                  {"wrenchRePos", &s13::wrenchRePos},
                                                  {"shwnext", &s13::shwnext},
                                                  {"next", &s13::next}});
  return table;
}

void s13::start() {
  // The static counters still hold the last visit's values. Three begin at 0 because their step
  // adds one before using them; newParts begins at 1 because it is raised only after a part has
  // been fitted.
  screwCheck = 0;
  newParts = 1;
  screwCount = 0;
  screwTight = 0;
  beginSceneStart();
  IdleHint::awaitNothing();  // the wrench slides in
  // The worn parts stay dead to taps until firstPart enables them one at a time.
  for (int n = kFirstWorn; n <= kLastWorn; ++n) disableButton(numbered("part", n));
  moveTo(
      "wrench",
      thenHere("dragWrench").x(kWrenchRestX).y(kWrenchY).local().time(1).ease(Ease::easeOutBounce));
  // True means loosening: the wrench then goes by screwCheck and the clamps. It must be set before
  // the wrench can be picked up, which the one-second slide leaves time for.
  gm().wrenchCheck = true;
}

void s13::update() { beginFrame(); }

// --- The clamps -------------------------------------------------------------------------

void s13::dragWrench() {
  // Reached from the first slide and then from taskComp after a clamp has dropped. Calls 1 to 3
  // offer the wrench for that clamp; the fourth sends it away and opens the worn parts.
  const int k = ++screwCheck;
  if (k <= kBolts) {
    offerWrench();
    armVolume(find(numbered("part", k)));
    IdleHint::awaitDrag("wrench", numbered("part", k));
    return;
  }
  IdleHint::awaitNothing();
  moveTo("wrench", thenHere("firstPart")
                       .x(kWrenchGoneX)
                       .y(kWrenchY)
                       .local()
                       .time(1)
                       .ease(Ease::easeInOutElastic));
}

void s13::offerWrench() {
  GameObject& wrench = find("wrench");
  // The snap onto a bolt removed the drag, so it is added anew for the next one.
  wrench.add<s13_drag>();
  // The pulse was cut off at some size in between, so the scale is set back to 0.8 for the next
  // pulse to swing evenly between 0.8 and 0.75.
  wrench.setLocalScale({0.8f, 0.8f, 1});
  scaleTo(wrench,
          TweenArgs().x(0.75).y(0.75).time(0.7).ease(Ease::easeOutElastic).loop(Loop::pingPong));
}

void s13::wrenchRotate() {
  IdleHint::awaitNothing();
  shakeWrench("wrenchStops");
}

void s13::shakeWrench(const char* stops) {
  GameObject& wrench = find("wrench");
  // The wrench starts tilted by 20 degrees and swings to upright and back, 0.15 seconds a swing,
  // so about 13 swings fit into the shake. The loop has no end of its own; the step named in stops
  // has to end it.
  wrench.rotate({0, 0, -20});
  rotateTo(wrench, TweenArgs().z(0).time(0.15).ease(Ease::linear).loop(Loop::pingPong));
  callLater(stops, kShake);
}

void s13::wrenchStops() {
  stopSound("wrenchsound");
  wrenchBack("wrenchPos");
}

void s13::wrenchBack(const char* then) {
  // The endless shake is stopped first, then the wrench is straightened, then it moves. Stopping
  // the tweens after the move began would cancel the move, and the next step would not follow.
  stopTweens("wrench");
  find("wrench").setLocalEulerAngles({0, 0, 0});
  moveTo("wrench",
         thenHere(then).x(kWrenchRestX).y(kWrenchY).local().time(1).ease(Ease::easeOutBounce));
}

void s13::wrenchPos() {
  randomVoice();
  // screwCheck still names the clamp just loosened; it goes up only when taskComp calls
  // dragWrench.
  moveTo(numbered("part", screwCheck), thenHere("taskComp")
                                           .x(kClampDropX)
                                           .y(kClampDropY)
                                           .local()
                                           .time(0.7)
                                           .ease(Ease::easeOutBounce));
}

// The stars come out of the hole the bolt left.
void s13::taskComp() {
  playParticlesAt("hit3", find(hole(screwCheck)));
  playSound("hit3");
  randomVoice();
  dragWrench();
}

// --- The worn parts ---------------------------------------------------------------------

void s13::firstPart() {
  // The first call gives 4. The fall of a tapped part calls back here, so 5 to 8 follow, and 9
  // brings in the first new part.
  const int n = ++nextBtn;
  if (n <= kLastWorn) {
    enableButton(numbered("part", n));
    scaleTo(numbered("part", n),
            TweenArgs().x(1.05).y(1.05).time(0.7).ease(Ease::easeOutSine).loop(Loop::pingPong));
    IdleHint::awaitPress(numbered("part", n));
    return;
  }
  IdleHint::awaitNothing();
  log("parts removed");
  moveTo(
      newPart(1),
      thenHere("dragNewParts").x(kShelfX).y(kShelfY).local().time(0.7).ease(Ease::easeOutBounce));
}

void s13::tapParts(int num) {
  IdleHint::awaitNothing();
  const std::string part = numbered("part", num);
  playParticlesAt("hit2", find(part));
  playSound("hit2");
  disableButton(part);
  // The tap can catch the pulse at any size, so the part is returned to full size before it falls.
  find(part).setLocalScale({1, 1, 1});
  stopTweens(part);
  setSortingOrder(part, 15);
  moveTo(
      part,
      thenHere("firstPart").x(kWornDropX).y(kWornDropY).local().time(0.7).ease(Ease::easeOutBack));
}

// --- The new parts and the screws -------------------------------------------------------

void s13::dragNewParts() {
  // For newParts 2 the part is "part22" and its goal is the outline "part22a".
  const std::string part = newPart(newParts);
  find(part).add<s13_drag>();
  showHint("pointer");
  IdleHint::awaitDrag(part, part + "a");
}

// Serves two rounds, called after a new part is fitted and after a screw goes in. While newParts
// is at most 5 it brings in the next part. After the fifth fit newParts is 6, so this and later
// calls fall through to the screws: screwCount becomes 1, 2 and 3, and at 4 the wrench returns.
void s13::nextPartIn() {
  IdleHint::awaitNothing();
  if (newParts <= kNewParts) {
    moveTo(
        newPart(newParts),
        thenHere("dragNewParts").x(kShelfX).y(kShelfY).local().time(0.7).ease(Ease::easeOutBounce));
    return;
  }
  log("fixed");
  const int k = ++screwCount;
  if (k <= kBolts) {
    moveTo(numbered("part_", k),
           thenHere("dragScrews").x(kPegX).y(kPegY).local().time(0.7).ease(Ease::easeOutBounce));
    return;
  }
  log("screw fixed");
  // From here the wrench goes by screwTight and the holes instead of the clamps.
  gm().wrenchCheck = false;
  moveTo("wrench", thenHere("dragWrenchAgain")
                       .x(kWrenchRestX)
                       .y(kWrenchY)
                       .local()
                       .time(1)
                       .ease(Ease::easeOutBounce));
}

void s13::screwFixed() { nextPartIn(); }

void s13::dragScrews() {
  const std::string screw = numbered("part_", screwCount);
  find(screw).add<s13_drag>();
  // The hole's volume stays on after the screw is in, so the tightening round finds it ready and
  // dragWrenchAgain need not arm it.
  armVolume(find(hole(screwCount)));
  IdleHint::awaitDrag(screw, hole(screwCount));
}

// --- Tightening -------------------------------------------------------------------------

void s13::dragWrenchAgain() {
  // Counts like dragWrench, but for the holes: 1 to 3 offer the wrench, and 4 sends it away for
  // good and leads to "next".
  const int k = ++screwTight;
  if (k <= kBolts) {
    offerWrench();
    IdleHint::awaitDrag("wrench", hole(k));
    return;
  }
  IdleHint::awaitNothing();
  log("scene end");
  moveTo(
      "wrench",
      thenHere("shwnext").x(kWrenchGoneX).y(kWrenchY).local().time(1).ease(Ease::easeInOutElastic));
}

void s13::screwsFixing() {
  IdleHint::awaitNothing();
  shakeWrench("wrenchStopsA");
}

void s13::wrenchStopsA() {
  stopSound("wrenchsound");
  wrenchBack("wrenchRePos");
}

// The wrench is back; it waits a second on its peg (the same place, so the move is a pause)
// while the stars come out of the screw it tightened.
void s13::wrenchRePos() {
  // screwTight still names the screw just tightened, since dragWrenchAgain raises it only after
  // the pause.
  playParticlesAt("hit3", find(hole(screwTight)));
  playSound("hit3");
  moveTo("wrench", thenHere("dragWrenchAgain")
                       .x(kWrenchRestX)
                       .y(kWrenchY)
                       .local()
                       .time(1)
                       .ease(Ease::easeInOutElastic));
}

void s13::shwnext() {
  popNext(0.8f);
  machineRuns();
}

// Not in the rules: the mended machine comes to life, its new gear turning and its new lamp
// lit, so the end of the work shows.
void s13::machineRuns() {
  // It is the outline object "part11a" that turns, not the carried "part11".
  find(newPart(1) + "a").add<LoopRotate>();
  setColor("lampGlow", {1, 1, 1, 1});
}

void s13::next() { loadScene(kOffshoreLoadingScene); }

}  // namespace derrick
