// Runs a parsed play script against the engine: one command at a time, frames at a fixed
// step, pointer input as one finger. Exit status: 0 when every check held (or the game
// quit), 1 when a check or a wait failed.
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
  int run();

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
  struct Quit {};
  void frames(long n);
  void step();
  long framesFor(double seconds) const;
  Vec2 screenPoint(const std::string& name, int line);
  Vec3 worldPoint(const std::string& name, int line);
  [[noreturn]] void fail(int line, const std::string& what);
  void runCommand(const Command& c);
  // A fault of the game's code fails the run at the line that was running.
  void failOnFaults();

  Engine& engine_;
  const PlayScript& script_;
  int fps_;
  Screenshot screenshot_;
  // Lines the script's conditions name, with how often each was written; other lines are
  // not kept, so a long run's memory does not grow with what the game logs.
  std::map<std::string, int, std::less<>> logged_;
  Vec2 pointer_;
  bool pressed_ = false;
  int line_ = 0;  // the command running
};

}  // namespace derrick
