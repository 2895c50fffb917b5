#include "kit/sprite_button.h"

#include <algorithm>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/layout.h"
#include "platform/layout_fields.h"
#include "platform/world.h"

namespace derrick {

DERRICK_COMPONENT(SpriteButton);

Camera* SpriteButton::camera_() const {
  if (GameObject* o = resolve(viewCamera))
    if (Camera* c = o->get<Camera>()) return c;
  return mainCamera();
}

void SpriteButton::start() {
  if (!resolve(viewCamera)) {
    for (GameObject* o = &object(); o; o = o->parent())
      if (o->get<Camera>()) {
        viewCamera = o->id();
        break;
      }
    if (!resolve(viewCamera))
      if (Camera* c = mainCamera()) viewCamera = c->object().id();
  }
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
  if (sounds && !object().get<SoundSource>()) object().add<SoundSource>().playOnAwake = false;
}

bool SpriteButton::hitsOwnCollider(Vec2 screen, std::optional<float>* distance) const {
  Camera* cam = camera_();
  BoxCollider* own = object().get<BoxCollider>();
  if (!cam || !own) return false;
  auto d = own->raycast(cam->screenToRay(screen, engine().screenSize), 1e8f);
  if (distance) *distance = d;
  return d.has_value();
}

bool SpriteButton::startsOnButton(Vec2 screen) const {
  std::optional<float> d;
  if (!hitsOwnCollider(screen, &d)) return false;
  // Blocked by anything the ray meets first: a higher layer anywhere, or a box of the
  // button's own layer clearly nearer.
  Camera* cam = camera_();
  auto first = physics().raycast(cam->screenToRay(screen, engine().screenSize));
  const BoxCollider* own = object().get<BoxCollider>();
  return !first || first->collider == own ||
         (first->collider->layer == own->layer && first->distance >= *d - 0.01f);
}

void SpriteButton::preUpdate() {
  if (buttonDown) return;
  const Input& in = engine().input();
  if (in.multiTouchEnabled && !in.touches().empty()) {
    for (const Touch& t : in.touches())
      if (t.phase == TouchPhase::Began && startsOnButton(t.position)) {
        startSequence(press(t.fingerId));
        return;
      }
  } else if (in.mouseWentDown() && startsOnButton(in.mousePosition())) {
    startSequence(press(-1));
  }
}

void SpriteButton::send(const std::string& method) const {
  if (method.empty()) return;
  GameObject* target = resolve(targetObject);
  if (!target) return;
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

void SpriteButton::notify(const Listeners& l) {
  for (const auto& f : l)
    if (f) f();
}

// One frame of the held look's scale: S x lerp(from, to, elapsed / scaleTime), exact at the
// end. True once the scale has arrived.
bool SpriteButton::scaleStep(const Vec3& base, float from, float to, float elapsed) {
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

Sequence SpriteButton::press(int finger) {
  buttonDown = true;
  over_ = true;
  const Vec3 base = object().localScale();
  restScale_ = base;
  DERRICK_SCALE(1.0f, targetScale);
  playClip(buttonDownSound);
  showFrame(buttonDownSpriteId);
  send(TouchDown);
  notify(ButtonDownEvent);

  const Input& in = engine().input();
  while (true) {
    co_await nextFrame();
    Vec2 at;
    bool held;
    if (finger == -1) {
      held = in.mouseHeld();
      at = in.mousePosition();
    } else {
      const Touch* t = in.touchById(finger);
      held = t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
      if (t) at = t->position;
    }
    if (!held) break;
    bool hit = hitsOwnCollider(at);
    if (!hit && over_) {
      DERRICK_SCALE(targetScale, 1.0f);
      playClip(buttonUpSound);
      showFrame(buttonUpSpriteId);
      notify(ButtonUpEvent);
      over_ = false;
    } else if (hit && !over_) {
      DERRICK_SCALE(1.0f, targetScale);
      playClip(buttonDownSound);
      showFrame(buttonDownSpriteId);
      notify(ButtonDownEvent);
      over_ = true;
    }
    if (over_) notify(ButtonAutoFireEvent);
  }

  // The finger may lift in the very frame after a script took the collider away (its
  // motion done): that release is not over the button either, so its message is not sent
  // to an operation that has moved on.
  const BoxCollider* own = object().get<BoxCollider>();
  if (over_ && own && !own->isActiveAndEnabled()) {
    DERRICK_SCALE(targetScale, 1.0f);
    playClip(buttonUpSound);
    showFrame(buttonUpSpriteId);
    notify(ButtonUpEvent);
    over_ = false;
  }
  if (over_) {
    DERRICK_SCALE(targetScale, 1.0f);
    playClip(buttonPressedSound);
    showFrame(buttonPressedSpriteId);
    send(TouchUp);
    notify(ButtonUpEvent);
    notify(ButtonPressedEvent);
    if (object().activeInHierarchy()) {
      for (float waited = 0; waited < pressedWaitTime; waited += clock().realDeltaTime)
        co_await nextFrame();
      showFrame(buttonUpSpriteId);
    }
  }
  buttonDown = false;
}

#undef DERRICK_SCALE

void SpriteButton::objectHidden() {
  if (buttonDown && targetScale != 1) object().setLocalScale(restScale_);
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
  const Sprite* s = object().get<Sprite>();
  for (const auto& [field, frame] : {std::pair{"buttonDownSprite", buttonDownSprite},
                                     std::pair{"buttonUpSprite", buttonUpSprite},
                                     std::pair{"buttonPressedSprite", buttonPressedSprite}})
    if (!frame.empty() && (!s || s->frameId(frame) < 0))
      checker.fail(*this, field, "the sprite has no frame \"" + frame + "\"");
}

}  // namespace derrick
