#include "app/boot.h"

#include <cstdio>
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
#include "platform/sdl/front_end.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/page.h"
#include "platform/strings.h"
#include "shell/ad_overlay.h"
#include "shell/rate_dialog.h"

namespace derrick {

int runGame(const Options& given, const char* executable) {
  Options o = given;
  // The running executable itself, wherever it was started from (argv[0] may be a bare
  // name found on the PATH).
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = executable;
  std::filesystem::path assets = o.assetsDir ? *o.assetsDir : locateAssets(self);
  if (assets.empty()) {
    std::fprintf(stderr, "derrick: cannot find the game's assets; give --assets DIR\n");
    return 2;
  }
  // A mistyped folder would otherwise play every scene empty and call it a success.
  if (!std::filesystem::is_directory(assets / "layouts", ec)) {
    std::fprintf(stderr, "derrick: --assets %s: %s\n", assets.string().c_str(),
                 std::filesystem::is_directory(assets, ec)
                     ? "not a folder of the game's assets (it has no layouts folder)"
                     : "no such folder");
    return 2;
  }
  setAssetsDir(assets);
  // The game's words, in the language asked for or the device's.
  {
    const std::string wanted = o.language ? *o.language : deviceLanguage();
    std::string why;
    if (!strings().load(assets / "strings", wanted, &why)) {
      std::fprintf(stderr, "derrick: the game's words cannot be read: %s\n", why.c_str());
      return 2;
    }
    if (o.language && strings().language() == Strings::kEnglish &&
        o.language->substr(0, o.language->find('-')) != Strings::kEnglish)
      std::fprintf(stderr, "derrick: --lang %s: the game has no words in it; they are in English\n",
                   o.language->c_str());
  }

  // A script that cannot be read is refused before anything starts.
  std::optional<PlayScript> script;
  if (o.script) {
    try {
      script = parsePlayScript(*o.script);
    } catch (const ScriptError& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 2;
    }
    // A recorded session is replayed as it was started.
    if (script->recording) startAsRecorded(*script->recording, o);
    if (script->cutOff)
      std::fprintf(stderr,
                   "derrick: %s: the last line is incomplete (the recording was cut off); "
                   "it is left out\n",
                   o.script->c_str());
  }

  auto owned = std::make_unique<Engine>();
  Engine& engine = *owned;
  // A storm taps everything, the privacy notice too: it keeps away from the player's own
  // settings unless a folder is given.
  std::filesystem::path settingsDir = o.settingsDir ? *o.settingsDir
                                      : o.monkey    ? std::filesystem::path()
                                                    : defaultSettingsDir();
  engine.settings().open(settingsDir);
  // A page keeps its settings folder in the browser's storage, copied there after each write.
  if (page::inPage()) {
    engine.settings().afterSave = page::persistSettings;
    setPageProbe(&engine);
  }
  engine.random().seed(o.seed);
  // Headless or not, the game sees the 3:2 scene frame; the window or the headless picture
  // of the size asked for shows it letterboxed, and pointer positions follow the frame.
  const Vec2 picture{static_cast<float>(o.width), static_cast<float>(o.height)};
  engine.screenSize = sceneFrameFor(picture);
  if (o.headless) {
    bool online = !o.offline;
    app().networkReachable = [online] { return online; };
  } else if (o.record) {
    // A recording asks once: a replay cannot know how the network came and went.
    bool online = !o.offline && networkReachable();
    app().networkReachable = [online] { return online; };
  } else {
    app().networkReachable = [] { return networkReachable(); };
  }
  if (script && script->recording) restoreSettings(*script->recording, engine.settings());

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

  // The rate prompt is the game's own dialog; the ads draw placeholders only when asked to,
  // otherwise they record and trace the requests.
  static RateDialog rateDialog;
  rateDialog.seed(o.headless || o.record ? o.seed : std::random_device{}());
  setRatePrompt(&rateDialog);
  static OverlayAds overlayAds;
  if (o.adsOverlay) setAds(&overlayAds);

  // The window tells each fault of the game's code once and plays on; headless runs keep
  // them so that the run fails.
  faults().tellOnStandardError(!o.headless);
  try {
    if (o.monkey) {
      StormOptions storm{o.monkey,
                         o.seed,
                         std::nullopt,
                         o.fps,
                         o.walkthroughsDir ? *o.walkthroughsDir : defaultWalkthroughsDir(assets),
                         settingsDir};
      if (o.sceneGiven) storm.scene = o.scene;
      return runStorm(engine, storm, [&](const std::string& file, std::string& error) {
        return saveScreenshot(engine, picture, file, error);
      });
    }
    // In the window a refused first scene is shown, as a refused later one is; headless
    // runs end at once.
    bool refused = false;
    try {
      engine.loadScene(o.scene);
    } catch (const LayoutError& e) {
      if (o.headless) throw;
      std::fprintf(stderr, "derrick: layout refused: %s\n", e.what());
      engine.showLoadFault(e.what());
      refused = true;
    }
    if (o.headless) {
      if (!script) {
        long frames = static_cast<long>(o.quitAfter * o.fps);
        for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame(1.0f / o.fps);
        for (const Fault& f : faults().kept())
          std::fprintf(stderr, "derrick: fault in game code: %s\n", f.message().c_str());
        return faults().any() ? 1 : 0;
      }
      PlayScriptRunner runner(engine, *script, o.fps,
                              [&](const std::string& file, std::string& error) {
                                return saveScreenshot(engine, picture, file, error);
                              });
      return runner.run();
    }
    // The placeholders are game objects (OverlayAds), so the window draws none of its own.
    FrontEndOptions fe{o.width, o.height, false, o.quitAfter};
    if (recorder) {
      fe.title = "Derrick (recording)";
      fe.watcher = recorder.get();
      fe.fixedFrameTime = 1.0f / static_cast<float>(o.fps);
    }
    // A page's frame loop outlives this function: there the engine is handed over for good.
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
