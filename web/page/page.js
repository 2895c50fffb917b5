// The page around the game: the canvas, the loading notice, full screen on the first tap,
// the service worker that keeps the game for offline play, and the start-up times a test
// reads (window.derrickTimes).
"use strict";

var derrickTimes = { pageStart: performance.now() };

(function () {
  var canvas = document.getElementById("canvas");
  var notice = document.getElementById("notice");
  var message = document.getElementById("message");
  var fill = document.getElementById("fill");

  function say(text) {
    notice.classList.remove("gone");
    message.textContent = text;
    document.getElementById("bar").style.display = "none";
  }

  if (typeof WebAssembly !== "object") {
    say("This browser cannot play Derrick: it has no WebAssembly.");
    return;
  }

  // A long press is not a menu, and a drag is not a scroll.
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  canvas.addEventListener("webglcontextlost", function (e) {
    e.preventDefault();
    say("The graphics were lost. Reload the page to go on.");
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
    onAbort: function () { say("Derrick stopped. Reload the page to play again."); },
    // Called by the game (page.cpp through page-module.js).
    derrickPage: {
      firstFrameShown: function () {
        derrickTimes.firstFrame = performance.now();
        notice.classList.add("gone");
      },
      stopped: function (why) {
        say("Derrick stopped: " + why + ". Reload the page to play again.");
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
