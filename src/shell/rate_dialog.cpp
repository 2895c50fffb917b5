#include "shell/rate_dialog.h"

#include <cstdio>
#include <string>

#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "shell/grown_up_check.h"
#include "shell/screen_overlay.h"

namespace derrick {

namespace {
constexpr Color kDark{0.17f, 0.17f, 0.17f, 1};
constexpr int kOrder = 950;

GameObject* childNamed(GameObject& root, const char* name) {
  for (GameObject* o : world().allObjects())
    if (o->name() == name && root.isAncestorOf(*o)) return o;
  return nullptr;
}
}  // namespace

void RateDialog::onOpen() { build(false); }

void RateDialog::onAskToRate() {
  dialogUp = true;
  build(true);
}

void RateDialog::build(bool askedByPlayer) {
  askedByPlayer_ = askedByPlayer;
  if (GameObject* old = resolve(root_)) world().destroy(*old);
  GameObject& root = makeOverlayRoot("RateDialog");
  root_ = root.id();
  root.add<RateDialogPanel>().owner = this;

  makeModalBackdrop(root, "RateDim", kOrder);
  GameObject& ask = world().create("RateAsk", &root);
  ask.setLocalPosition({0, 0, -0.1f});
  makeSprite(ask, "RateCard", "shell/rate-card", {0, 0, 0}, kOrder + 1);
  makeWords(ask, "RateQuestion", "rate.question", {0, 0.55f, -0.01f}, 0.42f, kDark, kOrder + 2,
            true, {5.6f, 0.9f});
  makeButton(ask, "RateNow", "shell/rate", {-1.1f, -0.85f, -0.02f}, kOrder + 3, {1.1f, 1.1f}, root,
             "rateNow");
  makeButton(ask, "RateLater", "shell/no", {1.1f, -0.85f, -0.02f}, kOrder + 3, {1.1f, 1.1f}, root,
             "notNow");
  if (askedByPlayer) showCheck(true);
}

// A fresh check each time it is shown: a new sum, nothing typed (a lock stays).
void RateDialog::showCheck(bool on) {
  GameObject* root = resolve(root_);
  if (!root) return;
  if (GameObject* old = childNamed(*root, "GrownUpCheck")) world().destroy(*old);
  if (GameObject* ask = childNamed(*root, "RateAsk")) ask->setActive(!on);
  if (!on) return;
  auto* panel = makeGrownUpCheck(*root, gate_, kOrder).get<GrownUpCheckPanel>();
  panel->passed = [this] { checkPassed(); };
  panel->back = [this] { checkLeft(); };
}

// There is no store on this platform: the grown-up's answer is kept so the dialog does not
// come back, and the way out is only noted.
void RateDialog::checkPassed() {
  std::fprintf(stderr, "rate: a grown-up chose to rate the game\n");
  rated();
  close();
}

// Back from the check: to the question, or out when the player asked to rate.
void RateDialog::checkLeft() {
  if (askedByPlayer_)
    close();
  else
    showCheck(false);
}

void RateDialog::close() {
  if (GameObject* root = resolve(root_)) world().destroy(*root);
  root_ = {};
  dialogUp = false;
}

const MethodTable& RateDialogPanel::methods() const {
  static const auto table = MethodTable::of<RateDialogPanel>({
      {"rateNow", &RateDialogPanel::rateNow},
      {"notNow", &RateDialogPanel::notNow},
  });
  return table;
}

void RateDialogPanel::rateNow() {
  if (owner) owner->showCheck(true);
}

void RateDialogPanel::notNow() {
  if (!owner) return;
  owner->declined();
  owner->close();
}

}  // namespace derrick
