// The page around the game: the loading notice and its bar, the game's code and files
// downloaded once (the bar follows every byte), full screen on the first tap, the back
// gesture kept in the page, the service worker that keeps the game for offline play, and
// the start-up times a test reads (window.derrickTimes). Its words, and the game's, follow
// the browser's languages.
"use strict";

var derrickTimes = { pageStart: performance.now() };

(function () {
  // This build's files, their sizes as the game reads them and the build's version, written
  // in by web/finish-page.sh.
  var build = @BUILD@;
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

  if (typeof WebAssembly !== "object" || !window.fetch) {
    say(word("page.no-wasm"));
    return;
  }

  // Japanese and Korean are written in Noto Sans CJK (as the game's text cache chooses), which
  // comes in a file of its own: waited for in those languages, fetched last in the others.
  var base = language.split("-")[0];
  var needsCjk = base === "ja" || base === "ko";

  // The bar: every byte the first frame waits for (the code, the files, the game's
  // script, the CJK fonts where they are needed), as they arrive.
  var loaded = { wasm: 0, data: 0, js: 0, cjk: 0 };
  var total = build.wasm.size + build.data.size + build.js.size + (needsCjk ? build.cjk.size : 0);
  function show() {
    var done = loaded.wasm + loaded.data + loaded.js + loaded.cjk;
    fill.style.transform = "scaleX(" + Math.min(1, done / total) + ")";
  }

  // A first visit counts the bytes as they come; from the service worker's cache the
  // response goes to the compiler as it is, which keeps the browser's compiled copy.
  var counting = !(navigator.serviceWorker && navigator.serviceWorker.controller);
  function counted(response, part) {
    if (!counting || !response.body || typeof ReadableStream === "undefined") {
      loaded[part] = build[part].size;
      show();
      return response;
    }
    var reader = response.body.getReader();
    var stream = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (r) {
          if (r.done) {
            controller.close();
            return;
          }
          loaded[part] += r.value.byteLength;
          show();
          controller.enqueue(r.value);
        });
      },
    });
    return new Response(stream, { headers: { "Content-Type": response.headers.get("Content-Type") || "" } });
  }

  function download(part) {
    return fetch(build[part].name).then(function (response) {
      if (!response.ok) throw new Error(build[part].name + ": " + response.status);
      return response;
    });
  }

  // What the first visit downloaded goes into the offline copy as it is, so the service
  // worker has it without downloading it again.
  var keep = [];
  function kept(part, response) {
    if (!window.caches || !window.isSecureContext) return;
    var copy = response.clone();
    keep.push(caches.open("derrick-" + build.version).then(function (cache) {
      return cache.put(build[part].name, copy);
    }));
  }

  var wasm = download("wasm").then(function (response) {
    if (counting) kept("wasm", response);
    return response;
  });
  var code = WebAssembly.compileStreaming
    ? wasm.then(function (response) { return WebAssembly.compileStreaming(counted(response, "wasm")); })
    : wasm.then(function (response) { return counted(response, "wasm").arrayBuffer(); }).then(WebAssembly.compile);
  var assets = download("data").then(function (response) {
    if (counting) kept("data", response);
    return counted(response, "data").arrayBuffer();
  });
  function pack(part, count) {
    return download(part).then(function (response) {
      if (counting) kept(part, response);
      return (count ? counted(response, part) : response).arrayBuffer();
    });
  }
  var cjk = needsCjk ? pack("cjk", true) : null;
  // The sounds, which the game does without for its first seconds, once the rest is in:
  // they do not share the network with what the first frame waits for; then, where they
  // are not needed, the CJK fonts, for the offline copy.
  var first = Promise.all([code, assets].concat(cjk ? [cjk] : []));
  var sounds = first.then(function () { return pack("later", false); });
  var laterFonts = cjk ? null : sounds.then(function () { return pack("cjk", false); });
  var later = Promise.all([sounds].concat(laterFonts ? [laterFonts] : []));
  first.catch(function (e) {
    console.warn("derrick: " + e);
    say(word("page.load-failed"));
  });

  // The notice and the game's picture are on the screen before the game takes their place,
  // however fast the game comes: a browser that tells when it painted them says so (a
  // second at most after the game's first frame).
  function after(ms) {
    return new Promise(function (r) { setTimeout(r, ms); });
  }
  var picture = document.getElementById("picture");
  var noticeSeen = new Promise(function (resolve) {
    var types = (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes) || [];
    if (types.indexOf("largest-contentful-paint") < 0) return resolve();
    new PerformanceObserver(function (list, observer) {
      list.getEntries().forEach(function (e) {
        if (e.element !== picture) return;
        observer.disconnect();
        resolve();
      });
    }).observe({ type: "largest-contentful-paint", buffered: true });
  });

  // A long press is not a menu, and a drag is not a scroll.
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  canvas.addEventListener("webglcontextlost", function (e) {
    e.preventDefault();
    say(word("page.graphics-lost"));
  });

  // A phone's back button or gesture is the game's back key, never the way out of the
  // page: a step of history stands in front of the page, made inside the first tap
  // (browsers skip one made before the player has touched the page) and made again each
  // time back takes it, so a second back finds it too.
  var trapped = false, touched = false;
  function trapBack() {
    touched = true;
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
  var release = null;
  window.addEventListener("popstate", function () {
    if (!trapped) return;
    trapped = false;
    // A back right after the last: that one is let go first, so this one is a new press.
    if (release) {
      clearTimeout(release);
      backKey("keyup");
    }
    backKey("keydown");
    // Held for a few frames, as a finger would.
    release = setTimeout(function () {
      release = null;
      backKey("keyup");
    }, 100);
    if (touched) trapBack();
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

  // The offline copy: once the game's own files are kept, the worker takes the rest from
  // the browser's cache, so nothing is downloaded twice.
  function keepOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    later.catch(function () {}).then(function () {
      return Promise.all(keep);
    }).catch(function () {}).then(function () {
      return navigator.serviceWorker.register("sw.js");
    }).catch(function (e) {
      console.warn("derrick: no offline play: " + e);
    });
  }

  window.Module = {
    canvas: canvas,
    // The game shows its words in the page's language (page-module.js passes it on).
    derrickLanguage: language,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    onRuntimeInitialized: function () { derrickTimes.wasmStart = performance.now(); },
    onAbort: function () { say(word("page.aborted")); },
    // Called by the game (page.cpp through page-module.js).
    derrickPage: {
      code: code,
      assets: assets,
      // Unpacked before the game starts, and after it has.
      before: cjk ? [cjk] : [],
      later: [sounds].concat(laterFonts ? [laterFonts] : []),
      firstFrameShown: function () {
        derrickTimes.firstFrame = performance.now();
        // Touches go to the game at once; the notice goes once it has been seen.
        notice.style.pointerEvents = "none";
        Promise.race([noticeSeen, after(1000)]).then(function () {
          notice.classList.add("gone");
          derrickTimes.shown = performance.now();
        });
        keepOffline();
      },
      stopped: function (why) {
        say(word("page.stopped", { why: why }));
      },
    },
  };

  // The game's script, already on its way (index.html preloads it). On a first visit it
  // runs once the notice is on the screen (two seconds at most), which costs nothing while
  // the code downloads; from the offline copy it runs at once.
  (counting ? Promise.race([noticeSeen, after(2000)]) : Promise.resolve()).then(function () {
    var script = document.createElement("script");
    script.src = build.js.name;
    script.onload = function () {
      loaded.js = build.js.size;
      show();
    };
    script.onerror = function () {
      say(word("page.load-failed"));
    };
    document.body.appendChild(script);
  });
})();
