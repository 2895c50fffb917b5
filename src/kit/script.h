// The base of every scene script, drag component, effect component and trigger handler:
// the game's action vocabulary ("move drill to ...", "show hint", "random voice").
//
// Every action that needs a scene object looks it up by name again; a missing or inactive
// object ends the operation at that point (the lookup throws ObjectMissing, and the frame
// loop ends the operation quietly), so what was done before stays done.
//
//   void s1::dragDrill() {
//     moveTo("drill", TweenArgs().x(-8.71).y(1.56).time(1).ease(Ease::easeOutBounce)
//                         .then("dragDrill", object()));
//     hideHint("pointer1");
//   }
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/game_object.h"
#include "platform/object_missing.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/sequence.h"
#include "platform/sprite.h"
#include "platform/tweens.h"

namespace derrick {

class SpriteButton;

// The vocabulary itself, for code that acts on the scene without being one of its
// components (a land scene's trigger rules). Script carries it for every component.
struct Actions {
  // Lookup of the active object of that name; throws ObjectMissing when there is none.
  static GameObject& find(std::string_view name);
  static GameObject* tryFind(std::string_view name);
  // A component the action needs; throws ObjectMissing when the object lacks it.
  template <class T>
  static T& need(GameObject& o, const char* what) {
    if (T* c = o.get<T>()) return *c;
    missing(o, what);
  }
  [[noreturn]] static void missing(const GameObject& o, const char* what);
  // A part of an operation that a missing object ends on its own, so that the rest of the
  // operation still runs (the land trigger handler tests several pairs in one event).
  template <class Body>
  static void branch(Body&& body) {
    try {
      body();
    } catch (const ObjectMissing&) {
    }
  }

  // Tween steps and their control.
  // `at` is the line that asks, named by a fault in the request (a misspelt completion).
  static void moveTo(GameObject& o, TweenRequest r, SourceLocation at = SourceLocation::current()) {
    tweens().move(o, std::move(r), at);
  }
  static void moveTo(std::string_view name, TweenRequest r,
                     SourceLocation at = SourceLocation::current()) {
    moveTo(find(name), std::move(r), at);
  }
  static void rotateTo(GameObject& o, TweenRequest r,
                       SourceLocation at = SourceLocation::current()) {
    tweens().rotate(o, std::move(r), at);
  }
  static void rotateTo(std::string_view name, TweenRequest r,
                       SourceLocation at = SourceLocation::current()) {
    rotateTo(find(name), std::move(r), at);
  }
  static void scaleTo(GameObject& o, TweenRequest r,
                      SourceLocation at = SourceLocation::current()) {
    tweens().scale(o, std::move(r), at);
  }
  static void scaleTo(std::string_view name, TweenRequest r,
                      SourceLocation at = SourceLocation::current()) {
    scaleTo(find(name), std::move(r), at);
  }
  static void stopTweens(GameObject& o) { tweens().stop(o); }
  static void stopTweens(std::string_view name) { stopTweens(find(name)); }
  static void pauseTweens(GameObject& o) { tweens().pause(o); }
  static void pauseTweens(std::string_view name) { pauseTweens(find(name)); }
  static void resumeTweens(GameObject& o) { tweens().resume(o); }
  static void resumeTweens(std::string_view name) { resumeTweens(find(name)); }
  // Sounds and particles on named objects.
  static void playSound(std::string_view name);
  static void stopSound(std::string_view name);
  static void playSoundUnlessPlaying(std::string_view name);
  static void randomHitSound();  // "random"+k, k uniform in 1..8
  static void randomVoice();     // "voice"+k, k uniform in 1..8
  static void playParticles(std::string_view name);
  static void stopParticles(std::string_view name);
  static void playParticlesUnlessPlaying(std::string_view name);
  // The burst of a named particle effect at the place of the action: the shared "reward"
  // burst moved onto the part that was fitted or the bolt that was tightened.
  static void playParticlesAt(std::string_view name, const GameObject& place);
  // The point a finger aims at on an object: its collider's centre, else its sprite's,
  // else its position (as the play scripts aim).
  static Vec3 pointOf(const GameObject& o);

