// A component: one behaviour or one piece of an object (sprite, collider, sound, script).
//
// Components belong to their object and die with it. A component added at run time starts
// after the operation that added it has finished and before its first per-frame step; a
// removed one gets no further pointer, frame, trigger or message events from the end of the
// frame on (removal waits for the end of the frame, so nothing is freed while in use).
//
//   class Spinner : public Component {
//     void update() override { object().rotate({0, 0, 90 * deltaTime()}); }
//   };
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/messages.h"
#include "platform/object_id.h"

namespace derrick {

class GameObject;
class BoxCollider;
class FieldReader;
class LayoutChecker;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& object() const { return *object_; }
  ComponentRef ref() const;
  uint64_t serial() const { return serial_; }

  bool enabled() const { return enabled_; }
  // Enabling or disabling runs onEnable / onDisable when the object is active.
  void setEnabled(bool on);
  // Active object and enabled component: it receives frame, pointer and trigger events.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool removing() const { return removing_; }

  // The operations this class offers by name (tween completions, delayed calls, button
  // messages). Classes without operations keep the empty table.
  virtual const MethodTable& methods() const { return MethodTable::none(); }
  // What the physics step asks of every component at every step, without a dynamic_cast.
  virtual BoxCollider* asBoxCollider() { return nullptr; }
  virtual bool isRigidbody() const { return false; }
  // How much larger than it is now this component may make `drawn` (its own object or one
  // below it) for a moment, as a held button grows: the art is made that large from the start.
  virtual float growth(const GameObject& drawn) const {
    (void)drawn;
    return 1;
  }

  // Layout fields, read when the scene is built; unknown fields are refused by the reader.
  virtual void configure(FieldReader&) {}
  // Checks that need the whole scene (button bindings against their targets).
  virtual void check(LayoutChecker&) const {}

  // Life cycle, driven by the frame loop.
  virtual void awake() {}  // early start phase, before any start of the same scene
  virtual void start() {}
  // Before every component's update: controls that watch the pointer (sprite buttons).
  virtual void preUpdate() {}
  virtual void update() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // A scene was just built and started, before its first frame is drawn (objects kept
  // across loads put themselves in place for the new camera here).
  virtual void onSceneLoaded() {}

  // Trigger volumes: another collider entered / stays in a volume this object takes part in.
  virtual void onTriggerEnter(BoxCollider&) {}
  virtual void onTriggerStay(BoxCollider&) {}

  // A press landed on this object's collider with nothing in front of it: a finger's
  // (its id) or the mouse's (-1). Every finger's press comes here, before the frame's steps.
  virtual void onPressBegan(int finger) { (void)finger; }
  // The primary pointer went down on this object's collider, is held, went up.
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}

 protected:
  // The object (or a parent) was hidden; scripts end their timed sequences here.
  virtual void objectHidden() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* object_ = nullptr;
  uint64_t serial_ = 0;
  bool enabled_ = true;
  bool started_ = false;
  bool awoken_ = false;
  bool queuedToStart_ = false;  // in the world's list of components waiting for their start
  bool removing_ = false;
};

}  // namespace derrick
