// The credits for parents, reached from the privacy notice: what the game is built with and
// under which licences, over the notice until it is closed. The panel is shown and hidden
// through its active flag; while it is up its backdrop takes every tap behind it.
#pragma once

#include "platform/component.h"
#include "platform/object_id.h"

namespace derrick {

class CreditsPanel : public Component {
 public:
  ObjectId panel;

  const MethodTable& methods() const override;
  void configure(FieldReader& f) override;

  void openCredits();
  void closeCredits();
};

}  // namespace derrick
