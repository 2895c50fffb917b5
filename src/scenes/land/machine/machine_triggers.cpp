/*
 * Tightens a bolt once the wrench enters the volume numbered by colCount. The wrench is taken from
 * the player, seated on the bolt and swung for two seconds. Then stopWrench passes control to
 * wrenchPos in the scene script, which sends the wrench back to rest.
 */
#include "scenes/land/machine/machine_triggers.h"

#include <string>

#include "platform/world.h"
#include "scenes/land/collision_script.h"
#include "scenes/land/machine/s3_drag.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_LAND_TRIGGERS(kMachineAssemblyScene, MachineTriggers);

void MachineTriggers::entered(CollisionScript& volume, GameObject& other) {
  const int n = GameManager::Instance().colCount;
  if (other.name() == "wrench" && volume.object().name() == numbered("col", n))
    wrenchArrived(volume, other);
}

void MachineTriggers::wrenchArrived(CollisionScript& volume, GameObject& wrench) {
  const ObjectId id = wrench.id();
  branch([&] {
    GameObject* w = world().resolve(id);
    if (!w) return;
    const int n = GameManager::Instance().colCount;
    // Without its drag component the wrench stays on the bolt; dragWrench adds a new one for the
    // next bolt.
    w->remove<s3_drag>();
    volume.object().remove<BoxCollider>();
    volume.object().remove<Rigidbody>();
    stopTweens(*w);
    randomHitSound();
    // Where the wrench sits on each bolt of the machine.
    static constexpr float kBolts[5][2] = {
        {1.85f, -0.96f}, {2.45f, -0.29f}, {2.04f, 1.38f}, {-0.06f, 1.46f}, {-2.33f, 0.94f}};
    // Bolts count from 1 and the table from 0: bolt 3 reads kBolts[2], so the wrench sits at
    // (2.04, 1.38).
    if (n >= 1 && n <= 5) w->setLocalPosition({kBolts[n - 1][0], kBolts[n - 1][1], 0});
    // The tightening motion: turned back, then swinging between that angle and upright.
    w->rotate({0, 0, -30});
    rotateTo(*w, TweenArgs().z(0).time(0.2).ease(Ease::linear).loop(Loop::pingPong));
    playSound("wrenchsound");
    setColor(numbered("pointer", n), {1, 1, 1, 0});
    volume.callLater("stopWrench", 2);
  });
}

void MachineTriggers::stopWrench(CollisionScript&) {
  sendMessage(&find("s3"), "wrenchPos");
  stopSound("wrenchsound");
}

}  // namespace derrick