  // Buttons, hints, sprites, colliders. A control can be pressed while its sprite button and
  // its collider are both on; a ButtonLook on it shows which at once.
  static void enableButton(std::string_view name);
  static void disableButton(std::string_view name);
  static void enableCollider(std::string_view name);
  static void disableCollider(std::string_view name);
  // Both together: a press in progress on a control switched off ends unheard (no release).
  static void switchOn(std::string_view name) {
    enableCollider(name);
    enableButton(name);
  }
  static void switchOff(std::string_view name) {
    disableButton(name);
    disableCollider(name);
  }
  static void showHint(std::string_view name) { setColor(name, {1, 1, 1, 1}); }
  static void hideHint(std::string_view name) { setColor(name, {1, 1, 1, 0}); }
  static void setColor(std::string_view name, Color c) { setColor(find(name), c); }
  static void setColor(GameObject& o, Color c);
  static void setSortingOrder(std::string_view name, int order) {
    setSortingOrder(find(name), order);
  }
  static void setSortingOrder(GameObject& o, int order);
  static Sprite& spriteOf(GameObject& o) { return need<Sprite>(o, "sprite"); }
  static BoxCollider& colliderOf(GameObject& o) { return need<BoxCollider>(o, "box collider"); }

  // The camera and the screen.
  static Camera& camera();
  static void setCameraAspect(float aspect) { camera().aspect = aspect; }
  static void setCameraSize(float size) { camera().orthographicSize = size; }
  static void lockLandscape();
  // The camera glides to centre (world) in kZoomGlide seconds while its view widens from
  // `from` until it is wider than `size`, then `then` runs. Each step adds one frame's time
  // but spans two frames: the view widens at half a unit a second. A sequence for the
  // scene to start: startSequence(zoomOutTo({0, 0}, 6.2f, [this] { ... })).
  static constexpr double kZoomGlide = 6.2;
  static constexpr float kSceneViewSize = 3.2f;  // the view every scene's layout starts with
  static Sequence zoomOutTo(Vec2 centre, float size, std::function<void()> then,
                            float from = kSceneViewSize);

  // The end of a scene's task, as every scene says it: the task-complete burst "endtask",
  // its jingle and a spoken praise, then "next" springs up to `scale` (with pop's
  // completion call, if it has one) and the idle hint waits for it.
  static void popNext(float scale, TweenArgs pop = {}) {
    celebrate();
    offerNext(scale, std::move(pop));
  }
  static void celebrate();
  static void offerNext(float scale, TweenArgs pop = {});
  // A random praise of the voice bank, unless one is being spoken already.
  static void praise();
  // After a crash, once the bump has played out: "replay" springs up, the hand waits on it.
  static void offerReplay();

  // Components at run time.
  template <class T>
  static T& addComponent(GameObject& o) {
    return o.add<T>();
  }
  template <class T>
  static void removeComponent(GameObject& o) {
    o.remove<T>();
  }
  static void destroy(GameObject& o);

  // Scenes, delayed calls, the log, random picks.
  static void loadScene(int index);
  static void callLaterOn(GameObject& o, std::string_view method, double delay,
                          SourceLocation at = SourceLocation::current());
  static void log(std::string_view text) { debugLog(text); }
  static int randomRange(int lo, int hiExclusive);
  static float randomValue();
  static float frameTime() { return deltaTime(); }
  // A member of a numbered family: numbered("nail", 3) is "nail3".
  static std::string numbered(std::string_view stem, int n) {
    return std::string(stem) + std::to_string(n);
  }
};

class Script : public Behaviour, public Actions {
 public:
  // A completion call to this script's object.
  TweenArgs thenHere(std::string_view method) const { return TweenArgs().then(method, object()); }
};

}  // namespace derrick
