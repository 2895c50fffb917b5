#include "shell/rate_dialog.h"

#include <cstdio>
#include <string>

#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/world.h"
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
  makeText(ask, "RateQuestion", "Do you like Derrick?", {0, 0.55f, -0.01f}, 0.42f, kDark,
           kOrder + 2, true);
  makeButton(ask, "RateNow", "shell/rate", {-1.1f, -0.85f, -0.02f}, kOrder + 3, {1.1f, 1.1f}, root,
             "rateNow");
  makeButton(ask, "RateLater", "shell/no", {1.1f, -0.85f, -0.02f}, kOrder + 3, {1.1f, 1.1f}, root,
             "notNow");

  // The grown-up check: three answers, one right, in an order that changes.
  std::uniform_int_distribution<int> term(6, 9), slot(1, 3);
  a = term(rng_);
  b = term(rng_);
  rightAnswer = slot(rng_);
  GameObject& check = world().create("GrownUpCheck", &root);
  check.setLocalPosition({0, 0, -0.1f});
  makeSprite(check, "GrownUpCard", "shell/rate-card", {0, 0, 0}, kOrder + 1);
  makeText(check, "GrownUpQuestion",
           "For grown-ups: what is " + std::to_string(a) + " + " + std::to_string(b) + "?",
           {0, 0.75f, -0.01f}, 0.34f, kDark, kOrder + 2, true);
  const int wrong[2] = {a + b + 2, a + b - 3};
  for (int k = 1, w = 0; k <= 3; ++k) {
    int value = k == rightAnswer ? a + b : wrong[w++];
    std::string name = "Answer" + std::to_string(k);
    GameObject& button = makeButton(check, name, "shell/answer", {-3.0f + 1.5f * k, -0.3f, -0.02f},
                                    kOrder + 3, {1.3f, 1.0f}, root, "answer", k);
    makeText(button, name + "Label", std::to_string(value), {0, 0, -0.01f}, 0.46f, kDark,
             kOrder + 4, true);
  }
  makeButton(check, "GrownUpBack", "shell/no", {0, -1.3f, -0.02f}, kOrder + 3, {0.9f, 0.9f}, root,
             "back");
  if (askedByPlayer)
    ask.setActive(false);
  else
    check.setActive(false);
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
      {"answer", &RateDialogPanel::answer},
      {"back", &RateDialogPanel::back},
  });
  return table;
}

void RateDialogPanel::rateNow() {
  if (GameObject* ask = childNamed(object(), "RateAsk")) ask->setActive(false);
  if (GameObject* check = childNamed(object(), "GrownUpCheck")) check->setActive(true);
}

void RateDialogPanel::back() {
  if (owner && owner->askedByPlayer_) {
    owner->close();
    return;
  }
  if (GameObject* check = childNamed(object(), "GrownUpCheck")) check->setActive(false);
  if (GameObject* ask = childNamed(object(), "RateAsk")) ask->setActive(true);
}

void RateDialogPanel::notNow() {
  if (!owner) return;
  owner->declined();
  owner->close();
}

// A wrong answer goes back to the question: nothing leaves the game and nothing is stored.
void RateDialogPanel::answer(int number) {
  if (!owner) return;
  if (number != owner->rightAnswer) {
    back();
    return;
  }
  // There is no store on this platform: the grown-up's answer is kept so the dialog does
  // not come back, and the way out is only noted.
  std::fprintf(stderr, "rate: a grown-up chose to rate the game\n");
  owner->rated();
  owner->close();
}

}  // namespace derrick
