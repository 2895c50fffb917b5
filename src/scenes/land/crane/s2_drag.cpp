/*
 * Lets the player drag a pipe only while it matches the game manager's pipeCount; a press on
 * another does nothing.
 */
#include "scenes/land/crane/s2_drag.h"

#include "platform/component_registry.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(s2_drag);

namespace {
GameManager& gm() { return GameManager::Instance(); }
}  // namespace

void s2_drag::pressActions() {
  if (!current("pipe", gm().pipeCount)) return;
  lift();
  if (GameObject* first = object().child(0))
    setSortingOrder(*first, 59);
  else
    missing(object(), "child");
  showMarker("pointer1");
  playSound("downsound");
}

// The child keeps 59 after a failed drag.
void s2_drag::letGo() {
  // Tested afresh, so a pipe is put back only if it is still current.
  if (current("pipe", gm().pipeCount)) putBack("pointer1");
}

}  // namespace derrick
