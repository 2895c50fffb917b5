/*
 * Carries out the scripts' actions by resolving names to objects and components, then passing the
 * work to them, the tweens, the scheduler or the engine. Most named actions go through find() and
 * need(), so a failed lookup leaves the steps after it undone. Switching a button or collider also
 * refreshes the control's look. At the end of a task celebrate() plays the burst and jingle and
 * calls praise(), while offerNext() springs up the button and passes it to the idle hint.
 */
#include "kit/script.h"

#include "kit/button_look.h"
#include "kit/idle_hint.h"
#include "kit/sprite_button.h"
#include "platform/engine.h"
#include "platform/object_missing.h"
#include "platform/random.h"
#include "platform/scheduler.h"
#include "platform/services.h"

namespace derrick {

GameObject& Actions::find(std::string_view name) {
  if (GameObject* o = world().find(name)) return *o;
  throw ObjectMissing("no active object \"" + std::string(name) + "\"");
}

// Gives null where find() throws, for objects a caller can do without, as in praise().
GameObject* Actions::tryFind(std::string_view name) { return world().find(name); }

void Actions::missing(const GameObject& o, const char* what) {
  throw ObjectMissing("\"" + o.name() + "\" has no " + what);
}

void Actions::playSound(std::string_view name) {
  need<SoundSource>(find(name), "sound source").play();
}

void Actions::stopSound(std::string_view name) {
  need<SoundSource>(find(name), "sound source").stop();
}

void Actions::playSoundUnlessPlaying(std::string_view name) {
  auto& s = need<SoundSource>(find(name), "sound source");
  if (!s.isPlaying()) s.play();
}

// The upper bound is exclusive, so 9 lets 8 be drawn.
void Actions::randomHitSound() { playSound("random" + std::to_string(randomRange(1, 9))); }
void Actions::randomVoice() { playSound("voice" + std::to_string(randomRange(1, 9))); }

void Actions::playParticles(std::string_view name) {
  need<ParticleEffect>(find(name), "particle effect").play();
}

void Actions::stopParticles(std::string_view name) {
  need<ParticleEffect>(find(name), "particle effect").stop();
}

void Actions::playParticlesUnlessPlaying(std::string_view name) {
  auto& p = need<ParticleEffect>(find(name), "particle effect");
  if (!p.isPlaying()) p.play();
}

void Actions::playParticlesAt(std::string_view name, const GameObject& place) {
  GameObject& burst = find(name);
  // Looked up before the move, so an object without an effect throws while it still stands where
  // it was.
  auto& effect = need<ParticleEffect>(burst, "particle effect");
  const Vec3 at = pointOf(place);
  // Only x and y follow the place; the burst keeps its own z and so its depth.
  burst.setPosition({at.x, at.y, burst.position().z});
  effect.play();
}

Vec3 Actions::pointOf(const GameObject& o) {
  if (const BoxCollider* c = o.get<BoxCollider>()) return c->worldBox().center;
  if (const Sprite* s = o.get<Sprite>()) return s->worldCenter();
  return o.position();
}

namespace {
// A control's look follows at once when it is switched.
void showUsable(GameObject& control) {
  if (ButtonLook* look = control.get<ButtonLook>()) look->refresh();
}
}  // namespace

void Actions::enableButton(std::string_view name) {
  GameObject& o = find(name);
  need<SpriteButton>(o, "sprite button").setEnabled(true);
  showUsable(o);
}

void Actions::disableButton(std::string_view name) {
  GameObject& o = find(name);
  need<SpriteButton>(o, "sprite button").setEnabled(false);
  showUsable(o);
}

void Actions::enableCollider(std::string_view name) {
  GameObject& o = find(name);
  colliderOf(o).setEnabled(true);
  showUsable(o);
}

void Actions::disableCollider(std::string_view name) {
  GameObject& o = find(name);
  colliderOf(o).setEnabled(false);
  showUsable(o);
}

void Actions::setColor(GameObject& o, Color c) {
  // The sprite comes first: on an object with both, the text keeps its colour.
  if (Sprite* s = o.get<Sprite>())
    s->color = c;
  else if (Text* t = o.get<Text>())
    t->color = c;
  else
    missing(o, "sprite");
}

void Actions::setSortingOrder(GameObject& o, int order) { spriteOf(o).sortingOrder = order; }

Camera& Actions::camera() {
  if (Camera* c = mainCamera()) return *c;
  throw ObjectMissing("no main camera");
}

void Actions::lockLandscape() { app().requestOrientation(Orientation::LandscapeLeft); }

// The parameters are taken by value because the coroutine must hold them across its waits; a
// reference could dangle by the time `then` runs.
Sequence Actions::zoomOutTo(Vec2 centre, float size, std::function<void()> then, float from) {
  co_await wait(0.01);
  moveTo("Main Camera", TweenArgs().x(centre.x).y(centre.y).time(kZoomGlide).ease(Ease::linear));
  float widened = 0;
  // From 3.2 to 6.2 the view widens 3 units at half a unit a second, about 6 seconds, close to the
  // glide's 6.2. If the camera is already wider than size, the loop is skipped and `then` runs
  // while the glide is still under way.
  while (camera().orthographicSize <= size) {
    co_await wait(0.01);
    widened += frameTime();
    setCameraSize(from + widened);
    co_await wait(0.001);
  }
  if (then) then();
}

void Actions::celebrate() {
  playParticles("endtask");
  playSound("endtask");
  praise();
}

void Actions::praise() {
  // The range matches the names randomVoice() draws from, so change both together. A voice that is
  // absent or has no sound source is passed over here without a throw.
  for (int k = 1; k <= 8; ++k)
    if (GameObject* voice = tryFind(numbered("voice", k)))
      if (const SoundSource* s = voice->get<SoundSource>(); s && s->isPlaying()) return;
  randomVoice();
}

void Actions::offerReplay() {
  scaleTo("replay", TweenArgs().x(1).y(1).time(0.7).ease(Ease::easeOutElastic));
  IdleHint::awaitPress("replay");
}

void Actions::offerNext(float scale, TweenArgs pop) {
  // These are set on top of the caller's pop, which is there to bring a completion call; its
  // scale, time and ease are decided here.
  pop.x(scale).y(scale).time(0.7).ease(Ease::easeOutElastic);
  scaleTo("next", std::move(pop));
  IdleHint::awaitPress("next");
}

void Actions::destroy(GameObject& o) { world().destroy(o); }

void Actions::loadScene(int index) { engine().requestScene(index); }

void Actions::callLaterOn(GameObject& o, std::string_view method, double delay, SourceLocation at) {
  Component* target = o.findOperation(method);
  // An unknown method is reported as a fault at the asking line and nothing is scheduled, but the
  // caller carries on, unlike after a failed find().
  if (!target) {
    reportFault(at, "asked for a delayed call of \"" + std::string(method) + "\" on \"" + o.name() +
                        "\", but " + noSuchOperation(o, method));
    return;
  }
  // The name is taken from the target's method table, since the caller's string_view need not
  // outlive this call while the delay runs.
  scheduler().callLater(target->ref(), target->methods().nameOf(method), delay);
}

int Actions::randomRange(int lo, int hiExclusive) { return random().range(lo, hiExclusive); }
float Actions::randomValue() { return random().value(); }

}  // namespace derrick
