/*
 * Handles press and release for two tools, told apart by object name. A press halts the tool's
 * tweens and pulse, raises its sprite and shows the current target's marker. A release restarts
 * both and returns the tool to pos.
 */
#include "scenes/land/drilling/s1_drag.h"

#include "kit/scale_btn_effect.h"
#include "platform/component_registry.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(s1_drag);

namespace {
ScaleBtnEffect& pulseOf(std::string_view name) {
  return Script::need<ScaleBtnEffect>(Script::find(name), "ScaleBtnEffect");
}
}  // namespace

void s1_drag::pressActions() {
  const GameManager& gm = GameManager::Instance();
  if (named("drill")) {
    pauseTweens("driller");
    pulseOf("driller").setEnabled(false);
    setSortingOrder("driller", 60);
    showMarker(numbered("pointer", gm.holeCol));
    playSound("downsound");
  } else if (named("hammerPick")) {
    pauseTweens("hammerPick");
    pulseOf("hammerPick").setEnabled(false);
    setSortingOrder("hammer", 60);
    // Nail 3 gives pointer_3 here, while dragging the nail itself shows pointer3.
    showMarker(numbered("pointer_", gm.nailCount));
  }
}

void s1_drag::letGo() {
  const GameManager& gm = GameManager::Instance();
  if (named("drill")) {
    resumeTweens("driller");
    // The arrival handler removes the pulse along with this component, so this lookup relies on
    // the drill not having arrived.
    pulseOf("driller").setEnabled(true);
    setSortingOrder("driller", sort_ord);
    object().setPosition(pos);
    hideMarker(numbered("pointer", gm.holeCol));
  } else if (named("hammerPick")) {
    resumeTweens("hammerPick");
    pulseOf("hammerPick").setEnabled(true);
    object().setPosition(pos);
    hideMarker(numbered("pointer_", gm.nailCount));
  }
}

}  // namespace derrick
