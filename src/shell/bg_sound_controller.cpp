/*
 * Holds one music object through a shared reference: awake claims it or destroys its own object.
 */
#include "shell/bg_sound_controller.h"

#include "platform/component_registry.h"
#include "platform/engine.h"

namespace derrick {

DERRICK_COMPONENT(BgSoundController);

ComponentRef BgSoundController::instance;

BgSoundController* BgSoundController::Instance() { return instance.as<BgSoundController>(); }

void BgSoundController::awake() {
  BgSoundController* kept = Instance();
  if (kept && kept != this) {
    world().destroy(object());
    return;
  }
  instance = ref();
  world().keepAcrossLoads(object());
}

void BgSoundController::onDestroy() {
  // A discarded copy ends here too and must not clear the kept one's claim.
  if (Instance() == this) instance = {};
}

}  // namespace derrick
