/*
 * Lets the player lift the iron pipe or the current numbered pipe; on another object a press or
 * release does nothing. A press also raises the first child's sorting order and shows the marker,
 * and letting go puts the part back.
 */
#include "scenes/sea/drilling/s12_drag.h"

#include "platform/component_registry.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(s12_drag);

namespace {
GameManager& gm() { return GameManager::Instance(); }
}  // namespace

GameObject& s12_drag::firstChild() const {
  if (GameObject* c = object().child(0)) return *c;
  missing(object(), "child");
}

void s12_drag::pressActions() {
  if (named("ironpipe")) {
    lift();
    // The child has its own sorting order, so it is raised separately from its parent.
    setSortingOrder(firstChild(), 61);
    showMarker("pointer1");
    playSound("downsound");
  } else if (current("pipe", gm().pipeCount)) {
    lift();
    setSortingOrder(firstChild(), 59);
    showMarker("pointer1");
    playSound("downsound");
  }
}

// The iron pipe's child goes back with it; a pipe's child keeps 59.
void s12_drag::letGo() {
  if (named("ironpipe")) {
    putBack("pointer1");
    setSortingOrder(firstChild(), sort_ord);
  } else if (current("pipe", gm().pipeCount)) {
    putBack("pointer1");
  }
}

}  // namespace derrick
