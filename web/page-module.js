// Inside the game's module on the page: the game's code and files as the page downloaded
// them (web/page/page.js starts both downloads before this script runs); the settings
// folder kept in the browser's storage (IndexedDB), read before the game starts and copied
// back after each write, one copy at a time; the hooks the game calls
// (src/platform/sdl/page.cpp); the command line it starts with.
(function () {
  var settingsDir = "/settings";
  var page = Module["derrickPage"] || {};
  Module["arguments"] = ["--settings", settingsDir];
  if (Module["derrickLanguage"]) Module["arguments"].push("--lang", Module["derrickLanguage"]);

  // The code, compiled while it downloaded.
  if (page.code) {
    Module["instantiateWasm"] = function (imports, receiveInstance) {
      page.code
        .then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            receiveInstance(instance, module);
          });
        })
        .catch(function (e) {
          abort("the game's code could not start: " + e);
        });
      return {};
    };
  }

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

  // The assets, in files of files (web/pack-assets.py): each is made a file of the game's
  // file system, its bytes kept where they lie. The first names the files that come
  // later (the sounds), made empty until they arrive.
  function unpack(buffer) {
    var bytes = new Uint8Array(buffer);
    var length = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24);
    var listing = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    var base = 4 + length;
    function make(path, data) {
      var slash = path.lastIndexOf("/");
      var dir = path.substring(0, slash);
      FS.mkdirTree(dir);
      if (FS.analyzePath(path).exists) FS.unlink(path);
      FS.createDataFile(dir, path.substring(slash + 1), data, true, false, true);
    }
    listing.files.forEach(function (f) {
      make(f[0], bytes.subarray(base + f[1], base + f[2]));
    });
    (listing.later || []).forEach(function (path) {
      make(path, new Uint8Array(0));
    });
  }

  var unpacked;
  var firstUnpacked = new Promise(function (resolve) {
    unpacked = resolve;
  });
  (page.later || []).forEach(function (later) {
    firstUnpacked
      .then(function () {
        return later;
      })
      .then(function (buffer) {
        unpack(buffer);
        // A game already running hears its sounds from now on; one still starting finds
        // them in place.
        if (Module["calledRun"]) Module["_derrick_page_files_arrived"]();
      })
      .catch(function (e) {
        console.warn("derrick: some of the game's files could not be loaded: " + e);
      });
  });

  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    if (page.assets) {
      addRunDependency("assets");
      Promise.all([page.assets].concat(page.before || [])).then(
        function (buffers) {
          buffers.forEach(unpack);
          removeRunDependency("assets");
          unpacked();
        },
        function (e) {
          abort("the game's files could not be loaded: " + e);
        }
      );
    }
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
