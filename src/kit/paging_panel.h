// The paging panel: three pages side by side, 10 units apart, under "Objs", turned with the
// buttons "NextBtn" and "BackBtn". The button that would leave the first or last page is
// disabled and dimmed; while a page slides both are disabled, except the one that leads
// back when the new page is the middle one (a Back during a Next slide starts from where
// the pages stand).
#pragma once

#include "kit/script.h"

namespace derrick {

class Scene2 : public Script {
 public:
  int F1Counter = 0;  // pages moved forward: 0 (first) to 2 (last)
  int F2Counter = 0;  // always its negative

  void start() override;
  void update() override { lockLandscape(); }
  const MethodTable& methods() const override;

  void NextBtn();
  void BackBtn();
  void nextBtnfalse();
  void BackBtnfalse();

 private:
  static void dim(std::string_view button, float alpha) { setColor(button, {1, 1, 1, alpha}); }
};

}  // namespace derrick
