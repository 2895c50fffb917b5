// What every drag component shares: the object follows the primary pointer from the press
// on, keeping the offset it had under the finger, at a fixed depth; listeners hear of the
// press, each drag step and the release, after the member's own actions.
//
// Pointer events reach a drag component only through its object's box collider (the engine
// sends the press to the nearest collider under the pointer, then every drag step and the
// release to that object, wherever the pointer goes). A component added while a finger is
// already down on its object waits for the next press.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/script.h"

namespace derrick {

class DragBase : public Script {
 public:
  using Callbacks = std::vector<std::function<void()>>;

  // Its third value is the depth at which pointer positions become world positions.
  Vec3 screenPoint{};
  // The object's position minus the pointer's world position at the press.
  Vec3 offset{};
  Callbacks ActionDownEvent, ActionMoveEvent, ActionUpEvent;

  void onPointerDown() final;
  void onPointerDrag() final;
  void onPointerUp() final;
  void configure(FieldReader& f) override;

  // The world point under the primary pointer, through the main camera.
  Vec3 pointerWorld() const;
  // The snap test: strictly within tolerance of the outline on both axes. Both objects are
  // looked up again for every comparison, as the part moves while it is held.
  static bool within(std::string_view part, std::string_view outline, float tolerance);

 protected:
  // The member's own actions, run after the offset / the follow / before the notification.
  virtual void pressActions() {}
  virtual void dragActions() {}
  virtual void releaseActions() {}
  // The depth the held object is kept at.
  virtual float holdDepth() const { return 0; }

  static void notify(const Callbacks& listeners);

 private:
  bool held_ = false;  // this component saw the press of the finger now down
};

// The members with game logic: they remember where the object was and put it back there
// when it is let go anywhere but at its goal.
class PutBackDrag : public DragBase {
 public:
  // The object's world position and sorting order when the component started.
  Vec3 pos{};
  int sort_ord = 0;

  void start() override;

 protected:
  // Where sort_ord is read from; the object's own sorting order unless a member says else.
  virtual int startingOrder() { return spriteOf(object()).sortingOrder; }
  // Shows the pointer cursor, then the member's release.
  void releaseActions() final;
  virtual void letGo() {}

  // Held above the scene: its tweens wait and it draws at sorting order 60.
  void lift(int order = 60);
  // Let go away from its goal: tweens go on, order and position come back, marker hidden.
  void putBack(std::string_view marker);
  // Fitted once the part comes strictly within tolerance of its outline on both axes: the
  // part leaves the finger for good (this component and the part's collider go), it
  // vanishes and the outline, drawn in full under `group`, takes its place, with the click
  // of a part going in. Gives the outline, or nullptr while the part is not close enough.
  GameObject* fitOnto(std::string_view part, std::string_view outline, float tolerance,
                      std::string_view group);
  bool named(std::string_view name) const { return object().name() == name; }
  // The object is the current one of a numbered family: "nail"+nailCount, "part"+partCount.
  bool current(std::string_view stem, int n) const { return named(numbered(stem, n)); }
  bool tagged(std::string_view tag) const { return object().tag() == tag; }
  static void showMarker(std::string_view name) { setColor(name, {1, 1, 1, 1}); }
  static void hideMarker(std::string_view name) { setColor(name, {1, 1, 1, 0}); }
};

}  // namespace derrick
