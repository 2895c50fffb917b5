/*
 * Turns a back press into one message: configure reads the target and the message from the layout,
 * check tests that the target offers that operation, and update sends it.
 */
#include "shell/back_key.h"

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/layout_checker.h"
#include "platform/layout_fields.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/world.h"

namespace derrick {

DERRICK_COMPONENT(BackKey);

void BackKey::configure(FieldReader& f) {
  f.readRef("targetObject", targetObject);
  f.read("message", message);
}

void BackKey::check(LayoutChecker& checker) const {
  GameObject* target = world().resolve(targetObject);
  if (!target) checker.fail(*this, "targetObject", "the back key needs a targetObject");
  if (message.empty()) checker.fail(*this, "message", "the back key needs a message to send");
  if (!target->findOperation(message))
    checker.fail(*this, "message",
                 "\"" + target->name() + "\" has no operation \"" + message + "\"");
}

void BackKey::update() {
  if (sent_ || !engine().input().backWentDown()) return;
  if (ratePrompt().dialogUp || ads().interstitialUp) return;
  GameObject* target = world().resolve(targetObject);
  if (!target) return;
  // Set only here, so a press swallowed by a dialog or lacking a target does not use up the one
  // message.
  sent_ = true;
  sendMessage(target, message);
}

}  // namespace derrick
