#include "scenes/land/drilling/s1_nail_drag.h"

#include "platform/component_registry.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(s1_nail_drag);

bool s1_nail_drag::isCurrentNail() const {
  return named(numbered("nail", GameManager::Instance().nailCount));
}

void s1_nail_drag::pressActions() {
  if (isCurrentNail()) {
    lift();
    showMarker(numbered("pointer", GameManager::Instance().nailCount));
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
  if (isCurrentNail())
    putBack(numbered("pointer", GameManager::Instance().nailCount));
  else if (tagged("wires"))
    putBack(object().name() + "a");
}

// A fitted wire leaves the pointer for good; the outline under "wires" is what the scene
// counts.
void s1_nail_drag::place_sprites(std::string_view first_object, std::string_view second_object) {
  if (!within(first_object, second_object, kTolerance)) return;
  GameObject& wire = find(first_object);
  GameObject& outline = find(second_object);
  wire.remove<BoxCollider>();
  object().removeComponent(this);
  outline.setParent(&find("wires"));
  spriteOf(outline).setFrame("placed");  // from its dashed shape to the wire itself
  setColor(outline, {1, 1, 1, 1});
  setColor(wire, {1, 1, 1, 0});
  scaleTo(outline, TweenArgs().x(1).y(1).time(0.5).ease(Ease::easeInOutSine));
  randomHitSound();
  playParticlesAt("hit1", outline);  // where the wire went in
}

}  // namespace derrick
