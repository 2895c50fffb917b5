/*
 * Shows and hides the panel the layout names, through two operations that can be called by name.
 */
#include "shell/credits_panel.h"

#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(CreditsPanel);

const MethodTable& CreditsPanel::methods() const {
  static const auto table = MethodTable::of<CreditsPanel>({
      {"openCredits", &CreditsPanel::openCredits},
      {"closeCredits", &CreditsPanel::closeCredits},
  });
  return table;
}

void CreditsPanel::configure(FieldReader& f) { f.readRef("panel", panel); }

void CreditsPanel::openCredits() {
  // The id is resolved afresh at each call, so a panel that is gone makes this do nothing.
  if (GameObject* p = resolve(panel)) p->setActive(true);
}

void CreditsPanel::closeCredits() {
  if (GameObject* p = resolve(panel)) p->setActive(false);
}

}  // namespace derrick
