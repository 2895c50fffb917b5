#include "kit/idle_hint.h"

#include <algorithm>
#include <cmath>

#include "kit/drag_base.h"
#include "kit/sprite_button.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/faults.h"

namespace derrick {

DERRICK_COMPONENT(IdleHint);

namespace {

// The hand's motions, in seconds: it fades in on the thing, presses, travels or holds,
// lets go, fades out and rests before the next round.
constexpr float kFadeIn = 0.3f, kPress = 0.2f, kHold = 0.5f, kLetGo = 0.2f, kFadeOut = 0.3f,
                kRest = 0.6f;
constexpr float kTravel = IdleHint::kTravel;
constexpr float kSqueezed = 0.86f;       // the hand's scale while it presses
constexpr float kHoverDistance = 0.32f;  // how far off the button the hand waits to press it
// The hand leans a little, its finger up and to the left; over the lowest part of the
// screen it comes from above instead, so that it is never cut off by the frame's edge.
constexpr float kUpright = 20, kFromAbove = 160;
constexpr float kLowScreen = 0.68f;  // fraction of the frame's height
// How much the ring at the fingertip widens. It spreads up to its laid-out size and never
// past it: art is rasterised at the size the scene lays it out at, so a ring grown beyond
// it would be rasterised again while the scene runs.
constexpr float kRingGrowth = 0.9f;
constexpr float kPi = 3.14159265f;
constexpr float kPressRound = kFadeIn + kPress + kHold + kLetGo + kFadeOut + kRest;
constexpr float kDragRound = kFadeIn + kPress + kTravel + kLetGo + kFadeOut + kRest;
// The picture of the scenes' own hint hands (prefabs/pointer.json), the same glove as this
// hand's own.
constexpr std::string_view kSceneHandImage = "ui/hand";

float smooth(float v) { return 0.5f - 0.5f * std::cos(kPi * std::clamp(v, 0.0f, 1.0f)); }
float part(float t, float from, float length) { return std::clamp((t - from) / length, 0.f, 1.f); }
Vec3 lerp(const Vec3& a, const Vec3& b, float v) { return a + (b - a) * v; }

}  // namespace

IdleHint* IdleHint::inScene(std::string_view waitingFor) {
  if (GameObject* o = world().find(kObjectName))
    if (IdleHint* hint = o->get<IdleHint>()) return hint;
  reportFault("waits for " + std::string(waitingFor) +
              ", but the scene has no idle hint (add the \"idle-hint\" prefab to its layout)");
  return nullptr;
}

// The hint never changes what the scene does: a thing that cannot be found now (hidden, or
// not there yet) is simply nothing to show.
IdleHint::Step IdleHint::stepOf(Kind kind, std::string_view thing, std::string_view target) {
  GameObject* t = tryFind(thing);
  GameObject* goal = kind == Kind::Press ? nullptr : tryFind(target);
  if (kind == Kind::Either && (!t || !goal)) {  // one button left is a plain press
    if (!t && !goal) return {};
    return {Kind::Press, (t ? t : goal)->id(), {}};
  }
  if (!t || (kind == Kind::Drag && !goal)) return {};
  return {kind, t->id(), goal ? goal->id() : ObjectId{}};
}

void IdleHint::awaitPress(std::string_view button) {
  if (IdleHint* hint = inScene("a press of \"" + std::string(button) + "\""))
    hint->waitFor(stepOf(Kind::Press, button, {}));
}

void IdleHint::awaitPressNow(std::string_view button) {
  if (IdleHint* hint = inScene("a press of \"" + std::string(button) + "\" at once")) {
    Step step = stepOf(Kind::Press, button, {});
    step.now = step.kind != Kind::Nothing;
    hint->waitFor(step);
  }
}

void IdleHint::awaitDrag(std::string_view thing, std::string_view target) {
  if (IdleHint* hint =
          inScene("\"" + std::string(thing) + "\" carried to \"" + std::string(target) + "\""))
    hint->waitFor(stepOf(Kind::Drag, thing, target));
}

void IdleHint::awaitEither(std::string_view button, std::string_view other) {
  if (IdleHint* hint =
          inScene("a press of \"" + std::string(button) + "\" or \"" + std::string(other) + "\""))
    hint->waitFor(stepOf(Kind::Either, button, other));
}

void IdleHint::awaitNothingYet() {
  if (IdleHint* hint = inScene("its turn")) hint->waitFor({Kind::Later, {}, {}});
}

void IdleHint::awaitNothing() {
  if (GameObject* o = world().find(kObjectName))
    if (IdleHint* hint = o->get<IdleHint>()) hint->waitFor({});
}

void IdleHint::showNow() {
  if (GameObject* o = world().find(kObjectName))
    if (IdleHint* hint = o->get<IdleHint>()) hint->hurry_ = true;
}

void IdleHint::waitFor(Step step) {
  if (step == step_) return;
  if (step_.kind == Kind::Nothing || step.kind == Kind::Nothing) idle_ = 0;
  step_ = step;
  hide();
}

void IdleHint::start() {
  if (GameObject* r = object().child(0)) ringSize_ = r->localScale().x;
  hide();
}

// A finger could do it now: the thing is active and usable (a button enabled, a thing to
// carry with its drag component), its point is on screen and a press there reaches the
// thing itself, not something in front of it; the target is active and on screen too.
bool IdleHint::canDoNow(const GameObject& thing, const GameObject* target) const {
  if (!thing.activeInHierarchy() || (target && !target->activeInHierarchy())) return false;
  if (step_.kind == Kind::Press || step_.kind == Kind::Either)
    if (const SpriteButton* b = thing.get<SpriteButton>(); b && !b->isActiveAndEnabled())
      return false;
  if (step_.kind == Kind::Drag)
    if (const DragBase* d = thing.get<DragBase>(); !d || !d->isActiveAndEnabled()) return false;
  Camera* cam = mainCamera();
  if (!cam) return false;
  const Vec2 frame = engine().screenSize;
  auto onScreen = [&](Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= frame.x && p.y <= frame.y; };
  Vec2 at = cam->worldToScreen(pointOf(thing), frame);
  if (!onScreen(at)) return false;
  if (target && !onScreen(cam->worldToScreen(pointOf(*target), frame))) return false;
  if (!thing.get<BoxCollider>()) return true;
  auto hit = physics().raycast(cam->screenToRay(at, frame));
  return hit && &hit->collider->object() == &thing;
}

GameObject* IdleHint::choiceNow() const {
  GameObject* first = resolve(step_.thing);
  GameObject* second = resolve(step_.target);
  const bool firstOk = first && canDoNow(*first, nullptr);
  const bool secondOk = second && canDoNow(*second, nullptr);
  if (firstOk && secondOk) return static_cast<int>(cycle_ / kPressRound) % 2 ? second : first;
  return firstOk ? first : secondOk ? second : nullptr;
}

void IdleHint::update() {
  const Input& in = engine().input();
  if (in.primaryWentDown() || in.primaryHeld()) {  // the child acts: the hand makes way
    idle_ = 0;
    hide();
    return;
  }
  if (step_.kind == Kind::Nothing) {
    hurry_ = false;
    hide();
    return;
  }
  idle_ += deltaTime();
  if (step_.now || hurry_) idle_ = std::max(idle_, kPatience);
  hurry_ = false;
  if (step_.kind == Kind::Either) {
    GameObject* button = idle_ < kPatience ? nullptr : choiceNow();
    if (!button) {
      hide();
      return;
    }
    if (showing_)
      cycle_ += deltaTime();
    else
      showing_ = true;
    const Vec3 at = pointOf(*button);
    lean(at.y);
    showPress(at, cycle_, sceneHandShown());
    return;
  }
  GameObject* thing = resolve(step_.thing);
  GameObject* target = step_.kind == Kind::Drag ? resolve(step_.target) : nullptr;
  if (idle_ < kPatience || !thing || (step_.kind == Kind::Drag && !target) ||
      !canDoNow(*thing, target)) {
    hide();
    return;
  }
  if (showing_)
    cycle_ += deltaTime();
  else
    showing_ = true;  // a new round starts at its beginning
  const Vec3 from = pointOf(*thing);
  const Vec3 to = step_.kind == Kind::Drag ? pointOf(*target) : from;
  lean(std::min(from.y, to.y));
  if (step_.kind == Kind::Press || sceneHandShown())
    showPress(from, cycle_, sceneHandShown());  // under the scene's hand, a ring on the thing
  else
    showDrag(from, to, cycle_);
}

GameObject* IdleHint::pointsAt() const {
  if (!showing_) return nullptr;
  return step_.kind == Kind::Either ? choiceNow() : resolve(step_.thing);
}

bool IdleHint::pressingNow() const {
  if (!showing_ || (step_.kind != Kind::Press && step_.kind != Kind::Either)) return false;
  const float t = std::fmod(cycle_, kPressRound);
  return t >= kFadeIn + kPress && t < kFadeIn + kPress + kHold;
}

// The scene's own hint hand (the "pointer" prefab's picture) is up on the screen: one hand
// at a time, so this one brings none of its own.
bool IdleHint::sceneHandShown() const {
  Camera* cam = mainCamera();
  if (!cam) return false;
  const Vec2 frame = engine().screenSize;
  bool found = false;
  world().forEachObject([&](GameObject& o) {
    if (found || &o == &object() || !o.activeInHierarchy()) return;
    const Sprite* s = o.get<Sprite>();
    if (!s || !s->enabled() || s->color.a < 0.5f || s->image() != kSceneHandImage) return;
    const Vec2 tip = cam->worldToScreen(o.position(), frame);  // it hangs from its fingertip
    found = tip.x >= 0 && tip.y >= 0 && tip.x <= frame.x && tip.y <= frame.y;
  });
  return found;
}

void IdleHint::lean(float lowestY) {
  Camera* cam = mainCamera();
  const Vec2 frame = engine().screenSize;
  bool low = cam && cam->worldToScreen({0, lowestY, 0}, frame).y > kLowScreen * frame.y;
  float angle = low ? kFromAbove : kUpright;
  object().setEulerAngles({0, 0, angle});
  float r = angle * kPi / 180;
  hover_ = Vec3{std::sin(r), -std::cos(r), 0} * kHoverDistance;  // towards the hand's wrist
}

// Fade in just off the button, move onto it and squeeze (a ring spreads from the
// fingertip), hold, let go, fade out, rest. While the scene's own hand is up only the ring
// spreads, in the same rhythm, from the thing.
void IdleHint::showPress(const Vec3& at, float t, bool ringOnly) {
  t = std::fmod(t, kPressRound);
  float in = part(t, 0, kFadeIn);
  float down = smooth(part(t, kFadeIn, kPress)) - smooth(part(t, kFadeIn + kPress + kHold, kLetGo));
  float out = part(t, kFadeIn + kPress + kHold + kLetGo, kFadeOut);
  float ring = part(t, kFadeIn + kPress * 0.5f, kHold + kLetGo);
  if (ringOnly) {
    pose(at, in * (1 - out), 1, ring);
    if (Sprite* s = object().get<Sprite>()) s->color.a = 0;
    return;
  }
  pose(lerp(at + hover_, at, std::max(down, smooth(part(t, 0, kFadeIn + kPress)))), in * (1 - out),
       1 - (1 - kSqueezed) * down, ring);
}

// Fade in on the thing, press it, carry it to the target, let go there, fade out, rest.
void IdleHint::showDrag(const Vec3& from, const Vec3& to, float t) {
  t = std::fmod(t, kDragRound);
  float in = part(t, 0, kFadeIn);
  float down =
      smooth(part(t, kFadeIn, kPress)) - smooth(part(t, kFadeIn + kPress + kTravel, kLetGo));
  float along = smooth(part(t, kFadeIn + kPress, kTravel));
  float out = part(t, kFadeIn + kPress + kTravel + kLetGo, kFadeOut);
  pose(lerp(from, to, along), in * (1 - out), 1 - (1 - kSqueezed) * down, 0);
}

void IdleHint::pose(const Vec3& at, float alpha, float squeeze, float ring) {
  object().setPosition({at.x, at.y, object().position().z});
  object().setLocalScale({squeeze, squeeze, 1});
  if (Sprite* s = object().get<Sprite>()) s->color.a = alpha;
  if (GameObject* r = object().child(0))
    if (Sprite* s = r->get<Sprite>()) {
      s->color.a = ring > 0 && ring < 1 ? alpha * (1 - ring) : 0;
      // From its smallest to its laid-out size; it does not shrink with the hand.
      float grown = ringSize_ * (1 + kRingGrowth * ring) / (1 + kRingGrowth) / squeeze;
      r->setLocalScale({grown, grown, 1});
    }
}

void IdleHint::hide() {
  showing_ = false;
  cycle_ = 0;
  if (Sprite* s = object().get<Sprite>()) s->color.a = 0;
  if (GameObject* r = object().child(0))
    if (Sprite* s = r->get<Sprite>()) s->color.a = 0;
}

}  // namespace derrick
