// Runs a parsed play script against the engine: one command at a time, frames at a fixed
// step, pointer input as one finger. Exit status: 0 when every check held (or the game
// quit), 1 when a check or a wait failed.
//
// A finger cannot touch what is off screen, so neither can the runner: a pointer command
// whose press point, or any point of its drag, lies outside the frame fails.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/play_script.h"
#include "platform/engine.h"

namespace derrick {

class PlayScriptRunner {
 public:
  using Screenshot = std::function<bool(const std::string& file, std::string& error)>;
  PlayScriptRunner(Engine& engine, const PlayScript& script, int fps, Screenshot screenshot);
  ~PlayScriptRunner();
  PlayScriptRunner(const PlayScriptRunner&) = delete;
  PlayScriptRunner& operator=(const PlayScriptRunner&) = delete;
  int run();

  // One command on its own, as run() runs it (the storm feeds commands one by one).
  enum class Outcome { Done, Quit, Failed };
  Outcome execute(const Command& c, std::string& failure);

  // Called just before and just after every frame the script runs (the benchmarks time and
  // draw the frames of a walkthrough through them).
  std::function<void()> beforeFrame, afterFrame;

  struct Verdict {
    bool holds = false;
    std::string found;    // what the game shows, for the failure message
    std::string missing;  // a name no active object has
  };
  Verdict check(const Condition& c);
  static std::string describe(const Condition& c);

 private:
  class Checker;  // one overload a kind of condition
  struct Quit {};
  void frames(long n);
  void step();
  long framesFor(double seconds) const;
  Vec2 screenPoint(const std::string& name, int line);
  Vec3 worldPoint(const std::string& name, int line);
  Vec2 toScreen(Vec3 world, int line);
  bool onScreen(Vec2 p) const;
  // Where a finger goes down: fails when the point is off screen, saying what is there.
  void needOnScreen(Vec2 p, const std::string& what, int line);
  [[noreturn]] void fail(int line, const std::string& what);
  void runCommand(const Command& c);
  // One overload a kind of command: a kind without one does not compile.
  void run(const commands::Wait& c, int line);
  void run(const commands::WaitUntil& c, int line);
  void run(const commands::Expect& c, int line);
  void run(const commands::Tap& c, int line);
  void run(const commands::Press& c, int line);
  void run(const commands::Release& c, int line);
  void run(const commands::Move& c, int line);
  void run(const commands::Hold& c, int line);
  void run(const commands::Drag& c, int line);
  void run(const commands::Key& c, int line);
  void run(const commands::Screenshot& c, int line);
  void run(const commands::Load& c, int line);
  void run(const commands::Quit& c, int line);
  void run(const commands::FollowHint& c, int line);  // play_script_hint.cpp
  Vec2 aimAt(const Aim& at, int line);
  void pressAt(Vec2 p);
  void releaseHere();
  // Following the idle hint's hand (play_script_hint.cpp).
  long actOnHint(long late, int line);
  Verdict hintVerdict(const conditions::Hint& c);
  void dragAlong(Vec2 from, Vec2 to, double seconds);
  // A fault of the game's code fails the run at the line that was running.
  void failOnFaults();

  Engine& engine_;
  const PlayScript& script_;
  int fps_;
  Screenshot screenshot_;
  // Lines the script's conditions name, with how often each was written; other lines are
  // not kept, so a long run's memory does not grow with what the game logs.
  std::map<std::string, int, std::less<>> logged_;
  int listener_ = 0;
  Vec2 pointer_;
  bool pressed_ = false;
  int line_ = 0;           // the command running
  ObjectId hintShown_;     // what the hand was last seen pointing at
  long hintShownFor_ = 0;  // frames it has pointed there
};

}  // namespace derrick
