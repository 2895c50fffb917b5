/*
 * Blinks an object through its alpha, with a sequence that starts a fresh copy of itself instead
 * of looping.
 */
#include "kit/blink_effect.h"

#include "platform/component_registry.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(BlinkEffect);

void BlinkEffect::configure(FieldReader& f) { f.read("time", time); }

Sequence BlinkEffect::blink() {
  setColor(object(), {1, 1, 1, 0});
  // Replaces the time read from the layout before any wait uses it.
  time = randomValue();
  co_await wait(time);
  setColor(object(), {1, 1, 1, 1});
  time = randomValue();
  co_await wait(time);
  startSequence(blink());
}

}  // namespace derrick
