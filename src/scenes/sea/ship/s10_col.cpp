/*
 * Ends the run when the ship meets a rock: shows the bump, halts ship and camera, then hands over
 * to s10's stopAll.
 */
#include "scenes/sea/ship/s10_col.h"

#include "platform/component_registry.h"
#include "scenes/sea/ship/s10.h"

namespace derrick {

void s10_col::onTriggerEnter(BoxCollider& other) {
  GameObject& rock = other.object();
  if (rock.tag() != "stones" || object().name() != "ship") return;
  log("end*******");
  // Reads the rock's picture and position, so it must come before destroy.
  s10::showBump(object(), rock);
  destroy(rock);
  stopTweens(object());
  playSound("retro");
  stopSound("shipsound");
  playSound("levelfail");
  stopTweens("Main Camera");
  disableButton("DownBtn");
  disableButton("UpBtn");
  need<s10>(find("s10"), "s10 script").stopAll();
}

DERRICK_COMPONENT(s10_col);

}  // namespace derrick
