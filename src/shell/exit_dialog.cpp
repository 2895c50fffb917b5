#include "shell/exit_dialog.h"

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/services.h"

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

void ExitDialog::update() {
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
