#include "scenes/land/machine/s3_drag.h"

#include "kit/button_effect.h"
#include "platform/component_registry.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(s3_drag);

namespace {
GameManager& gm() { return GameManager::Instance(); }
}  // namespace

void s3_drag::pressActions() {
  if (current("part", gm().partCount)) {
    lift();
    setColor(object().name() + "a", {1, 1, 1, 0.5f});
    playSound("downsound");
  } else if (named("wrench")) {
    lift();
    playSound("downsound");
  }
}

void s3_drag::dragActions() {
  if (current("part", gm().partCount)) place_sprites(object().name(), object().name() + "a");
}

void s3_drag::letGo() {
  if (current("part", gm().partCount)) {
    putBack(object().name() + "a");
  } else if (named("wrench")) {
    resumeTweens(object());
    setSortingOrder(object(), sort_ord);
    object().setPosition(pos);
  }
}

// Fitted: the outline, standing still and fully drawn under "parts", takes the part's place.
// It fits once it is this near its outline on both axes.
constexpr float kTolerance = 1.4f;

void s3_drag::place_sprites(std::string_view first_object, std::string_view second_object) {
  GameObject* outline = fitOnto(first_object, second_object, kTolerance, "parts");
  if (!outline) return;
  outline->remove<ButtonEffect>();
  stopTweens(*outline);
  outline->setLocalEulerAngles({0, 0, 0});
  randomVoice();
  sendMessage(&find("s3"), "shwPart");
}

}  // namespace derrick
