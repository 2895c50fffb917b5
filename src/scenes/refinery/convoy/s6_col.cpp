/*
 * Handles cars that enter a trigger volume, choosing by the name of the object the script sits on.
 * At the tanker the handler stills tweens, sounds and lane buttons, then leaves the ending to s6.
 */
#include "scenes/refinery/convoy/s6_col.h"

#include <string>

#include "platform/component_registry.h"
#include "scenes/refinery/convoy/s6.h"

namespace derrick {

void s6_col::onTriggerEnter(BoxCollider& other) {
  GameObject& car = other.object();
  if (car.tag() != "cars") return;
  if (object().name() == "tanker") {
    crash(car);
  } else if (object().name() == "carsCollider") {
    log("car collision*******");
    destroy(car);
  }
}

void s6_col::crash(GameObject& car) {
  log("end*******");
  // The bump is shown while the car still exists, so destroy has to follow it.
  s6::showBump(object(), car);
  destroy(car);
  stopTweens("tanker");
  for (int k = 1; k <= 5; ++k) stopTweens("tire" + std::to_string(k));
  // Freeze the traffic where it stands: each car and its two wheels.
  GameObject& cars = find("cars");
  for (int i = 0; i < cars.childCount(); ++i) {
    GameObject& c = *cars.child(i);
    stopTweens(c);
    // The first two children count as wheels, and a missing one is skipped.
    for (int w = 0; w < 2; ++w)
      if (GameObject* wheel = c.child(w)) stopTweens(*wheel);
  }
  stopSound("cranesound");
  stopSound("traffic");
  playSound("carcrash");
  playSound("levelfail");
  stopTweens("Main Camera");
  disableButton("DownBtn");
  disableButton("UpBtn");
  need<s6>(find("s6"), "s6 script").stopAll();
}

DERRICK_COMPONENT(s6_col);

}  // namespace derrick
