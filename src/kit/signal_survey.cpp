#include "kit/signal_survey.h"

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(SignalSurvey);

namespace {
constexpr int kBars = 5, kWaves = 5;
// The rhythm of every step of the survey: each pause a little longer than the one before
// (the bars of a sweep, the waves, the flicker), and the sixth before a round ends.
constexpr double kPause[5] = {0.1, 0.2, 0.3, 0.4, 0.5};
constexpr double kLastPause = 0.6;

std::string bar(int k) { return std::to_string(k); }
std::string wave(int k) { return Actions::numbered("wave", k); }
}  // namespace

void SignalSurvey::run(Plan plan) {
  plan_ = std::move(plan);
  swept_ = 0;
  offset_ = 0;
  startSequence(sweep());
}

// One sweep of the five bars over a sensor; then the display steps on to the next sensor,
// or, after the last, the final signal takes over.
Sequence SignalSurvey::sweep() {
  for (int k = 1; k <= kBars; ++k) {
    co_await wait(kPause[k - 1]);
    if (k > 1) hideHint(bar(k - 1));
    showHint(bar(k));
    if (k == 1 && !plan_.sweepSound.empty()) playSound(plan_.sweepSound);
  }
  co_await wait(kLastPause);
  hideHint(bar(kBars));
  log("end");
  if (++swept_ < plan_.sweeps) {
    offset_ += plan_.step;
    find("signal").setLocalPosition({plan_.firstX + offset_, plan_.y, 0});
    startSequence(sweep());
    co_return;
  }
  log("check finish");
  if (GameObject* o = resolve(plan_.sweeping)) o->setActive(false);
  if (GameObject* o = resolve(plan_.final)) o->setActive(true);
  startSequence(finalBars());
  startSequence(waves());
  if (plan_.done) plan_.done();
}

// The final signal's bars fill up one after another, then the top two flicker for ever.
Sequence SignalSurvey::finalBars() {
  for (int k = 1; k <= kBars; ++k) {
    co_await wait(kPause[k - 1]);
    showHint(bar(k));
  }
  co_await wait(kLastPause);
  showHint(bar(kBars));
  log("end2");
  startSequence(flicker());
}

Sequence SignalSurvey::flicker() {
  co_await wait(kPause[0]);
  hideHint(bar(5));
  co_await wait(kPause[1]);
  hideHint(bar(4));
  co_await wait(kPause[2]);
  showHint(bar(4));
  co_await wait(kPause[3]);
  showHint(bar(5));
  co_await wait(kPause[4]);
  startSequence(flicker());
}

// The waves run down into the ground, one after another, for ever.
Sequence SignalSurvey::waves() {
  for (int k = 1; k <= kWaves; ++k) {
    co_await wait(kPause[k - 1]);
    if (k > 1) hideHint(wave(k - 1));
    showHint(wave(k));
  }
  co_await wait(kLastPause);
  hideHint(wave(kWaves));
  startSequence(waves());
}

}  // namespace derrick
