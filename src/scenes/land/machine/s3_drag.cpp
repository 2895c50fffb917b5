#include "scenes/land/machine/s3_drag.h"

#include "kit/button_effect.h"
#include "platform/component_registry.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(s3_drag);

bool s3_drag::isCurrentPart() const {
  return named(numbered("part", GameManager::Instance().partCount));
}

void s3_drag::pressActions() {
  if (isCurrentPart()) {
    lift();
    setColor(object().name() + "a", {1, 1, 1, 0.5f});
    playSound("downsound");
  } else if (named("wrench")) {
    lift();
    playSound("downsound");
  }
}

void s3_drag::dragActions() {
  if (isCurrentPart()) place_sprites(object().name(), object().name() + "a");
}

void s3_drag::letGo() {
  if (isCurrentPart()) {
    putBack(object().name() + "a");
  } else if (named("wrench")) {
    resumeTweens(object());
    setSortingOrder(object(), sort_ord);
    object().setPosition(pos);
  }
}

// Fitted: the part leaves the pointer for good and its outline, standing still and fully
// drawn under "parts", takes its place.
void s3_drag::place_sprites(std::string_view first_object, std::string_view second_object) {
  if (!within(first_object, second_object, kTolerance)) return;
  GameObject& part = find(first_object);
  GameObject& outline = find(second_object);
  object().removeComponent(this);
  part.remove<BoxCollider>();
  outline.remove<ButtonEffect>();
  stopTweens(outline);
  outline.setLocalEulerAngles({0, 0, 0});
  setColor(part, {1, 1, 1, 0});
  setColor(outline, {1, 1, 1, 1});
  outline.setParent(&find("parts"));
  randomHitSound();
  randomVoice();
  sendMessage(&find("s3"), "shwPart");
}

}  // namespace derrick
