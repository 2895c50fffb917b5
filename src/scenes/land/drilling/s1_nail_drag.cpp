#include "scenes/land/drilling/s1_nail_drag.h"

#include "platform/component_registry.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(s1_nail_drag);

namespace {
GameManager& gm() { return GameManager::Instance(); }
}  // namespace

void s1_nail_drag::pressActions() {
  if (current("nail", gm().nailCount)) {
    lift();
    showMarker(numbered("pointer", gm().nailCount));
    playSound("downsound");
  } else if (tagged("wires")) {
    lift(65);
    showMarker(object().name() + "a");
    playSound("downsound");
  }
}

void s1_nail_drag::dragActions() {
  if (tagged("wires")) place_sprites(object().name(), object().name() + "a");
}

void s1_nail_drag::letGo() {
  if (current("nail", gm().nailCount))
    putBack(numbered("pointer", gm().nailCount));
  else if (tagged("wires"))
    putBack(object().name() + "a");
}

// A fitted wire leaves the pointer for good; the outline under "wires" is what the scene
// counts. It fits once it is this near its outline on both axes.
constexpr float kTolerance = 0.5f;

void s1_nail_drag::place_sprites(std::string_view first_object, std::string_view second_object) {
  GameObject* outline = fitOnto(first_object, second_object, kTolerance, "wires");
  if (!outline) return;
  spriteOf(*outline).setFrame("placed");  // from its dashed shape to the wire itself
  scaleTo(*outline, TweenArgs().x(1).y(1).time(0.5).ease(Ease::easeInOutSine));
  playParticlesAt("hit1", *outline);  // where the wire went in
}

}  // namespace derrick
