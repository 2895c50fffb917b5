/*
 * Fills the bar frame by frame: begin shows the panel and raises isOk, each step widens the
 * sprite, and the step that finds it full runs the end actions, then hides the panel and drops
 * isOk.
 */
#include "shell/loading_bar.h"

#include "kit/script.h"
#include "platform/layout_fields.h"
#include "platform/object_missing.h"
#include "platform/services.h"

namespace derrick {

namespace {
GameObject& needObject(ObjectId id, const char* what) {
  if (GameObject* o = resolve(id)) return *o;
  throw ObjectMissing(std::string("the loading bar has no ") + what);
}
}  // namespace

void LoadingBar::configure(FieldReader& f) {
  f.readRef("Obj", Obj);
  f.readRef("bar", bar);
}

void LoadingBar::begin() {
  onetime = false;
  needObject(Obj, "panel").setActive(true);
  isOk = true;
}

float LoadingBar::width() const { return Script::spriteOf(needObject(bar, "bar")).size().x; }

void LoadingBar::setWidth(float w) {
  Script::spriteOf(needObject(bar, "bar")).setSize({w, kHeight});
}

void LoadingBar::step(Variant variant, const std::function<void()>& endActions) {
  if (!isOk) return;
  Script::log("progress bar working..");
  float w = width();
  // From width 0, at 0.5 per second, the bar passes 1.8 after about 3.6 seconds; the step after
  // that takes the else branch.
  if (w <= kFullWidth) {
    setWidth(w + kGrowthPerSecond * Script::frameTime());
  } else {
    Script::log("in else");
    if (endActions) endActions();
    needObject(Obj, "panel").setActive(false);
    isOk = false;
  }
  // The width is read again to include this step's growth; onetime holds back the later frames
  // above 0.9.
  if (variant == Variant::SceneStart && width() >= kInterstitialWidth && !onetime) {
    ads().showInterstitial();
    onetime = true;
  }
}

}  // namespace derrick
