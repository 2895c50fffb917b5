#include "shell/exit_dialog.h"

#include <algorithm>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/sprite.h"

namespace derrick {

DERRICK_COMPONENT(ExitDialog);

bool ExitDialog::exitcheck = false;

const MethodTable& ExitDialog::methods() const {
  static const auto table = MethodTable::of<ExitDialog>({
      {"BtnYes", &ExitDialog::BtnYes},
      {"BtnNo", &ExitDialog::BtnNo},
      {"BtnRate", &ExitDialog::BtnRate},
  });
  return table;
}

// The same slide is asked for every frame while the key is held: the tween engine drops the
// copies while the first one runs, so the dialog does not restart its slide.
void ExitDialog::slideTo(float x) {
  moveTo(object(),
         TweenArgs().position({x, 0, 0}).time(kSlideTime).ease(Ease::easeOutQuad).then(""));
}

// The dim behind the dialog does not slide with it: it fades in where it stands as the
// dialog comes, out as it goes, and takes touches only while it shows.
void ExitDialog::fadeBackdrop() {
  GameObject* dim = tryFind(kBackdrop);
  if (!dim) return;
  const float shown = 1 - std::clamp(object().localPosition().x / kParkedX, 0.0f, 1.0f);
  if (Sprite* s = dim->get<Sprite>()) s->color.a = shown;
  if (BoxCollider* c = dim->get<BoxCollider>()) c->setEnabled(shown > 0);
}

void ExitDialog::update() {
  fadeBackdrop();
  if (!exitcheck || !engine().input().backHeld()) return;
  slideTo(0);
  disableButton("Play");
  disableButton("privacybtn");
}

void ExitDialog::BtnYes() { app().quit(); }

void ExitDialog::BtnNo() {
  slideTo(kParkedX);
  enableButton("Play");
  enableButton("privacybtn");
}

// Parks the dialog like "no", so the menu works again, and asks the rate prompt's dialog,
// which puts a grown-up check before anything that would leave the game. While it is up,
// its backdrop covers the menu.
void ExitDialog::BtnRate() {
  BtnNo();
  ratePrompt().askToRate();
}

}  // namespace derrick
