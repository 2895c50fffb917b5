/*
 * Turns pages by sliding "Objs" 10 units a press. NextBtn() and BackBtn() update both counters
 * first, then set the buttons for the slide and start it; its completion call, nextBtnfalse() or
 * BackBtnfalse(), sets the buttons again from the counters.
 */
#include "kit/paging_panel.h"

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(Scene2);

// The slides name their completion calls as strings, so renaming a method means changing this
// table and the then() that asks for it.
const MethodTable& Scene2::methods() const {
  static const auto table = MethodTable::of<Scene2>({{"NextBtn", &Scene2::NextBtn},
                                                     {"BackBtn", &Scene2::BackBtn},
                                                     {"nextBtnfalse", &Scene2::nextBtnfalse},
                                                     {"BackBtnfalse", &Scene2::BackBtnfalse}});
  return table;
}

void Scene2::start() {
  setCameraAspect(1.5f);
  F1Counter = 0;
  F2Counter = 0;
  disableButton("BackBtn");
  dim("BackBtn", 0.4f);
}

void Scene2::NextBtn() {
  ++F1Counter;
  --F2Counter;
  disableButton("NextBtn");
  disableButton("BackBtn");
  // Two turns from the first page bring F1Counter from 0 to 2 and F2Counter to -2: the last page,
  // so Next stays off and dimmed.
  if (F1Counter == 2) {
    log("1");
    disableButton("NextBtn");
    dim("NextBtn", 0.4f);
  } else {
    enableButton("BackBtn");
    dim("BackBtn", 1);
  }
  GameObject& pages = find("Objs");
  moveTo(pages, TweenArgs()
                    .x(pages.position().x - 10)
                    .time(0.5)
                    .ease(Ease::easeOutElastic)
                    .then("nextBtnfalse", object()));
}

void Scene2::nextBtnfalse() {
  if (F1Counter == 2)
    disableButton("NextBtn");
  else
    enableButton("NextBtn");
  // No test is needed here: a forward turn leaves a page to go back to.
  enableButton("BackBtn");
}

void Scene2::BackBtn() {
  --F1Counter;
  ++F2Counter;
  disableButton("NextBtn");
  disableButton("BackBtn");
  // F2Counter climbs back from -2 as pages turn back, and 0 means the first page.
  if (F2Counter == 0) {
    log("1");
    disableButton("BackBtn");
    dim("BackBtn", 0.4f);
  } else {
    enableButton("NextBtn");
    dim("NextBtn", 1);
  }
  GameObject& pages = find("Objs");
  moveTo(pages, TweenArgs()
                    .x(pages.position().x + 10)
                    .time(0.5)
                    .ease(Ease::easeOutElastic)
                    .then("BackBtnfalse", object()));
}

void Scene2::BackBtnfalse() {
  enableButton("NextBtn");
  if (F2Counter == 0)
    disableButton("BackBtn");
  else
    enableButton("BackBtn");
}

}  // namespace derrick
