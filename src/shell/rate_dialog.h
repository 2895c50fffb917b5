// The rate prompt's in-game dialog. "Rate" would leave the game for the store, so it first
// asks a grown-up (GrownUpGate: a sum typed on a keypad that a young child cannot pass by
// chance or by memory); "not now" closes the dialog and counts as one refusal. How often it
// may appear is RatePrompt's rule. The player's own wish to rate (the menu's exit dialog)
// opens it straight on the grown-up check.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/object_id.h"
#include "platform/services.h"
#include "shell/grown_up_gate.h"

namespace derrick {

class RateDialog : public RatePrompt {
 public:
  // Headless runs seed it with the run's seed; the window with a fresh one every launch, so
  // the sums are not the same from one launch to the next.
  void seed(uint32_t s) { gate_.seed(s); }
  GrownUpGate& gate() { return gate_; }

 protected:
  void onOpen() override;
  // Straight to the grown-up check; its back closes the dialog and counts no refusal.
  void onAskToRate() override;

 private:
  friend class RateDialogPanel;
  void build(bool askedByPlayer);
  void showCheck(bool on);
  void checkPassed();
  void checkLeft();
  void close();
  bool askedByPlayer_ = false;
  // Kept for the whole run: closing and opening the check again does not undo a lock.
  GrownUpGate gate_;
  ObjectId root_;
};

class RateDialogPanel : public Component {
 public:
  RateDialog* owner = nullptr;
  const MethodTable& methods() const override;
  void rateNow();
  void notNow();
};

}  // namespace derrick
