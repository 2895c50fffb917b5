/*
 * Handles the hand's side of the refit for three kinds of thing, told apart by name or tag. The
 * wrench and screws only show and hide a marker here, while a new part is tested against its
 * outline during the drag and, once it fits, moves the scene on.
 */
#include "scenes/sea/rig/s13_drag.h"

#include "platform/component_registry.h"
#include "scenes/sea/rig/s13.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(s13_drag);

void s13_drag::pressActions() {
  if (named("wrench")) {
    playSound("downsound");
    lift();
    // Kept so that letting go hides the same marker this press showed.
    wrenchMarker_ = GameManager::Instance().wrenchCheck ? s13::screwCheck : s13::screwTight;
    showMarker(numbered("pointer", wrenchMarker_));
  } else if (tagged("parts")) {
    lift();
    setColor(object().name() + "a", {1, 1, 1, 0.5f});
    playSound("downsound");
  } else if (tagged("screws")) {
    lift();
    showMarker(numbered("pointer", s13::screwCount));
    playSound("downsound");
  }
}

void s13_drag::dragActions() {
  if (tagged("parts")) place_sprites(object().name(), object().name() + "a");
}

void s13_drag::letGo() {
  if (named("wrench"))
    putBack(numbered("pointer", wrenchMarker_));
  else if (tagged("parts"))
    putBack(object().name() + "a");
  else if (tagged("screws"))
    putBack(numbered("pointer", s13::screwCount));
}

// A new part fits once it is this near its outline on both axes.
constexpr float kTolerance = 1.0f;

void s13_drag::place_sprites(std::string_view first_object, std::string_view second_object) {
  GameObject* outline = fitOnto(first_object, second_object, kTolerance, "parts");
  // No outline means the part did not fit this time, and the drag simply goes on.
  if (!outline) return;
  hideMarker("pointer");
  scaleTo(*outline, TweenArgs().x(1).y(1).time(0.7).ease(Ease::easeOutSine));
  // Must come before the message: nextPartIn reads newParts to choose what arrives, so after part
  // 2 it has to find 3.
  ++s13::newParts;
  randomVoice();
  playParticlesAt("hit2", *outline);  // the stars where the part went in
  sendMessage(&find("s13"), "nextPartIn");
}

}  // namespace derrick
