/*
 * Gives scripts short calls onto the world, sounds, particles, buttons, camera and scheduler. The
 * helpers that take an object's name look it up through find, which throws ObjectMissing when
 * there is none; tryFind returns null instead, for callers to whom absence is a normal case. A
 * delayed call that cannot be made is reported as a fault and dropped, without an exception.
 */
#include "kit/script.h"

#include "kit/sprite_button.h"
#include "platform/engine.h"
#include "platform/object_missing.h"
#include "platform/random.h"
#include "platform/scheduler.h"
#include "platform/services.h"

namespace derrick {

GameObject& Script::find(std::string_view name) {
  if (GameObject* o = world().find(name)) return *o;
  throw ObjectMissing("no active object \"" + std::string(name) + "\"");
}

GameObject* Script::tryFind(std::string_view name) { return world().find(name); }

// Always throws, so setColor can end on it without handling a return.
void Script::missing(const GameObject& o, const char* what) {
  throw ObjectMissing("\"" + o.name() + "\" has no " + what);
}

void Script::playSound(std::string_view name) {
  need<SoundSource>(find(name), "sound source").play();
}

void Script::stopSound(std::string_view name) {
  need<SoundSource>(find(name), "sound source").stop();
}

void Script::playSoundUnlessPlaying(std::string_view name) {
  auto& s = need<SoundSource>(find(name), "sound source");
  if (!s.isPlaying()) s.play();
}

// The upper bound is excluded, so this plays one of "random1" to "random8"; the scene needs a
// sound object for each, since find throws on a missing name. The same goes for "voice1" to
// "voice8" below.
void Script::randomHitSound() { playSound("random" + std::to_string(randomRange(1, 9))); }
void Script::randomVoice() { playSound("voice" + std::to_string(randomRange(1, 9))); }

void Script::playParticles(std::string_view name) {
  need<ParticleEffect>(find(name), "particle effect").play();
}

void Script::stopParticles(std::string_view name) {
  need<ParticleEffect>(find(name), "particle effect").stop();
}

void Script::playParticlesUnlessPlaying(std::string_view name) {
  auto& p = need<ParticleEffect>(find(name), "particle effect");
  if (!p.isPlaying()) p.play();
}

void Script::playParticlesAt(std::string_view name, const GameObject& place) {
  GameObject& burst = find(name);
  auto& effect = need<ParticleEffect>(burst, "particle effect");
  const Vec3 at = pointOf(place);
  // Keeps the effect's own z, so that moving it to a place does not change its depth.
  burst.setPosition({at.x, at.y, burst.position().z});
  effect.play();
}

// The collider's centre comes first, then the sprite's, and the bare position last, as that may
// lie off the visible middle. IdleHint casts its ray through this point and expects to hit the
// thing's own collider, so the order matters there.
Vec3 Script::pointOf(const GameObject& o) {
  if (const BoxCollider* c = o.get<BoxCollider>()) return c->worldBox().center;
  if (const Sprite* s = o.get<Sprite>()) return s->worldCenter();
  return o.position();
}

void Script::enableButton(std::string_view name) {
  need<SpriteButton>(find(name), "sprite button").setEnabled(true);
}

void Script::disableButton(std::string_view name) {
  need<SpriteButton>(find(name), "sprite button").setEnabled(false);
}

void Script::setColor(GameObject& o, Color c) {
  // A sprite takes precedence: on an object with both, the text keeps its colour.
  if (Sprite* s = o.get<Sprite>())
    s->color = c;
  else if (Text* t = o.get<Text>())
    t->color = c;
  else
    missing(o, "sprite");
}

void Script::setSortingOrder(GameObject& o, int order) { spriteOf(o).sortingOrder = order; }

Camera& Script::camera() {
  if (Camera* c = mainCamera()) return *c;
  throw ObjectMissing("no main camera");
}

void Script::lockLandscape() { app().requestOrientation(Orientation::LandscapeLeft); }

void Script::destroy(GameObject& o) { world().destroy(o); }

void Script::loadScene(int index) { engine().requestScene(index); }

void Script::callLaterOn(GameObject& o, std::string_view method, double delay) {
  // Looked up now and not when the delay ends, so a wrong method name is reported at the call that
  // made it.
  Component* target = o.findOperation(method);
  if (!target) {
    reportFault("asked for a delayed call of \"" + std::string(method) + "\" on \"" + o.name() +
                "\", but " + noSuchOperation(o, method));
    return;
  }
  // The scheduler gets a string of its own, because the view's characters may be gone before the
  // delay is over.
  scheduler().callLater(target->ref(), std::string(method), delay);
}

int Script::randomRange(int lo, int hiExclusive) { return random().range(lo, hiExclusive); }
float Script::randomValue() { return random().value(); }

}  // namespace derrick
