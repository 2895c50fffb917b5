// The rate prompt's in-game dialog. "Rate" would leave the game for the store, so it first
// asks a grown-up a small sum that a child who cannot yet read cannot answer; "not now"
// closes the dialog and counts as one refusal. How often it may appear is RatePrompt's rule.
#pragma once

#include <random>

#include "platform/component.h"
#include "platform/object_id.h"
#include "platform/services.h"

namespace derrick {

class RateDialog : public RatePrompt {
 public:
  // The grown-up check of the open dialog: a + b, and which of the three answers is right.
  int a = 0, b = 0, rightAnswer = 1;

 protected:
  void onOpen() override;
  // Straight to the grown-up check; its back closes the dialog and counts no refusal.
  void onAskToRate() override;

 private:
  friend class RateDialogPanel;
  void build(bool askedByPlayer);
  void close();
  bool askedByPlayer_ = false;
  std::minstd_rand rng_{20250};
  ObjectId root_;
};

class RateDialogPanel : public Component {
 public:
  RateDialog* owner = nullptr;
  const MethodTable& methods() const override;
  void rateNow();
  void notNow();
  void answer(int number);
  void back();
};

}  // namespace derrick
