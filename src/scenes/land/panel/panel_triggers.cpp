/*
 * Digs while the head stands in a hole's volume and a dig button is held. Contact repeats every
 * physics step, so the static flags of s5 decide what each step may do.
 */
#include "scenes/land/panel/panel_triggers.h"

#include "scenes/land/collision_script.h"
#include "scenes/land/panel/s5.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_LAND_TRIGGERS(kLandControlPanelScene, PanelTriggers);

void PanelTriggers::stayed(CollisionScript& volume, GameObject& other) {
  if (other.name() != "crusheCol") return;
  log("a");
  const std::string& target = volume.object().name();
  if (target == "col1") digHole("hole1", 4, -1.25f);
  if (target == "col2") digHole("hole2", 5, -3.2f);
}

void PanelTriggers::digHole(const char* hole, float holeTime, float cameraY) {
  branch([&] {
    if (s5::digging) need<Animator>(find("crusher"), "animation player").setEnabled(true);
    // A press sets holeCheck and the first step in contact clears it below, so the tweens are
    // resumed and requested once a press, not every step.
    if (!s5::holeCheck) return;
    resumeTweens(hole);
    resumeTweens("Main Camera");
    scaleTo(hole, TweenArgs().y(1).time(holeTime).ease(Ease::linear));
    moveTo("Main Camera", TweenArgs().y(cameraY).local().time(4).ease(Ease::linear));
    playParticlesUnlessPlaying("drills2");
    playSoundUnlessPlaying("drilling1");
    s5::holeCheck = false;
  });
}

}  // namespace derrick
