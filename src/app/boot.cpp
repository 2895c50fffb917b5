#include "app/boot.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "app/network.h"
#include "app/page_probe.h"
#include "app/play_script_runner.h"
#include "app/recorder.h"
#include "app/storm.h"
#include "app/storm_walkthroughs.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/faults.h"
#include "platform/layout_fields.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/page.h"
#include "platform/strings.h"
#include "shell/ad_overlay.h"
#include "shell/rate_dialog.h"
#include "shell/scene_table.h"

namespace derrick {

// The page's services (app/page_boot.cpp): the game's own rate dialog and, when asked for,
// the placeholder ads, for the life of the page.
void useGameServices(bool adsOverlay, uint32_t rateSeed) {
  static RateDialog rateDialog;
  rateDialog.seed(rateSeed);
  setRatePrompt(&rateDialog);
  static OverlayAds overlayAds;
  if (adsOverlay) setAds(&overlayAds);
}

namespace {

// The game's assets: --assets, or the folder found beside the running executable. Empty,
// with the reason on standard error, when there is none.
std::filesystem::path assetsFolder(const Options& o, const char* executable) {
  // The running executable itself, wherever it was started from (argv[0] may be a bare
  // name found on the PATH).
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = executable;
  std::filesystem::path assets = o.assetsDir ? *o.assetsDir : locateAssets(self);
  if (assets.empty()) {
    std::fprintf(stderr, "derrick: cannot find the game's assets; give --assets DIR\n");
    return {};
  }
  // A mistyped folder would otherwise play every scene empty and call it a success.
  if (!std::filesystem::is_directory(assets / "layouts", ec)) {
    std::fprintf(stderr, "derrick: --assets %s: %s\n", assets.string().c_str(),
                 std::filesystem::is_directory(assets, ec)
                     ? "not a folder of the game's assets (it has no layouts folder)"
                     : "no such folder");
    return {};
  }
  return assets;
}

// The game's words, in the language asked for or the device's; false, with the reason on
// standard error, when they cannot be read.
bool loadWords(const Options& o, const std::filesystem::path& assets) {
  const std::string wanted = o.language ? *o.language : deviceLanguage();
  std::string why;
  if (!strings().load(assets / "strings", wanted, &why)) {
    std::fprintf(stderr, "derrick: the game's words cannot be read: %s\n", why.c_str());
    return false;
  }
  if (o.language && strings().language() == Strings::kEnglish &&
      o.language->substr(0, o.language->find('-')) != Strings::kEnglish)
    std::fprintf(stderr, "derrick: --lang %s: the game has no words in it; they are in English\n",
                 o.language->c_str());
  return true;
}

// The play script, read before anything starts (a recorded session is replayed as it was
// started); false, with the reason on standard error, when it cannot be read.
bool readScript(Options& o, std::optional<PlayScript>& script) {
  if (!o.script) return true;
  try {
    script = parsePlayScript(*o.script);
  } catch (const ScriptError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return false;
  }
  if (script->recording) startAsRecorded(*script->recording, o);
  if (script->cutOff)
    std::fprintf(stderr,
                 "derrick: %s: the last line is incomplete (the recording was cut off); "
                 "it is left out\n",
                 o.script->c_str());
  return true;
}

// How the game sees the network: fixed in headless runs, asked once for a recording (a
// replay cannot know how the network came and went), asked every time otherwise.
void setNetwork(const Options& o) {
  if (o.headless) {
    bool online = !o.offline;
    app().networkReachable = [online] { return online; };
  } else if (o.record) {
    bool online = !o.offline && networkReachable();
    app().networkReachable = [online] { return online; };
  } else {
    app().networkReachable = [] { return networkReachable(); };
  }
}

// The stored settings, the random picks and the scene frame as the run asks for them.
void setUpEngine(Engine& engine, const Options& o, const std::optional<PlayScript>& script,
                 const std::filesystem::path& settingsDir, Vec2 picture) {
  engine.settings().open(settingsDir);
  // A page keeps its settings folder in the browser's storage, copied there after each write.
  if (page::inPage()) {
    engine.settings().afterSave = page::persistSettings;
    setPageProbe(&engine);
  }
  engine.random().seed(o.seed);
  // Scene changes a piece at a time, as a page makes them (the tests hold that the game plays
  // the same either way).
  engine.stagedLoads = std::getenv("DERRICK_STAGED_LOADS") != nullptr;
  engine.scenesAfter = scenesLedTo;
  // Headless or not, the game sees the 3:2 scene frame; the window or the headless picture
  // of the size asked for shows it letterboxed, and pointer positions follow the frame.
  engine.screenSize = sceneFrameFor(picture);
  setNetwork(o);
  if (script && script->recording) restoreSettings(*script->recording, engine.settings());
}

// The services a run stands on, beside its engine: the rate prompt is the game's own
// dialog; the ads draw placeholders only when asked to, otherwise they record and trace the
// requests. The game is told of them as long as the run lasts.
struct Run {
  RateDialog rateDialog;
  OverlayAds overlayAds;
  Engine engine;
  Run(const Options& o) {
    rateDialog.seed(o.headless || o.record ? o.seed : std::random_device{}());
    setRatePrompt(&rateDialog);
    if (o.adsOverlay) setAds(&overlayAds);
  }
  ~Run() {
    setRatePrompt(nullptr);
    setAds(nullptr);
  }
};

// A headless run: a play script, or the frames --quit-after asks for.
int runHeadless(Engine& engine, const Options& o, const std::optional<PlayScript>& script,
                Vec2 picture) {
  if (!script) {
    long frames = static_cast<long>(o.quitAfter * o.fps);
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame(1.0f / o.fps);
    for (const Fault& f : faults().kept())
      std::fprintf(stderr, "derrick: fault in game code: %s\n", f.message().c_str());
    return faults().any() ? 1 : 0;
  }
  PlayScriptRunner runner(engine, *script, o.fps, [&](const std::string& file, std::string& error) {
    return saveScreenshot(engine, picture, file, error);
  });
  return runner.run();
}

// The storm: a monkey on one scene or on each in turn, then its walkthrough.
int runStormOf(Engine& engine, const Options& o, const std::filesystem::path& assets,
               const std::filesystem::path& settingsDir, Vec2 picture) {
  StormOptions storm{o.monkey,
                     o.seed,
                     std::nullopt,
                     o.fps,
                     o.walkthroughsDir ? *o.walkthroughsDir : defaultWalkthroughsDir(assets),
                     settingsDir,
                     o.arguments};
  if (o.sceneGiven) storm.scene = o.scene;
  return runStorm(engine, storm, [&](const std::string& file, std::string& error) {
    return saveScreenshot(engine, picture, file, error);
  });
}

// The first scene: in the window a refused one is shown, as a refused later one is;
// headless runs end at once (the LayoutError goes on). True when it was refused.
bool loadFirstScene(Engine& engine, const Options& o) {
  try {
    engine.loadScene(o.scene);
  } catch (const LayoutError& e) {
    if (o.headless) throw;
    std::fprintf(stderr, "derrick: layout refused: %s\n", e.what());
    engine.showLoadFault(e.what());
    return true;
  }
  return false;
}

}  // namespace

int runGame(const Options& given, const char* executable) {
  Options o = given;
  std::filesystem::path assets = assetsFolder(o, executable);
  if (assets.empty()) return 2;
  setAssetsDir(assets);
  if (!loadWords(o, assets)) return 2;
  std::optional<PlayScript> script;
  if (!readScript(o, script)) return 2;

  auto owned = std::make_unique<Run>(o);
  Engine& engine = owned->engine;
  // A storm taps everything, the privacy notice too: it keeps away from the player's own
  // settings unless a folder is given.
  std::filesystem::path settingsDir = o.settingsDir ? *o.settingsDir
                                      : o.monkey    ? std::filesystem::path()
                                                    : defaultSettingsDir();
  const Vec2 picture{static_cast<float>(o.width), static_cast<float>(o.height)};
  setUpEngine(engine, o, script, settingsDir, picture);

  std::unique_ptr<SessionRecorder> recorder;
  if (o.record) {
    std::string error;
    recorder = SessionRecorder::create(*o.record, o.fps, error);
    if (!recorder) {
      std::fprintf(stderr, "derrick: cannot record to %s: %s\n", o.record->c_str(), error.c_str());
      return 2;
    }
    recorder->start({o.seed, o.fps, o.scene, app().networkReachable(), o.adsOverlay,
                     engine.settings().values()});
  }

  // The window tells each fault of the game's code once and plays on; headless runs keep
  // them so that the run fails.
  faults().tellOnStandardError(!o.headless);
  try {
    if (o.monkey) return runStormOf(engine, o, assets, settingsDir, picture);
    const bool refused = loadFirstScene(engine, o);
    if (o.headless) return runHeadless(engine, o, script, picture);
    // The placeholders are game objects (OverlayAds), so the window draws none of its own.
    FrontEndOptions fe{o.width, o.height, false, o.quitAfter};
    if (recorder) {
      fe.title = "Derrick (recording)";
      fe.watcher = recorder.get();
      fe.fixedFrameTime = 1.0f / static_cast<float>(o.fps);
    }
    // A page's frame loop outlives this function: there the run is handed over for good.
    if (page::inPage()) owned.release();
    int status = runWindowed(engine, fe);
    if (recorder) recorder->discardIfEmpty();
    return refused && status == 0 ? 2 : status;
  } catch (const LayoutError& e) {
    if (recorder) recorder->discardIfEmpty();
    std::fprintf(stderr, "derrick: layout refused: %s\n", e.what());
    return 2;
  }
}

}  // namespace derrick
