/*
 * Plays a script's commands against the engine: each is visited to its run overload, which turns
 * names and points into screen positions, sends touch or key input and lets frames pass through
 * step(). Failures and quits leave these calls as exceptions, which execute() turns into outcomes
 * and run() into an exit status. The finger's place and whether it is down outlast a command, so a
 * press, its moves and its release can be separate commands.
 */
#include "app/play_script_runner.h"

#include <cmath>
#include <cstdio>

#include "app/play_script_words.h"
#include "kit/script.h"
#include "platform/camera.h"
#include "platform/faults.h"

namespace derrick {

namespace {

// The world point a command gives, and how a message names it.
Vec3 worldAt(const ScriptPoint& p) { return {static_cast<float>(p.x), static_cast<float>(p.y), 0}; }
std::string pointName(const ScriptPoint& p) {
  return "the point (" + num(p.x) + ", " + num(p.y) + ")";
}

// The condition a command checks, if it checks one.
const Condition* conditionOf(const Command& c) {
  // The constructor finds the log texts to count through this function, so a new kind of command
  // that holds a condition must be added here, or its log texts get no entry to count in.
  if (auto* w = std::get_if<commands::WaitUntil>(&c.kind)) return &w->condition;
  if (auto* e = std::get_if<commands::Expect>(&c.kind)) return &e->condition;
  return nullptr;
}

}  // namespace

PlayScriptRunner::PlayScriptRunner(Engine& engine, const PlayScript& script, int fps,
                                   Screenshot shot)
    : engine_(engine), script_(script), fps_(fps), screenshot_(std::move(shot)) {
  // Each log text gets an entry at zero before the listener starts, because the listener raises
  // existing entries and never adds one. A text named by two commands shares one count.
  for (const Command& c : script_.commands) {
    const Condition* k = conditionOf(c);
    while (k) {
      if (auto* log = std::get_if<conditions::Log>(&k->kind)) logged_[log->text];
      if (auto* log = std::get_if<conditions::NoLog>(&k->kind)) logged_[log->text];
      auto* no = std::get_if<conditions::Not>(&k->kind);
      k = no ? no->inner.get() : nullptr;
    }
  }
  // A line counts only when it equals a text in full. The lambda holds this, so the destructor
  // must unlisten, and the engine has to outlive the runner.
  listener_ = engine_.log().listen([this](const std::string& line) {
    if (auto it = logged_.find(line); it != logged_.end()) ++it->second;
  });
}

PlayScriptRunner::~PlayScriptRunner() { engine_.log().unlisten(listener_); }

// Rounds to the nearest frame: at 60 fps, 0.5 s gives 30 and 0.01 s gives 1 (from 0.6), while
// 0.005 s or a negative time gives 0. Callers that need a frame to pass raise the result to 1
// themselves.
long PlayScriptRunner::framesFor(double seconds) const {
  return std::max(0L, std::lround(seconds * fps_));
}

// afterFrame runs ahead of the fault check, so its observer gets the end of a faulty frame too.
// Faults are looked at before a quit request: a game that faults and quits in one frame fails the
// run instead of ending it with status 0.
void PlayScriptRunner::step() {
  if (beforeFrame) beforeFrame();
  engine_.frame(1.0f / static_cast<float>(fps_));
  // A staged scene change is carried out before the next frame, as a page does over its own.
  while (!engine_.stepLoad()) {
  }
  if (afterFrame) afterFrame();
  failOnFaults();
  if (engine_.quitRequested()) throw Quit{};
}

void PlayScriptRunner::failOnFaults() {
  if (!faults().any()) return;
  std::vector<Fault> all = faults().take();
  std::string more = all.size() > 1 ? " (and " + std::to_string(all.size() - 1) + " more)" : "";
  fail(line_, "fault in game code: " + all.front().message() + more);
}

void PlayScriptRunner::frames(long n) {
  for (long i = 0; i < n; ++i) step();
}

void PlayScriptRunner::fail(int line, const std::string& what) {
  throw ScriptError(script_.file.string() + ":" + std::to_string(line) + ": " + what);
}

Vec3 PlayScriptRunner::worldPoint(const std::string& name, int line) {
  GameObject* o = engine_.world().find(name);
  if (!o) fail(line, "no active object named " + inQuotes(name));
  return Actions::pointOf(*o);
}

Vec2 PlayScriptRunner::toScreen(Vec3 world, int line) {
  Camera* cam = mainCamera();
  if (!cam) fail(line, "the scene has no camera to aim through");
  return cam->worldToScreen(world, engine_.screenSize);
}

Vec2 PlayScriptRunner::screenPoint(const std::string& name, int line) {
  return toScreen(worldPoint(name, line), line);
}

bool PlayScriptRunner::onScreen(Vec2 p) const {
  return p.x >= 0 && p.x <= engine_.screenSize.x && p.y >= 0 && p.y <= engine_.screenSize.y;
}

void PlayScriptRunner::needOnScreen(Vec2 p, const std::string& what, int line) {
  if (onScreen(p)) return;
  fail(line, what + " is off screen, at (" + num(std::round(p.x)) + ", " + num(std::round(p.y)) +
                 ") of the " + num(engine_.screenSize.x) + " x " + num(engine_.screenSize.y) +
                 " frame: a finger cannot touch it");
}

// Sends the touch without running a frame: the caller must step() before it moves or releases, so
// that the game gets a frame with the finger down.
void PlayScriptRunner::pressAt(Vec2 p) {
  pointer_ = p;
  engine_.input().touch(0, TouchPhase::Began, pointer_);
  pressed_ = true;
}

void PlayScriptRunner::releaseHere() {
  engine_.input().touch(0, TouchPhase::Ended, pointer_);
  pressed_ = false;
  step();
}

// Press at from, move in even steps, one a frame, keep still one frame, release.
void PlayScriptRunner::dragAlong(Vec2 from, Vec2 to, double seconds) {
  Input& in = engine_.input();
  // At least one move, even for 0 s: it carries the finger to the end and keeps n from being a
  // zero divisor below.
  long n = std::max(1L, framesFor(seconds));
  pressAt(from);
  step();
  // Starts at 1 because the press covered the start: from x = 0 to 100 in 4 moves the finger
  // visits 25, 50, 75 and 100. With the press, the still frame and the release, a drag takes n + 3
  // frames.
  for (long i = 1; i <= n; ++i) {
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

void PlayScriptRunner::runCommand(const Command& c) {
  std::visit([&](const auto& kind) { run(kind, c.line); }, c.kind);
}

void PlayScriptRunner::run(const commands::Wait& c, int) { frames(framesFor(c.seconds)); }

void PlayScriptRunner::run(const commands::Expect& c, int line) {
  Verdict v = check(c.condition);
  if (!v.holds) fail(line, "expected " + describe(c.condition) + ", found " + v.found);
}

// Checks before the first frame, so a condition that already holds costs no time, then after each
// frame up to the last. The limit is counted in frames, not on a clock: 60 s at 60 fps is 3600
// steps.
void PlayScriptRunner::run(const commands::WaitUntil& c, int line) {
  double limit = c.within.value_or(60);
  long n = framesFor(limit);
  Verdict v = check(c.condition);
  for (long i = 0; i < n && !v.holds; ++i) {
    step();
    v = check(c.condition);
  }
  if (!v.holds)
    fail(line, "waited " + num(limit) + " s for " + describe(c.condition) + ", found " + v.found);
}

// The screen point a finger goes down on, checked to be on screen.
Vec2 PlayScriptRunner::aimAt(const Aim& at, int line) {
  if (const auto* p = std::get_if<ScriptPoint>(&at)) {
    Vec2 s = toScreen(worldAt(*p), line);
    needOnScreen(s, pointName(*p), line);
    return s;
  }
  const std::string& name = std::get<std::string>(at);
  Vec2 s = screenPoint(name, line);
  needOnScreen(s, inQuotes(name), line);
  return s;
}

void PlayScriptRunner::run(const commands::Tap& c, int line) {
  pressAt(aimAt(c.at, line));
  step();
  releaseHere();
}

void PlayScriptRunner::run(const commands::Press& c, int line) {
  pressAt(aimAt(c.at, line));
  step();
}

void PlayScriptRunner::run(const commands::Release& c, int line) {
  if (c.at) {
    pointer_ = toScreen(worldAt(*c.at), line);
    needOnScreen(pointer_, pointName(*c.at), line);
  }
  releaseHere();
}

void PlayScriptRunner::run(const commands::Move& c, int line) {
  if (!pressed_) fail(line, "move to needs the pointer down (press at first)");
  pointer_ = toScreen(worldAt(c.to), line);
  needOnScreen(pointer_, pointName(c.to), line);
  engine_.input().touch(0, TouchPhase::Moved, pointer_);
  step();
}

void PlayScriptRunner::run(const commands::Hold& c, int line) {
  Vec2 p = screenPoint(c.name, line);
  needOnScreen(p, inQuotes(c.name), line);
  pressAt(p);
  frames(std::max(1L, framesFor(c.seconds)));
  releaseHere();
}

void PlayScriptRunner::run(const commands::Drag& c, int line) {
  if (const auto* from = std::get_if<ScriptPoint>(&c.from)) {
    // A drag that starts at a point must also end at one: std::get throws for any other
    // alternative.
    const ScriptPoint& to = std::get<ScriptPoint>(c.to);
    Vec2 a = toScreen(worldAt(*from), line), b = toScreen(worldAt(to), line);
    needOnScreen(a, pointName(*from), line);
    needOnScreen(b, pointName(to), line);
    dragAlong(a, b, c.over.value_or(0.5));
    return;
  }
  const std::string& name = std::get<std::string>(c.from);
  Vec3 start = worldPoint(name, line);
  Vec3 delta;
  if (const auto* by = std::get_if<commands::Drag::By>(&c.to)) {
    delta = worldAt(by->vector);
  } else {
    // The finger takes hold of the named object, but it is the via part that should land on the
    // target, so the finger travels the part's distance. With the object at (0, 0), the part at
    // (0, 2) and the target (5, 2), delta is (5, 0) and the finger ends at (5, 0). A target point
    // borrows the part's z, which leaves no depth in delta.
    Vec3 part = worldPoint(c.via.value_or(name), line);
    const auto* point = std::get_if<ScriptPoint>(&c.to);
    Vec3 target = point ? Vec3{static_cast<float>(point->x), static_cast<float>(point->y), part.z}
                        : worldPoint(std::get<std::string>(c.to), line);
    delta = target - part;
  }
  Vec2 from = toScreen(start, line), to = toScreen(start + delta, line);
  // The frame is convex: a straight drag with both ends on it stays on it.
  needOnScreen(from, inQuotes(name), line);
  needOnScreen(to, "the end of the drag of " + inQuotes(name), line);
  dragAlong(from, to, c.over.value_or(0.5));
}

void PlayScriptRunner::run(const commands::Key& c, int) {
  Input& in = engine_.input();
  in.backKey(true);
  // The key stays down for at least one frame, and its release gets a frame of its own.
  frames(std::max(1L, c.seconds ? framesFor(*c.seconds) : 1L));
  in.backKey(false);
  step();
}

void PlayScriptRunner::run(const commands::Screenshot& c, int line) {
  std::string error;
  if (!screenshot_) fail(line, "screenshots need the renderer, which this build lacks");
  if (!screenshot_(c.file, error)) fail(line, "could not write " + c.file + ": " + error);
}

void PlayScriptRunner::run(const commands::Load& c, int) { engine_.loadScene(c.index); }

void PlayScriptRunner::run(const commands::Quit&, int) { throw Quit{}; }

// line_ is set first so that a fault raised inside a frame is reported at this command. The fault
// check after the command covers kinds that run no frame, such as a load. failure is written only
// for Outcome::Failed, and exceptions of other types pass through.
PlayScriptRunner::Outcome PlayScriptRunner::execute(const Command& c, std::string& failure) {
  try {
    line_ = c.line;
    runCommand(c);
    failOnFaults();
  } catch (const Quit&) {
    return Outcome::Quit;
  } catch (const ScriptError& e) {
    failure = e.what();
    return Outcome::Failed;
  }
  return Outcome::Done;
}

int PlayScriptRunner::run() {
  // Faults of the scene's first load belong to the script's first line.
  line_ = script_.commands.empty() ? 0 : script_.commands.front().line;
  try {
    failOnFaults();
  } catch (const ScriptError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  for (const Command& c : script_.commands) {
    std::string failure;
    switch (execute(c, failure)) {
      case Outcome::Done:
        break;
      case Outcome::Quit:
        // A quit command and a quit by the game arrive as the same outcome; only the game's own is
        // announced.
        if (engine_.quitRequested()) std::fprintf(stderr, "quit requested\n");
        return 0;
      case Outcome::Failed:
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
  }
  return 0;
}

}  // namespace derrick
