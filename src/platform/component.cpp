/*
 * Resolves component references and applies enabling and disabling. A reference holds ids instead
 * of a pointer, so it yields null once the object or component is gone or being removed.
 */
#include "platform/component.h"

#include "platform/game_object.h"
#include "platform/world.h"

namespace derrick {

ComponentRef Component::ref() const { return {object_->id(), serial_}; }

Component* ComponentRef::get() const {
  GameObject* o = resolve(object);
  if (!o) return nullptr;
  for (const auto& c : o->components())
    if (c->serial() == serial) return c->removing() ? nullptr : c.get();
  return nullptr;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !removing_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (removing_ || !object_->activeInHierarchy()) return;
  if (on) {
    // A component that has not started is queued for its start instead of getting onEnable; one
    // disabled before its start gets no onDisable.
    if (started_)
      runGuarded(*this, "enable", [&] { onEnable(); });
    else
      object_->world().queueStart(*this);
  } else if (started_) {
    runGuarded(*this, "disable", [&] { onDisable(); });
  }
}

}  // namespace derrick
