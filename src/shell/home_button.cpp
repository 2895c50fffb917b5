#include "shell/home_button.h"

#include <algorithm>
#include <cmath>

#include "kit/sprite_button.h"
#include "platform/engine.h"
#include "platform/layout.h"
#include "platform/layout_fields.h"
#include "platform/services.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(HomeButton);

namespace {
constexpr float kSceneAspect = 1.5f;  // the 3:2 frame every scene is laid out for
constexpr float kBeat = 0.6f;         // seconds of one beat of the asking ring
constexpr float kBeatGrowth = 0.14f;
constexpr float kHoldFrom = 1.3f, kHoldTo = 0.9f;  // the ring closing in as the button is held
constexpr float kPi = 3.14159265f;

struct CornerName {
  const char* name;
  HomeButton::Corner corner;
  float x, y;  // the direction of the corner from the frame's centre
};
constexpr CornerName kCorners[] = {{"top-left", HomeButton::Corner::TopLeft, -1, 1},
                                   {"top-right", HomeButton::Corner::TopRight, 1, 1},
                                   {"bottom-left", HomeButton::Corner::BottomLeft, -1, -1},
                                   {"bottom-right", HomeButton::Corner::BottomRight, 1, -1}};
}  // namespace

void HomeButton::configure(FieldReader& f) {
  std::string name = kCorners[0].name;
  f.read("corner", name);
  for (const CornerName& c : kCorners)
    if (name == c.name) {
      corner = c.corner;
      return;
    }
  f.fail("corner",
         "expected top-left, top-right, bottom-left or bottom-right, found \"" + name + "\"");
}

GameObject* HomeButton::child(const char* name) const {
  for (const auto& c : object().children())
    if (c->name() == name) return c.get();
  return nullptr;
}

void HomeButton::check(LayoutChecker& checker) const {
  const GameObject* icon = child("HomeIcon");
  if (!icon || !icon->get<SpriteButton>() || !icon->get<Sprite>())
    checker.fail(
        *this, "type",
        "\"" + object().name() + "\" needs a child \"HomeIcon\" with a sprite and a sprite button");
  const GameObject* ring = child("HomeRing");
  if (!ring || !ring->get<Sprite>())
    checker.fail(*this, "type",
                 "\"" + object().name() + "\" needs a child \"HomeRing\" with a sprite");
}

float HomeButton::growth(const GameObject& drawn) const {
  return &drawn == child("HomeRing") ? kHoldFrom : 1;
}

// Rides on the main camera, so it follows every move of the view in the same frame.
void HomeButton::start() {
  if (Camera* cam = mainCamera()) object().setParent(&cam->object(), false);
  if (SpriteButton* button = child("HomeIcon")->get<SpriteButton>()) {
    button->ButtonDownEvent.push_back([this] {
      holding_ = true;
      held_ = 0;
    });
    button->ButtonUpEvent.push_back([this] { holding_ = false; });
    button->ButtonPressedEvent.push_back([this] { pressed(); });
  }
  follow();
  showRing();
}

// In the chosen corner of the 3:2 frame, the same size on screen however far the camera
// zooms.
void HomeButton::follow() {
  Camera* cam = mainCamera();
  if (!cam || &cam->object() != object().parent()) return;
  const CornerName& c = kCorners[static_cast<int>(corner)];
  const float k = cam->orthographicSize / kDesignSize;
  object().setLocalPosition(
      {c.x * (kSceneAspect * kDesignSize - kMargin) * k, c.y * (kDesignSize - kMargin) * k, 0.5f});
  object().setLocalScale({k, k, 1});
}

bool HomeButton::asking() const { return gameTime() < askedUntil_; }

void HomeButton::ask() { askedUntil_ = gameTime() + kAskTime; }

void HomeButton::pressed() {
  if (asking())
    leave();
  else
    ask();
}

void HomeButton::leave() {
  if (leaving_) return;
  leaving_ = true;
  askedUntil_ = -1;
  loadScene(kSelectionScene);
}

void HomeButton::update() {
  follow();
  if (leaving_) return;
  if (holding_) {
    held_ += deltaTime();
    if (held_ >= kHoldTime) leave();
  }
  const bool dialogUp = ratePrompt().dialogUp || ads().interstitialUp;
  if (!dialogUp && engine().input().backWentDown()) pressed();
  showRing();
}

// At rest no ring (nothing at all: scale 0); asking, it beats; held, it closes in on the
// button until it goes.
void HomeButton::showRing() {
  GameObject* ring = child("HomeRing");
  if (!ring) return;
  float scale = 0, alpha = 0;
  if (holding_ && !leaving_) {
    scale = kHoldFrom + (kHoldTo - kHoldFrom) * std::min(held_ / kHoldTime, 1.0f);
    alpha = 1;
  } else if (asking()) {
    const float left = static_cast<float>(askedUntil_ - gameTime());
    scale = 1 + kBeatGrowth * (0.5f - 0.5f * std::cos(2 * kPi * left / kBeat));
    alpha = 1;
  }
  ring->setLocalScale({scale, scale, 1});
  setColor(*ring, {1, 1, 1, alpha});
}

}  // namespace derrick
