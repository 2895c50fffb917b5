// A finger that does only what the idle hint's hand shows: the play scripts' `follow-hint`
// and the condition `hint "NAME"` (docs/play-scripts.md, "Extension: following the hand").
#include "app/play_script_runner.h"
#include "app/play_script_words.h"
#include "kit/idle_hint.h"
#include "platform/camera.h"

namespace derrick {

namespace {

IdleHint* handInScene(World& w) {
  GameObject* o = w.find(IdleHint::kObjectName);
  return o ? o->get<IdleHint>() : nullptr;
}

bool pressing(const IdleHint& hint) {
  return hint.step().kind == IdleHint::Kind::Press || hint.step().kind == IdleHint::Kind::Either;
}

}  // namespace

PlayScriptRunner::Verdict PlayScriptRunner::hintVerdict(const conditions::Hint& c) {
  Verdict v;
  IdleHint* hint = handInScene(engine_.world());
  GameObject* at = hint ? hint->pointsAt() : nullptr;
  v.holds = at && at->name() == c.name;
  v.found = !hint ? "no idle hint in the scene"
            : at  ? "the hand pointing at " + inQuotes(at->name())
                  : "the hand showing nothing";
  return v;
}

// One act of the finger, if the hand shows one now: it taps the button the hand presses
// (at the moment the hand presses it, or `late` frames after the hand came to it), or
// carries the thing the hand carries to where the hand takes it, as slowly as the hand.
// Gives the frames it ran, 0 when the hand showed nothing to do yet.
long PlayScriptRunner::actOnHint(long late, int line) {
  IdleHint* hint = handInScene(engine_.world());
  GameObject* thing = hint ? hint->pointsAt() : nullptr;
  if (!thing) {
    hintShown_ = {};
    hintShownFor_ = 0;
    return 0;
  }
  if (thing->id() != hintShown_) hintShownFor_ = 0;
  hintShown_ = thing->id();
  ++hintShownFor_;
  const bool press = pressing(*hint);
  const bool ready = late >= 0 ? hintShownFor_ > late : !press || hint->pressingNow();
  if (!ready) return 0;
  hintShown_ = {};
  hintShownFor_ = 0;
  const Vec2 at = toScreen(Actions::pointOf(*thing), line);
  needOnScreen(at, "what the hand points at, " + inQuotes(thing->name()) + ",", line);
  if (press) {
    pressAt(at);
    step();
    releaseHere();
    return 2;
  }
  GameObject* target = engine_.world().resolve(hint->step().target);
  if (!target) return 0;
  const Vec2 to = toScreen(Actions::pointOf(*target), line);
  needOnScreen(to, "where the hand takes " + inQuotes(thing->name()), line);
  dragAlong(at, to, IdleHint::kTravel);
  return framesFor(IdleHint::kTravel) + 3;
}

void PlayScriptRunner::run(const commands::FollowHint& c, int line) {
  const double limit = c.within.value_or(60);
  const long frames = framesFor(limit);
  const long late = c.late ? framesFor(*c.late) : -1;
  hintShown_ = {};
  hintShownFor_ = 0;
  long spent = 0;
  Verdict v = check(c.condition);
  while (!v.holds && spent < frames) {
    long used = actOnHint(late, line);
    if (used == 0) {
      step();
      used = 1;
    }
    spent += used;
    v = check(c.condition);
  }
  if (!v.holds)
    fail(line, "followed the hand for " + num(limit) + " s until " + describe(c.condition) +
                   ", found " + v.found);
}

}  // namespace derrick
