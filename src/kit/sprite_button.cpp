#include "kit/sprite_button.h"

#include <algorithm>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/layout_checker.h"
#include "platform/layout_fields.h"
#include "platform/world.h"

namespace derrick {

DERRICK_COMPONENT(SpriteButton);

// Resolved again on each use, so when the chosen camera object is gone or has no Camera, the main
// camera takes over.
Camera* SpriteButton::camera_() const {
  if (GameObject* o = resolve(viewCamera))
    if (Camera* c = o->get<Camera>()) return c;
  return mainCamera();
}

void SpriteButton::start() {
  if (!resolve(viewCamera)) {
    // The search begins at the button itself and climbs, so the nearest ancestor with a camera
    // wins; the main camera is the last resort.
    for (GameObject* o = &object(); o; o = o->parent())
      if (o->get<Camera>()) {
        viewCamera = o->id();
        break;
      }
    if (!resolve(viewCamera))
      if (Camera* c = mainCamera()) viewCamera = c->object().id();
  }
  // Names become ids once here, so a press need not look them up; a negative id makes showFrame
  // leave the sprite as it is.
  if (Sprite* s = object().get<Sprite>()) {
    buttonDownSpriteId = s->frameId(buttonDownSprite);
    buttonUpSpriteId = s->frameId(buttonUpSprite);
    buttonPressedSpriteId = s->frameId(buttonPressedSprite);
  }
  if (!object().get<BoxCollider>()) {
    BoxCollider& c = object().add<BoxCollider>();
    c.fitToSprite();
    c.size.z = 0.2f;
  }
  bool sounds = !buttonDownSound.empty() || !buttonUpSound.empty() || !buttonPressedSound.empty();
  // A source is added only when some clip is named, and an existing one keeps its settings.
  if (sounds && !object().get<SoundSource>()) object().add<SoundSource>().playOnAwake = false;
}

bool SpriteButton::hitsOwnCollider(Vec2 screen) const {
  Camera* cam = camera_();
  BoxCollider* own = object().get<BoxCollider>();
  if (!cam || !own) return false;
  return own->raycast(cam->screenToRay(screen, engine().screenSize), 1e8f).has_value();
}

// Where the finger (-1: the mouse) is, while it is still down.
bool SpriteButton::fingerAt(int finger, Vec2& at) const {
  const Input& in = engine().input();
  if (finger == -1) {
    at = in.mousePosition();
    return in.mouseHeld();
  }
  const Touch* t = in.touchById(finger);
  if (t) at = t->position;
  return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool SpriteButton::colliderOn() const {
  const BoxCollider* own = object().get<BoxCollider>();
  return own && own->isActiveAndEnabled();
}

void SpriteButton::onEnable() {
  buttonDown = false;
  waiting_.reset();
  darken(false);
}

// The engine's pointer route found this button in front where the press landed.
void SpriteButton::onPressBegan(int finger) {
  if (!buttonDown) {
    startSequence(press(finger));
  } else if (!waiting_) {
    waiting_ = finger;
  }
}

// A finger that landed while the last press was not done counts once the button is ready,
// if it is still held on it.
void SpriteButton::preUpdate() {
  if (buttonDown || !waiting_) return;
  const int finger = *waiting_;
  waiting_.reset();
  Vec2 at;
  if (fingerAt(finger, at) && hitsOwnCollider(at)) startSequence(press(finger));
}

void SpriteButton::send(const std::string& method) const {
  if (method.empty()) return;
  GameObject* target = resolve(targetObject);
  if (!target) return;
  // Number 0 means the method is called without an argument.
  sendMessage(target, method, ObjectNumber != 0 ? std::optional<int>(ObjectNumber) : std::nullopt);
}

void SpriteButton::playClip(const std::string& clip) {
  if (clip.empty()) return;
  if (SoundSource* s = object().get<SoundSource>()) s->playOneShot(clip);
}

void SpriteButton::showFrame(int id) {
  if (id < 0) return;
  if (Sprite* s = object().get<Sprite>()) s->setFrame(id);
}

void SpriteButton::darken(bool on) {
  if (Sprite* s = object().get<Sprite>()) s->shade = on ? kPressedShade : 1;
  if (on) darkSince_ = clock().realTime;
}

void SpriteButton::notify(const Listeners& l) {
  for (const auto& f : l)
    if (f) f();
}

// One frame of the held look's scale: S x lerp(from, to, elapsed / scaleTime), exact at the
// end. True once the scale has arrived.
bool SpriteButton::scaleStep(const Vec3& base, float from, float to, float elapsed) {
  // A scaleTime of 0 arrives at once instead of dividing by zero. With the defaults, growing from
  // 1 to 1.1 over 0.05 seconds, an elapsed 0.025 gives t = 0.5 and a scale of 1.05.
  float t = scaleTime > 0 ? std::clamp(elapsed / scaleTime, 0.0f, 1.0f) : 1.0f;
  object().setLocalScale(base * (t >= 1 ? to : from + (to - from) * t));
  return t >= 1;
}

// Scales run in real time, so a press looks the same whatever the game's clock does; the
// press waits for each scale before it goes on.
#define DERRICK_SCALE(from, to)                                         \
  if (targetScale != 1)                                                 \
    for (float elapsed = 0; !scaleStep(base, (from), (to), elapsed);) { \
      co_await nextFrame();                                             \
      elapsed += clock().realDeltaTime;                                 \
    }

// The held look comes at once, in the frame the finger lands or comes back: the sound, the
// down frame and the darker face; the growth follows over scaleTime.
Sequence SpriteButton::press(int finger) {
  buttonDown = true;
  over_ = true;
  driving_ = false;
  const Vec3 base = object().localScale();
  restScale_ = base;
  playClip(buttonDownSound);
  showFrame(buttonDownSpriteId);
  darken(true);
  DERRICK_SCALE(1.0f, targetScale);
  send(TouchDown);
  driving_ = hold;
  notify(ButtonDownEvent);

  while (true) {
    co_await nextFrame();
    Vec2 at;
    if (!fingerAt(finger, at)) break;
    bool hit = hitsOwnCollider(at);
    if (!hit && over_) {
      // A hold control lets go as the finger leaves it, unless its collider went off: then
      // the script took the button away and hears no release.
      if (driving_ && colliderOn()) {
        send(TouchUp);
        driving_ = false;
      }
      playClip(buttonUpSound);
      showFrame(buttonUpSpriteId);
      darken(false);
      DERRICK_SCALE(targetScale, 1.0f);
      notify(ButtonUpEvent);
      over_ = false;
    } else if (hit && !over_) {
      playClip(buttonDownSound);
      showFrame(buttonDownSpriteId);
      darken(true);
      DERRICK_SCALE(1.0f, targetScale);
      if (hold && !driving_ && enabled()) {
        send(TouchDown);
        driving_ = true;
      }
      notify(ButtonDownEvent);
      over_ = true;
    }
    if (over_) notify(ButtonAutoFireEvent);
  }

  // The finger may lift in the very frame after a script took the collider away (its
  // motion done): that release is not over the button either, so its message is not sent
  // to an operation that has moved on.
  if (over_ && !colliderOn()) {
    playClip(buttonUpSound);
    showFrame(buttonUpSpriteId);
    darken(false);
    DERRICK_SCALE(targetScale, 1.0f);
    notify(ButtonUpEvent);
    over_ = false;
  }
  if (over_) {
    playClip(buttonPressedSound);
    showFrame(buttonPressedSpriteId);
    DERRICK_SCALE(targetScale, 1.0f);
    // A hold control that slid back on while disabled was not pressed again: nothing to let go.
    if (!hold || driving_) send(TouchUp);
    notify(ButtonUpEvent);
    notify(ButtonPressedEvent);
    if (object().activeInHierarchy()) {
      for (float waited = 0; waited < pressedWaitTime; waited += clock().realDeltaTime) {
        if (clock().realTime - darkSince_ >= kShortestLook) darken(false);
        co_await nextFrame();
      }
      showFrame(buttonUpSpriteId);
    }
  }
  darken(false);
  buttonDown = false;
}

#undef DERRICK_SCALE

void SpriteButton::objectHidden() {
  if (buttonDown && targetScale != 1) object().setLocalScale(restScale_);
  darken(false);
  Script::objectHidden();
}

void SpriteButton::configure(FieldReader& f) {
  f.readRef("viewCamera", viewCamera);
  f.read("ObjectNumber", ObjectNumber);
  f.read("buttonDownSprite", buttonDownSprite);
  f.read("buttonUpSprite", buttonUpSprite);
  f.read("buttonPressedSprite", buttonPressedSprite);
  f.read("buttonDownSound", buttonDownSound);
  f.read("buttonUpSound", buttonUpSound);
  f.read("buttonPressedSound", buttonPressedSound);
  f.readRef("targetObject", targetObject);
  f.read("TouchDown", TouchDown);
  f.read("TouchUp", TouchUp);
  f.read("targetScale", targetScale, {0, 100});
  f.read("scaleTime", scaleTime, {0, 60});
  f.read("pressedWaitTime", pressedWaitTime, {0, 60});
  f.read("hold", hold);
  for (const auto& [key, clip] :
       {std::pair{"buttonDownSound", &buttonDownSound}, std::pair{"buttonUpSound", &buttonUpSound},
        std::pair{"buttonPressedSound", &buttonPressedSound}})
    if (!clip->empty())
      if (std::string why = clipProblem(*clip); !why.empty()) f.fail(key, why);
}

// A binding names an operation its target offers; a typo dies when the layout loads.
void SpriteButton::check(LayoutChecker& checker) const {
  for (const auto& [field, method] :
       {std::pair{"TouchDown", TouchDown}, std::pair{"TouchUp", TouchUp}}) {
    if (method.empty()) continue;
    GameObject* target = resolve(targetObject);
    if (!target) checker.fail(*this, field, "sends \"" + method + "\" but has no targetObject");
    if (!target->findOperation(method)) {
      std::string offered;
      for (const auto& c : target->components())
        for (const auto& n : c->methods().names()) offered += (offered.empty() ? "" : ", ") + n;
      checker.fail(*this, field,
                   "\"" + target->name() + "\" has no operation \"" + method + "\"" +
                       (offered.empty() ? "" : " (it offers " + offered + ")"));
    }
  }
  if (hold && (TouchDown.empty() || TouchUp.empty()))
    checker.fail(*this, "hold", "a hold control sends both TouchDown and TouchUp");
  const Sprite* s = object().get<Sprite>();
  for (const auto& [field, frame] : {std::pair{"buttonDownSprite", buttonDownSprite},
                                     std::pair{"buttonUpSprite", buttonUpSprite},
                                     std::pair{"buttonPressedSprite", buttonPressedSprite}})
    if (!frame.empty() && (!s || s->frameId(frame) < 0))
      checker.fail(*this, field, "the sprite has no frame \"" + frame + "\"");
}

}  // namespace derrick
