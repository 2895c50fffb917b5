/*
 * Plays a parsed script against the engine. run() hands the commands in order to execute(), which
 * calls runCommand(); that turns them into touches, keys and scene loads, and lets time pass
 * through step(), one frame of 1/fps seconds at a time. Conditions go through check(), which
 * returns a verdict with what was found. Failures travel as ScriptError and a wish to stop as
 * Quit, and execute() turns both into an Outcome. The pointer's place and state, the current line
 * and the counts of logged texts are kept between commands.
 */
#include "app/play_script_runner.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "kit/sprite_button.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/faults.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/sprite.h"

namespace derrick {

namespace {

// Six significant digits hide float noise in messages: an alpha of 0.1f prints as 0.1. Large
// values turn to exponents, 1234567 to 1.23457e+06.
std::string num(double v) {
  std::ostringstream s;
  s.precision(6);
  s << v;
  return s.str();
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// The slack of 1e-6 lets a float on the very edge pass: 0.95f is about 0.05000001 away from 1 and
// still counts as within 0.05.
bool near(double a, double b, double d) { return std::fabs(a - b) <= d + 1e-6; }

// The world point a command gives from its i-th number on, and how a message names it.
Vec3 worldAt(const Command& c, size_t i) {
  // Needs numbers[i] and numbers[i + 1], which the parser supplies for the point forms. z is 0.
  return {static_cast<float>(c.numbers[i]), static_cast<float>(c.numbers[i + 1]), 0};
}
std::string pointName(const Command& c, size_t i) {
  return "the point (" + num(c.numbers[i]) + ", " + num(c.numbers[i + 1]) + ")";
}

}  // namespace

PlayScriptRunner::PlayScriptRunner(Engine& engine, const PlayScript& script, int fps,
                                   Screenshot shot)
    : engine_(engine), script_(script), fps_(fps), screenshot_(std::move(shot)) {
  // Follows inner as well, so the text in expect not log "x" is found. Indexing the map makes an
  // entry with count 0 for each text the script asks about.
  for (const Command& c : script_.commands)
    for (const Condition* k = c.condition.get(); k; k = k->inner.get())
      if ((k->kind == "log" || k->kind == "no-log") && !k->names.empty()) logged_[k->names[0]];
  // Only whole lines equal to a text the script names are counted; find() keeps the rest of the
  // log from growing the map.
  listener_ = engine_.log().listen([this](const std::string& line) {
    if (auto it = logged_.find(line); it != logged_.end()) ++it->second;
  });
}

// The listener captured this, so it must be gone from the log before the runner is.
PlayScriptRunner::~PlayScriptRunner() { engine_.log().unlisten(listener_); }

// Rounds to the nearest frame: at 60 fps 0.05 s gives 3 frames, while 0.008 s gives 0.48 and so
// none. Callers that need a frame to pass take the maximum with 1.
long PlayScriptRunner::framesFor(double seconds) const {
  return std::max(0L, std::lround(seconds * fps_));
}

// Advances the game by one frame between the two optional hooks. Faults are looked at before the
// quit request, so a frame that does both ends the script as a failure, not as a quit.
void PlayScriptRunner::step() {
  if (beforeFrame) beforeFrame();
  engine_.frame(1.0f / static_cast<float>(fps_));
  if (afterFrame) afterFrame();
  failOnFaults();
  if (engine_.quitRequested()) throw Quit{};
}

// Fails the current command with the first fault and counts the rest: three faults give the first
// message and "(and 2 more)". line_ must therefore be set before game code runs.
void PlayScriptRunner::failOnFaults() {
  if (!faults().any()) return;
  std::vector<Fault> all = faults().take();
  std::string more = all.size() > 1 ? " (and " + std::to_string(all.size() - 1) + " more)" : "";
  fail(line_, "fault in game code: " + all.front().message() + more);
}

// Zero or a negative count runs nothing. A fault or quit in any frame leaves the loop by
// exception.
void PlayScriptRunner::frames(long n) {
  for (long i = 0; i < n; ++i) step();
}

// Uses the parser's file:line: form, so both kinds of error read alike.
void PlayScriptRunner::fail(int line, const std::string& what) {
  throw ScriptError(script_.file.string() + ":" + std::to_string(line) + ": " + what);
}

// Where a finger would aim at an object: the collider's centre comes first, then the sprite's,
// then the bare position. The on-screen condition in check() follows the same order; change them
// together.
Vec3 PlayScriptRunner::worldPoint(const std::string& name, int line) {
  GameObject* o = engine_.world().find(name);
  if (!o) fail(line, "no active object named " + inQuotes(name));
  if (auto* c = o->get<BoxCollider>()) return c->worldBox().center;
  if (auto* s = o->get<Sprite>()) return s->worldCenter();
  return o->position();
}

Vec2 PlayScriptRunner::toScreen(Vec3 world, int line) {
  // The camera is looked up at every call, so a scene change between commands needs no care here.
  Camera* cam = mainCamera();
  if (!cam) fail(line, "the scene has no camera to aim through");
  return cam->worldToScreen(world, engine_.screenSize);
}

Vec2 PlayScriptRunner::screenPoint(const std::string& name, int line) {
  return toScreen(worldPoint(name, line), line);
}

bool PlayScriptRunner::onScreen(Vec2 p) const {
  // The edges count as on screen: in a frame 1200 wide both x = 0 and x = 1200 pass.
  return p.x >= 0 && p.x <= engine_.screenSize.x && p.y >= 0 && p.y <= engine_.screenSize.y;
}

void PlayScriptRunner::needOnScreen(Vec2 p, const std::string& what, int line) {
  if (onScreen(p)) return;
  // The coordinates are rounded for reading only. A point at x = 1200.4 in a frame 1200 wide is
  // refused though the message shows 1200.
  fail(line, what + " is off screen, at (" + num(std::round(p.x)) + ", " + num(std::round(p.y)) +
                 ") of the " + num(engine_.screenSize.x) + " x " + num(engine_.screenSize.y) +
                 " frame: a finger cannot touch it");
}

// Only queues the touch and remembers its place; the caller must run a frame afterwards. pointer_
// is where a later release without a point will lift, and pressed_ is what move asks for.
void PlayScriptRunner::pressAt(Vec2 p) {
  pointer_ = p;
  engine_.input().touch(0, TouchPhase::Began, pointer_);
  pressed_ = true;
}

// Press at from, move in even steps, one a frame, keep still one frame, release.
void PlayScriptRunner::dragAlong(Vec2 from, Vec2 to, double seconds) {
  Input& in = engine_.input();
  // At least one move, even for over 0. The default 0.5 s at 60 fps makes 30 moves and, with the
  // press, the still frame and the release, 33 frames.
  long n = std::max(1L, framesFor(seconds));
  pressAt(from);
  step();
  for (long i = 1; i <= n; ++i) {
    // t is computed afresh from i, so rounding does not add up and the last step has t = 1.
    float t = static_cast<float>(i) / static_cast<float>(n);
    pointer_ = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    in.touch(0, TouchPhase::Moved, pointer_);
    step();
  }
  step();  // keep still for one frame
  in.touch(0, TouchPhase::Ended, pointer_);
  pressed_ = false;
  step();
}

// Writes a condition back in the script's own words for failure messages, such as position "drill"
// _ 1.56 within 0.05. Defaults the script did not write are left out.
std::string PlayScriptRunner::describe(const Condition& c) {
  std::string out = c.kind;
  if (c.kind == "not") return "not " + describe(*c.inner);
  if (!c.word.empty()) out += " " + c.word;
  for (const auto& n : c.names) out += " " + inQuotes(n);
  for (const auto& n : c.numbers) out += " " + (n ? num(*n) : std::string("_"));
  if (c.local) out += " local";
  if (c.within) out += " within " + num(*c.within);
  if (c.count) out += " count " + std::to_string(*c.count);
  if (c.absentValue) out += " absent";
  return out;
}

// Judges a condition as things stand now, without running a frame. A missing object is reported in
// the verdict and not thrown, so wait-until can go on waiting for it to appear.
PlayScriptRunner::Verdict PlayScriptRunner::check(const Condition& c) {
  const std::string& k = c.kind;
  World& w = engine_.world();
  // Looks up the condition's first name and, when it is not there, fills in the verdict, so the
  // caller only has to return it.
  auto object = [&](Verdict& v) -> GameObject* {
    GameObject* o = w.find(c.names[0]);
    if (!o) {
      v.missing = c.names[0];
      v.found = "no active object named " + inQuotes(c.names[0]);
    }
    return o;
  };
  Verdict v;
  // Turns the inner answer round but keeps its found text, so the message tells what was really
  // seen.
  if (k == "not") {
    Verdict inner = check(*c.inner);
    v.holds = !inner.holds;
    v.found = inner.found;
    return v;
  }
  if (k == "scene") {
    v.holds = engine_.sceneIndex() == static_cast<int>(*c.numbers[0]);
    v.found = "scene " + std::to_string(engine_.sceneIndex());
    return v;
  }
  // The count runs from the runner's construction, not from the last command. With count N it must
  // match exactly; without, one line is enough.
  if (k == "log" || k == "no-log") {
    auto it = logged_.find(c.names[0]);
    int n = it == logged_.end() ? 0 : it->second;
    if (k == "no-log")
      v.holds = n == 0;
    else
      v.holds = c.count ? n == *c.count : n > 0;
    v.found = std::to_string(n) + " such lines";
    return v;
  }
  // active, inactive and absent come before the common lookup below, because for them a missing
  // object is an answer. find() gives the active one and findAny() is the wider search.
  if (k == "active") {
    v.holds = w.find(c.names[0]) != nullptr;
    v.found = v.holds ? "active" : (w.findAny(c.names[0]) ? "inactive" : "absent");
    return v;
  }
  if (k == "inactive") {
    // Holds as well when there is no such object at all; use absent to ask for that.
    v.holds = w.find(c.names[0]) == nullptr;
    v.found = v.holds ? "no active one" : "active";
    return v;
  }
  if (k == "absent") {
    v.holds = w.findAny(c.names[0]) == nullptr;
    v.found = v.holds ? "absent" : "present";
    return v;
  }
  if (k == "camera-size") {
    Camera* cam = mainCamera();
    double size = cam ? cam->orthographicSize : 0;
    v.holds = cam && near(size, *c.numbers[0], c.within.value_or(0.05));
    v.found = cam ? "size " + num(size) : "no camera";
    return v;
  }
  if (k == "setting") {
    auto value = engine_.settings().get(c.names[0]);
    // With absent, any stored value fails, even 0. Otherwise a key that is not stored fails,
    // whatever number is wanted.
    v.holds = c.absentValue ? !value : (value && *value == static_cast<int>(*c.numbers[0]));
    v.found = value ? std::to_string(*value) : "absent";
    return v;
  }
  if (k == "ads") {
    Ads& a = ads();
    if (c.word == "showing") {
      v.holds = a.bannerUp;
      v.found = a.bannerUp ? "a banner shown" : "no banner shown";
      return v;
    }
    // The last branch stands for interstitials; the parser lets no other word get this far.
    int n = c.word == "initialised"    ? a.initialised
            : c.word == "banners"      ? a.banners
            : c.word == "banner-hides" ? a.bannerHides
                                       : a.interstitials;
    v.holds = n == static_cast<int>(*c.numbers[0]);
    v.found = std::to_string(n);
    return v;
  }
  if (k == "rate") {
    RatePrompt& r = ratePrompt();
    int n = c.word == "prompts" ? r.prompts : r.events;
    v.holds = n == static_cast<int>(*c.numbers[0]);
    v.found = std::to_string(n);
    return v;
  }

  // The conditions from here on ask about an active object and stop here without one.
  GameObject* o = object(v);
  if (!o) return v;
  if (k == "on-screen") {
    Vec3 p;
    // Inside this branch c is the collider and hides the condition's c.
    if (auto* c = o->get<BoxCollider>())
      p = c->worldBox().center;
    else if (auto* s = o->get<Sprite>())
      p = s->worldCenter();
    else
      p = o->position();
    Camera* cam = mainCamera();
    // The point (-1, -1) only fills the variable when there is no camera; holds tests cam first.
    Vec2 at = cam ? cam->worldToScreen(p, engine_.screenSize) : Vec2{-1, -1};
    v.holds = cam && onScreen(at);
    v.found = !cam ? "no camera"
                   : "its point at (" + num(std::round(at.x)) + ", " + num(std::round(at.y)) +
                         ") on the screen";
  } else if (k == "enabled" || k == "disabled") {
    auto* b = o->get<SpriteButton>();
    if (!b) {
      v.found = "no sprite button";
      return v;
    }
    // One comparison serves both words: for disabled the right side is false, so it holds when the
    // button is not enabled.
    v.holds = b->enabled() == (k == "enabled");
    v.found = b->enabled() ? "enabled" : "disabled";
  } else if (k == "shown" || k == "hidden" || k == "alpha") {
    std::optional<float> alpha;
    // A sprite's colour is preferred; a text's is used only when there is no sprite.
    if (auto* s = o->get<Sprite>())
      alpha = s->color.a;
    else if (auto* t = o->get<Text>())
      alpha = t->color.a;
    if (!alpha) {
      v.found = "no sprite";
      return v;
    }
    // shown means alpha 1 and hidden means alpha 0, within 0.01. An object halfway through a fade,
    // at 0.5, is neither.
    double want = k == "shown" ? 1.0 : k == "hidden" ? 0.0 : *c.numbers[0];
    v.holds = near(*alpha, want, 0.01);
    v.found = "alpha " + num(*alpha);
  } else if (k == "position") {
    Vec3 p = c.local ? o->localPosition() : o->position();
    double d = c.within.value_or(0.01);
    // An axis given as "_" passes unseen, so position "drill" _ 1.56 tests y alone. scale and size
    // work the same way.
    v.holds = (!c.numbers[0] || near(p.x, *c.numbers[0], d)) &&
              (!c.numbers[1] || near(p.y, *c.numbers[1], d));
    v.found = "position " + num(p.x) + " " + num(p.y);
  } else if (k == "rotation") {
    float z = c.local ? o->localEulerAngles().z : o->eulerAngles().z;
    // Brings the wanted angle into 0 to 360, where fmod keeps the sign: -90 becomes 270.
    double want = std::fmod(*c.numbers[0], 360.0);
    if (want < 0) want += 360;
    double diff = std::fabs(z - want);
    // Takes the shorter way round the circle: 359.8 against 0 differs by 359.8, which becomes 0.2
    // and passes the default 0.5.
    diff = std::min(diff, 360 - diff);
    v.holds = diff <= c.within.value_or(0.5) + 1e-6;
    v.found = "rotation " + num(z);
  } else if (k == "scale") {
    Vec3 s = o->localScale();
    double d = c.within.value_or(0.01);
    v.holds = (!c.numbers[0] || near(s.x, *c.numbers[0], d)) &&
              (!c.numbers[1] || near(s.y, *c.numbers[1], d));
    v.found = "scale " + num(s.x) + " " + num(s.y);
  } else if (k == "size") {
    auto* s = o->get<Sprite>();
    if (!s) {
      v.found = "no sprite";
      return v;
    }
    Vec2 z = s->size();
    double d = c.within.value_or(0.01);
    v.holds = (!c.numbers[0] || near(z.x, *c.numbers[0], d)) &&
              (!c.numbers[1] || near(z.y, *c.numbers[1], d));
    v.found = "size " + num(z.x) + " " + num(z.y);
  } else if (k == "image") {
    auto* s = o->get<Sprite>();
    std::string img = s ? s->image() : "";
    // s is tested first, so an object without a sprite fails even if the script asks for an empty
    // image name.
    v.holds = s && img == c.names[1];
    v.found = s ? "image " + inQuotes(img) : "no sprite";
  } else if (k == "children") {
    v.holds = o->childCount() == static_cast<int>(*c.numbers[0]);
    v.found = std::to_string(o->childCount()) + " children";
  } else if (k == "sorting") {
    auto* s = o->get<Sprite>();
    v.holds = s && s->sortingOrder == static_cast<int>(*c.numbers[0]);
    v.found = s ? "sorting " + std::to_string(s->sortingOrder) : "no sprite";
  } else if (k == "playing" || k == "silent") {
    auto* s = o->get<SoundSource>();
    bool playing = s && s->isPlaying();
    // An object without a sound source fails both playing and silent. The particle and animation
    // pairs below follow the same rule.
    v.holds = s && playing == (k == "playing");
    v.found = !s ? "no sound source" : playing ? "playing" : "silent";
  } else if (k == "emitting" || k == "still") {
    auto* p = o->get<ParticleEffect>();
    bool on = p && p->isPlaying();
    v.holds = p && on == (k == "emitting");
    v.found = !p ? "no particle effect" : on ? "emitting" : "still";
  } else if (k == "animating" || k == "frozen") {
    auto* a = o->get<Animator>();
    bool on = a && a->enabled();
    v.holds = a && on == (k == "animating");
    v.found = !a ? "no animation player" : on ? "animating" : "frozen";
  }
  return v;
}

// Carries out one command. Success is a plain return; failure and quitting leave by exception. The
// parser has already checked how many names and numbers there are.
void PlayScriptRunner::runCommand(const Command& c) {
  Input& in = engine_.input();
  const std::string& k = c.kind;
  if (k == "wait") {
    frames(framesFor(c.numbers[0]));
  } else if (k == "expect") {
    Verdict v = check(*c.condition);
    if (!v.holds) fail(c.line, "expected " + describe(*c.condition) + ", found " + v.found);
  } else if (k == "wait-until") {
    // Without within the limit is 60 s of game time, 3600 frames at 60 fps.
    double limit = c.within.value_or(60);
    long n = framesFor(limit);
    // The first check comes before any frame, so a condition that already holds costs no time, and
    // within 0 checks exactly once.
    Verdict v = check(*c.condition);
    for (long i = 0; i < n && !v.holds; ++i) {
      step();
      v = check(*c.condition);
    }
    if (!v.holds)
      fail(c.line,
           "waited " + num(limit) + " s for " + describe(*c.condition) + ", found " + v.found);
  } else if (k == "tap" || k == "press") {
    Vec2 p;
    if (c.atPoint) {
      p = toScreen({static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]), 0}, c.line);
      needOnScreen(p, "the point (" + num(c.numbers[0]) + ", " + num(c.numbers[1]) + ")", c.line);
    } else {
      p = screenPoint(c.names[0], c.line);
      needOnScreen(p, inQuotes(c.names[0]), c.line);
    }
    // A press takes one frame. A tap adds the release in a second frame, so the game sees down and
    // up apart; a press leaves the pointer down for move and release.
    pressAt(p);
    step();
    if (k == "tap") {
      in.touch(0, TouchPhase::Ended, pointer_);
      pressed_ = false;
      step();
    }
  } else if (k == "release") {
    // With a point, the pointer ends there without a Moved event in between. Without one it ends
    // where the last press or move left it.
    if (c.atPoint) {
      pointer_ = toScreen(worldAt(c, 0), c.line);
      needOnScreen(pointer_, pointName(c, 0), c.line);
    }
    in.touch(0, TouchPhase::Ended, pointer_);
    pressed_ = false;
    step();
  } else if (k == "move") {
    // pressed_ is true between pressAt() and the next release, so a move after a tap, hold or drag
    // fails here.
    if (!pressed_) fail(c.line, "move to needs the pointer down (press at first)");
    pointer_ = toScreen(worldAt(c, 0), c.line);
    needOnScreen(pointer_, pointName(c, 0), c.line);
    in.touch(0, TouchPhase::Moved, pointer_);
    step();
  } else if (k == "hold") {
    Vec2 p = screenPoint(c.names[0], c.line);
    needOnScreen(p, inQuotes(c.names[0]), c.line);
    pressAt(p);
    // One frame at least, so that hold for 0 s still lets the game see the pointer down.
    frames(std::max(1L, framesFor(c.numbers[0])));
    in.touch(0, TouchPhase::Ended, pointer_);
    pressed_ = false;
    step();
  } else if (k == "drag" && c.fromPoint) {
    auto world = [&](size_t i) {
      return Vec3{static_cast<float>(c.numbers[i]), static_cast<float>(c.numbers[i + 1]), 0};
    };
    // Numbers 0 and 1 are the start, 2 and 3 the end. Both are projected before the drag begins,
    // so camera movement during it does not bend the path.
    Vec2 from = toScreen(world(0), c.line), to = toScreen(world(2), c.line);
    needOnScreen(from, "the point (" + num(c.numbers[0]) + ", " + num(c.numbers[1]) + ")", c.line);
    needOnScreen(to, "the point (" + num(c.numbers[2]) + ", " + num(c.numbers[3]) + ")", c.line);
    dragAlong(from, to, c.over.value_or(0.5));
  } else if (k == "drag") {
    Vec3 start = worldPoint(c.names[0], c.line);
    Vec3 delta;
    if (c.byVector) {
      delta = {static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]), 0};
    } else {
      // The finger takes hold of the named object, but it is the part that must reach the target.
      // With the object at (1, 1), the part at (1, 3) and the target at (4, 3), delta is (3, 0)
      // and the finger goes to (4, 1). Without via the part is the object itself.
      Vec3 part = worldPoint(c.via.value_or(c.names[0]), c.line);
      // A bare point takes the part's z, so delta has no depth of its own.
      Vec3 target = c.toPoint ? Vec3{static_cast<float>(c.numbers[0]),
                                     static_cast<float>(c.numbers[1]), part.z}
                              : worldPoint(c.names[1], c.line);
      delta = target - part;
    }
    // Start and target are read once, before the press; a target that moves during the drag is not
    // followed.
    Vec2 from = toScreen(start, c.line), to = toScreen(start + delta, c.line);
    // The frame is convex: a straight drag with both ends on it stays on it.
    needOnScreen(from, inQuotes(c.names[0]), c.line);
    needOnScreen(to, "the end of the drag of " + inQuotes(c.names[0]), c.line);
    dragAlong(from, to, c.over.value_or(0.5));
  } else if (k == "key") {
    in.backKey(true);
    // The key stays down for one frame by default and at least one when a time is given; the frame
    // after backKey(false) shows the game the release.
    frames(std::max(1L, c.numbers.empty() ? 1L : framesFor(c.numbers[0])));
    in.backKey(false);
    step();
  } else if (k == "screenshot") {
    std::string error;
    // The callback may be empty, so it is tested before the call.
    if (!screenshot_) fail(c.line, "screenshots need the renderer, which this build lacks");
    if (!screenshot_(c.names[0], error))
      fail(c.line, "could not write " + c.names[0] + ": " + error);
  } else if (k == "load") {
    // Runs no frame itself; a script that needs the scene to move on follows with a wait.
    engine_.loadScene(static_cast<int>(c.numbers[0]));
  } else if (k == "quit") {
    // Leaves the same way as a quit from inside the game, so execute() handles both in one place.
    throw Quit{};
  }
}

