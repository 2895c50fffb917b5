#include "app/storm.h"

#include <cstdio>
#include <deque>
#include <exception>

#include "app/monkey.h"
#include "app/storm_walkthroughs.h"
#include "platform/engine.h"
#include "platform/layout.h"
#include "platform/services.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {

namespace {

constexpr size_t kEventsShown = 12;  // events printed before a failure

// What a launch with --scene K starts from: fresh settings and services, the counters the
// scenes share at their first values, the random picks seeded afresh, nothing kept from
// before. What each scene keeps in its own statics stays as the storm left it: a scene
// starts its own counters afresh when it starts, and the replay shows whether it does.
void freshLaunch(Engine& engine, const StormOptions& o, int scene, bool keepSettings) {
  engine.settings().open(keepSettings ? o.settingsDir : std::filesystem::path());
  GameManager::Instance() = GameManager{};
  ads().restart();
  ratePrompt().restart();
  app().quitRequested = false;
  app().fullScreen = false;
  engine.input().clear();
  engine.random().seed(o.seed);
  engine.world().destroyAllNow();
  engine.loadScene(scene);
}

struct Storm {
  Engine& engine;
  const StormOptions& o;
  PlayScriptRunner::Screenshot shot;
  std::deque<std::string> recent;

  void remember(long event, const std::vector<std::string>& lines) {
    for (const auto& l : lines) {
      recent.push_back("  " + std::to_string(event) + ": " + l);
      if (recent.size() > kEventsShown) recent.pop_front();
    }
  }

  int failed(int scene, long event, const std::string& what) {
    std::fprintf(stderr, "storm: seed %u, scene %d, event %ld of %ld failed: %s\n", o.seed, scene,
                 event, o.events, what.c_str());
    return replayLine(scene);
  }

  // The storm's last events and how to run it again.
  int replayLine(int scene) {
    std::fprintf(stderr, "storm: the last events, as play-script lines:\n");
    for (const auto& l : recent) std::fprintf(stderr, "%s\n", l.c_str());
    std::fprintf(stderr, "storm: replay with: %s\n",
                 stormReplayCommand(o.command, scene, o.seed).c_str());
    return 1;
  }

  int storm(int scene, const std::optional<std::filesystem::path>& walkthrough) {
    recent.clear();
    freshLaunch(engine, o, scene, true);
    // Each scene its own stream, so one scene's storm does not move with another's.
    Monkey monkey(o.seed * 2654435761u + static_cast<uint32_t>(scene));
    PlayScript events{"storm of scene " + std::to_string(scene), {}};
    PlayScriptRunner runner(engine, events, o.fps, shot);
    long reloads = 0, quits = 0;
    for (long e = 1; e <= o.events; ++e) {
      std::vector<std::string> lines = monkey.next(engine);
      remember(e, lines);
      std::string text;
      for (const auto& l : lines) text += l + "\n";
      try {
        PlayScript one = parsePlayScriptText(text, events.file);
        for (Command& c : one.commands) {
          c.line = static_cast<int>(e);
          std::string failure;
          auto outcome = runner.execute(c, failure);
          if (outcome == PlayScriptRunner::Outcome::Failed) return failed(scene, e, failure);
          if (outcome == PlayScriptRunner::Outcome::Quit) {
            // The player said yes to leaving: the game starts again on the same scene.
            ++quits;
            app().quitRequested = false;
            engine.input().clear();
            engine.loadScene(scene);
            break;
          }
        }
        // The game moved on (a scene's way out): back to the scene being stormed.
        if (engine.sceneIndex() != scene) {
          ++reloads;
          engine.input().clear();
          engine.loadScene(scene);
        }
      } catch (const std::exception& x) {
        return failed(scene, e, x.what());
      }
    }
    std::fprintf(stderr,
                 "storm: scene %d: %ld events (seed %u), %ld times back to the scene, %ld quits\n",
                 scene, o.events, o.seed, reloads, quits);
    if (!walkthrough) {
      std::fprintf(stderr,
                   "storm: scene %d has no walkthrough marked \"# storm: %d\"; not replayed\n",
                   scene, scene);
      return 0;
    }
    try {
      PlayScript script = parsePlayScript(*walkthrough);
      freshLaunch(engine, o, scene, false);
      PlayScriptRunner replay(engine, script, o.fps, shot);
      if (int status = replay.run(); status != 0) {
        std::fprintf(stderr,
                     "storm: seed %u, scene %d: after %ld events its walkthrough %s no longer "
                     "reaches its end\n",
                     o.seed, scene, o.events, walkthrough->string().c_str());
        return replayLine(scene);
      }
    } catch (const std::exception& x) {
      return failed(scene, o.events, walkthrough->string() + ": " + x.what());
    }
    std::fprintf(stderr, "storm: scene %d: then %s from a fresh load: passed\n", scene,
                 walkthrough->string().c_str());
    return 0;
  }
};

// A word as a POSIX shell reads it back: as it is when it is plain, else in single quotes.
std::string shellWord(const std::string& w) {
  if (!w.empty() && w.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                        "0123456789_./:=+,@%-") == std::string::npos)
    return w;
  std::string q = "'";
  for (char c : w) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

std::string stormReplayCommand(const std::vector<std::string>& command, int scene, unsigned seed) {
  std::string line = command.empty() ? "derrick" : shellWord(command[0]);
  bool sceneSaid = false, seedSaid = false;
  for (size_t i = 1; i < command.size(); ++i) {
    std::string word = command[i];
    if ((word == "--scene" || word == "--seed") && i + 1 < command.size()) {
      (word == "--scene" ? sceneSaid : seedSaid) = true;
      line += " " + word + " " + (word == "--scene" ? std::to_string(scene) : std::to_string(seed));
      ++i;
      continue;
    }
    line += " " + shellWord(word);
  }
  if (!seedSaid) line += " --seed " + std::to_string(seed);
  if (!sceneSaid) line += " --scene " + std::to_string(scene);
  return line;
}

int runStorm(Engine& engine, const StormOptions& o, PlayScriptRunner::Screenshot shot) {
  StormWalkthroughs walkthroughs;
  try {
    walkthroughs = findStormWalkthroughs(o.walkthroughs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "storm: %s\n", e.what());
    return 2;
  }
  // The storm's thousands of taps would bury the report under the game's own lines.
  engine.log().echo = false;
  ads().trace = false;
  Storm storm{engine, o, std::move(shot), {}};
  for (int scene = 0; scene < kSceneCount; ++scene) {
    if (o.scene && scene != *o.scene) continue;
    if (!engine.layouts().sceneFile(scene)) {
      std::fprintf(stderr, "storm: scene %d has no layout; skipped\n", scene);
      continue;
    }
    if (int status = storm.storm(scene, walkthroughs.byScene[static_cast<size_t>(scene)]))
      return status;
  }
  return 0;
}

}  // namespace derrick
