#include "scenes/land/machine/s3.h"

#include <string>

#include "kit/idle_hint.h"
#include "kit/not_yet.h"
#include "platform/component_registry.h"
#include "scenes/land/collision_script.h"
#include "scenes/land/machine/machine_at_work.h"
#include "scenes/land/machine/s3_drag.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(s3);

namespace {

constexpr int kParts = 16, kBolts = 5;
// The wrench's rest place beside the machine, and where it goes when the work is done
// (local to its parent).
constexpr float kWrenchRestX = -3.03f, kWrenchGoneX = -6.27f, kWrenchY = -0.93f;
// The loose parts pop in one after another, this far apart.
constexpr float kFirstPop = 0.1f, kPopStep = 0.2f;

GameManager& gm() { return GameManager::Instance(); }
std::string part(int n) { return Actions::numbered("part", n); }
std::string outline(int n) { return part(n) + "a"; }

}  // namespace

const MethodTable& s3::methods() const {
  static const auto table = MethodTable::of<s3>({{"dragParts", &s3::dragParts},
                                                 {"shwPart", &s3::shwPart},
                                                 {"dragWrench", &s3::dragWrench},
                                                 {"wrenchPos", &s3::wrenchPos},
                                                 {"particles", &s3::particles},
                                                 {"shwnext", &s3::shwnext},
                                                 {"next", &s3::next}});
  return table;
}

void s3::start() {
  beginSceneStart();
  gm().partCount = 0;
  gm().colCount = 0;
  IdleHint::awaitNothing();  // the parts pop in
  for (int n = 1; n <= kParts; ++n) {
    TweenArgs pop = TweenArgs()
                        .x(0.6)
                        .y(0.6)
                        .delay(kFirstPop + kPopStep * (n - 1))
                        .time(0.7)
                        .ease(Ease::easeOutElastic);
    if (n == kParts) pop.then("dragParts", object());
    scaleTo(part(n), pop);
    // Not in the rules, where a part touched before its turn keeps silent: it says "not
    // yet" and the hand shows the part whose turn it is.
    find(part(n)).add<NotYet>();
  }
}

void s3::update() { beginFrame(); }

void s3::dragParts() {
  const int n = ++gm().partCount;
  if (n <= kParts) {
    find(part(n)).add<s3_drag>();
    scaleTo(part(n),
            TweenArgs().x(0.7).y(0.7).time(0.5).ease(Ease::easeInOutSine).loop(Loop::pingPong));
    IdleHint::awaitDrag(part(n), outline(n));
    return;
  }
  moveTo("wrench", thenHere("dragWrench")
                       .x(kWrenchRestX)
                       .y(kWrenchY)
                       .local()
                       .time(1)
                       .ease(Ease::easeInOutElastic));
}

void s3::shwPart() {
  const int n = gm().partCount;
  IdleHint::awaitNothing();
  scaleTo(outline(n), thenHere("dragParts").x(1).y(1).time(0.5).ease(Ease::easeOutSine));
  // Not in the rules: a burst where the part went in, and the tray place it waited on goes
  // with it, so the tray empties as the machine grows.
  playParticlesAt("placed", find(outline(n)));
  if (GameObject* tile = tryFind(numbered("tile", n))) tile->setActive(false);
  if (n == 15) setColor("part15a (1)", {1, 1, 1, 1});
}

void s3::dragWrench() {
  const int n = ++gm().colCount;
  if (n <= kBolts) {
    find("wrench").add<s3_drag>();
    GameObject& bolt = find(numbered("col", n));
    BoxCollider& volume = colliderOf(bolt);
    volume.setEnabled(true);
    volume.isTrigger = true;
    bolt.add<CollisionScript>();
    scaleTo("wrench",
            TweenArgs().x(1.02).y(0.95).time(0.5).ease(Ease::easeInOutSine).loop(Loop::pingPong));
    showHint(numbered("pointer", n));
    IdleHint::awaitDrag("wrench", numbered("col", n));
    return;
  }
  log("end scene");
  moveTo(
      "wrench",
      thenHere("shwnext").x(kWrenchGoneX).y(kWrenchY).local().time(1).ease(Ease::easeInOutElastic));
}

void s3::wrenchPos() {
  IdleHint::awaitNothing();
  stopTweens("wrench");
  find("wrench").setLocalEulerAngles({0, 0, 0});
  moveTo("wrench", thenHere("particles")
                       .x(kWrenchRestX)
                       .y(kWrenchY)
                       .local()
                       .delay(0.5)
                       .time(1)
                       .ease(Ease::easeInOutElastic));
}

// The reward is at the bolt just tightened.
void s3::particles() {
  playParticlesAt("hit3", find(numbered("col", gm().colCount)));
  randomVoice();
  dragWrench();
}

void s3::shwnext() {
  popNext(0.7f);
  // Not in the rules: the machine just built comes to life, and is heard.
  find("parts").add<MachineAtWork>();
}

void s3::next() { loadScene(kLandTankerScene); }

}  // namespace derrick