// Runs one command and turns its exceptions into an Outcome; failure is filled only for Failed.
// Other exception types pass through to the caller.
PlayScriptRunner::Outcome PlayScriptRunner::execute(const Command& c, std::string& failure) {
  try {
    // Set before the command runs, so that a fault raised in any of its frames is blamed on this
    // line.
    line_ = c.line;
    runCommand(c);
    // step() checks after each frame, but a command such as load runs none, so its faults are
    // picked up here.
    failOnFaults();
  } catch (const Quit&) {
    return Outcome::Quit;
  } catch (const ScriptError& e) {
    failure = e.what();
    return Outcome::Failed;
  }
  return Outcome::Done;
}

// Plays the script to its end, a quit or the first failure, and returns an exit status: 0 for the
// first two, 1 for a failure. An empty script returns 0 unless faults are already waiting.
int PlayScriptRunner::run() {
  // Faults of the scene's first load belong to the script's first line.
  line_ = script_.commands.empty() ? 0 : script_.commands.front().line;
  try {
    failOnFaults();
  } catch (const ScriptError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // Commands run strictly in order, and whatever one leaves behind, such as a pointer still down,
  // is there for the next.
  for (const Command& c : script_.commands) {
    std::string failure;
    switch (execute(c, failure)) {
      case Outcome::Done:
        break;
      case Outcome::Quit:
        // Tells a quit asked of the engine from the script's own quit command; both count as
        // success.
        if (engine_.quitRequested()) std::fprintf(stderr, "quit requested\n");
        return 0;
      case Outcome::Failed:
        // The rest of the script is not run, since later commands build on the state this one
        // should have left.
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
  }
  return 0;
}

}  // namespace derrick
