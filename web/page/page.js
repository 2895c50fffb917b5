// The page around the game: the canvas, the loading notice, full screen on the first tap,
// the service worker that keeps the game for offline play, and the start-up times a test
// reads (window.derrickTimes). Its words, and the game's, follow the browser's languages.
"use strict";

var derrickTimes = { pageStart: performance.now() };

(function () {
  var canvas = document.getElementById("canvas");
  var notice = document.getElementById("notice");
  var message = document.getElementById("message");
  var fill = document.getElementById("fill");

  // The first of the browser's languages the game has words for: the language itself, its
  // base (de-AT: de), another region of it (pt-PT: pt-BR), else English; as the game
  // chooses for a device.
  function chooseLanguage(wanted, have) {
    for (var i = 0; i < wanted.length; i++) {
      var parts = String(wanted[i]).split(/[-_]/);
      var tag = parts[0].toLowerCase() + (parts[1] ? "-" + parts[1].toUpperCase() : "");
      var base = parts[0].toLowerCase();
      if (have[tag]) return tag;
      if (have[base]) return base;
      for (var lang in have) if (lang.split("-")[0] === base) return lang;
    }
    return "en";
  }
  var tables = window.derrickWords || { en: {} };
  var language = chooseLanguage(navigator.languages || [navigator.language || "en"], tables);
  var words = tables[language] || {};
  function word(key, values) {
    var text = words[key] || (tables.en && tables.en[key]) || "";
    for (var name in values || {}) text = text.split("{" + name + "}").join(values[name]);
    return text;
  }
  document.documentElement.lang = language;
  document.documentElement.dir = words.dir || "ltr";
  if (language !== "en") {
    var manifest = document.querySelector('link[rel="manifest"]');
    if (manifest) manifest.href = "manifest-" + language + ".webmanifest";
  }
  message.textContent = word("page.loading");
  canvas.setAttribute("aria-label", word("page.canvas"));
  document.getElementById("turn").setAttribute("aria-label", word("page.turn"));
  var description = document.querySelector('meta[name="description"]');
  if (description) description.content = word("page.description");

  function say(text) {
    notice.classList.remove("gone");
    message.textContent = text;
    document.getElementById("bar").style.display = "none";
  }

  if (typeof WebAssembly !== "object") {
    say(word("page.no-wasm"));
    return;
  }

  // A long press is not a menu, and a drag is not a scroll.
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  canvas.addEventListener("webglcontextlost", function (e) {
    e.preventDefault();
    say(word("page.graphics-lost"));
  });

  // A phone's back button or gesture is the game's back key (the exit dialog), not the
  // way out of the page: a step of history, made inside the first tap (browsers skip one
  // made without), stands in front of the page. Pressed again at once, back leaves.
  var trapped = false;
  function trapBack() {
    if (trapped) return;
    trapped = true;
    history.pushState({ derrick: "back" }, "");
  }
  function backKey(type) {
    var e = new KeyboardEvent(type, { key: "Escape", code: "Escape", bubbles: true });
    Object.defineProperty(e, "keyCode", { value: 27 });
    Object.defineProperty(e, "which", { value: 27 });
    window.dispatchEvent(e);
  }
  window.addEventListener("popstate", function () {
    if (!trapped) return;
    trapped = false;
    backKey("keydown");
    // Held for a few frames, as a finger would.
    setTimeout(function () { backKey("keyup"); }, 100);
  });
  canvas.addEventListener("pointerup", trapBack);

  // Phones and tablets play in full screen, landscape where the browser allows it; the
  // browser grants both only inside a tap.
  var askedFullScreen = false;
  canvas.addEventListener("touchend", function () {
    trapBack();
    if (askedFullScreen || document.fullscreenElement) return;
    askedFullScreen = true;
    var root = document.documentElement;
    if (!root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: "hide" }).then(function () {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock("landscape").catch(function () {});
    }).catch(function () {});
  });

  var loaded = 0, total = 0;
  window.Module = {
    canvas: canvas,
    // The game shows its words in the page's language (page-module.js passes it on).
    derrickLanguage: language,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    setStatus: function (text) {
      // emscripten reports the bundle's download as "... (done/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) {
        loaded = +m[1];
        total = +m[2];
        fill.style.width = (total ? (100 * loaded) / total : 0) + "%";
      }
    },
    onRuntimeInitialized: function () { derrickTimes.wasmStart = performance.now(); },
    onAbort: function () { say(word("page.aborted")); },
    // Called by the game (page.cpp through page-module.js).
    derrickPage: {
      firstFrameShown: function () {
        derrickTimes.firstFrame = performance.now();
        notice.classList.add("gone");
      },
      stopped: function (why) {
        say(word("page.stopped", { why: why }));
      },
    },
  };

  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("derrick: no offline play: " + e);
      });
    });
  }
})();
