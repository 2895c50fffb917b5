// Inside the game's module on the page: the settings folder kept in the browser's storage
// (IndexedDB), read before the game starts and copied back after each write, one copy at a
// time; the hooks the game calls (src/platform/sdl/page.cpp); the command line it starts with.
(function () {
  var settingsDir = "/settings";
  var page = Module["derrickPage"] || {};
  Module["arguments"] = ["--settings", settingsDir];
  if (Module["derrickLanguage"]) Module["arguments"].push("--lang", Module["derrickLanguage"]);

  var copying = false;
  var again = false;
  function persistSettings() {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.warn("derrick: the settings could not be kept in the browser: " + err);
      if (again) {
        again = false;
        persistSettings();
      }
    });
  }

  Module["derrick"] = {
    persistSettings: persistSettings,
    firstFrameShown: function () {
      if (page.firstFrameShown) page.firstFrameShown();
    },
    stopped: function (why) {
      if (page.stopped) page.stopped(why);
    },
  };

  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    FS.mkdir(settingsDir);
    FS.mount(IDBFS, {}, settingsDir);
    addRunDependency("settings");
    FS.syncfs(true, function (err) {
      // No storage (a private window, storage switched off): the game plays and forgets.
      if (err) console.warn("derrick: the settings could not be read from the browser: " + err);
      removeRunDependency("settings");
    });
  });
})();
