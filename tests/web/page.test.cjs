// The game's web page in a real browser (Debian's Chromium, driven by playwright-core),
// served on 127.0.0.1 by the project's server (web/serve.py) and touched with a finger as
// on a phone: the consent notice is drawn and accepted, the music comes with the sounds
// that arrive after the first frame, the drill of the first land scene is dragged onto its
// hole, the home button and the back gesture lead out of the scene and never out of the
// page, the first visit downloads every file once and compressed, a reload keeps the
// consent, a hidden tab stops the game's time, and with the server gone the page still
// starts from its service worker.
//
//   DERRICK_PAGE=build-web/page [DERRICK_CHROMIUM=/usr/bin/chromium] [DERRICK_SHOTS=DIR]
//   node --test tests/web/page.test.cjs
//
// DERRICK_SHOTS, when set, is a folder for screenshots of the key moments.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { serve, stop, until, open, launch, shots } = require("./harness.cjs");

const pageDir = process.env.DERRICK_PAGE;
const damaged = '{"version":1,"values":{"ConsentSet":';

async function storedSettings(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(new TextDecoder().decode(FS.readFile("/settings/settings.json"))).values;
    } catch (e) {
      return null;
    }
  });
}

test("the page plays by touch, keeps its settings and starts offline", { timeout: 240000 }, async (t) => {
  assert.ok(pageDir && fs.existsSync(path.join(pageDir, "index.html")), "DERRICK_PAGE names no built page");
  if (shots) fs.mkdirSync(shots, { recursive: true });
  let server = await serve(path.resolve(pageDir));
  const url = server.url;
  const browser = await launch(["--autoplay-policy=user-gesture-required"]);
  t.after(() => browser.close());
  // A phone held in landscape.
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 },
    deviceScaleFactor: 2,
    hasTouch: true,
    isMobile: true,
  });

  let { page, game, errors } = await open(context);
  await page.goto(url);
  const cold = await game.started();
  t.diagnostic(`cold load: first frame ${Math.round(cold.firstFrame - cold.wasmStart)} ms after the wasm started, ${Math.round(cold.firstFrame)} ms after the page`);

  await t.test("the consent notice is drawn and accepted with a tap", async () => {
    assert.equal(await game.scene(), 0);
    await until("the consent notice", () => game.point("okBtn"));
    assert.ok(await game.point("PrivacyPanel"));
    await page.waitForTimeout(1500);
    await game.shot("phone-landscape-consent.png");
    const before = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    await game.tap("okBtn");
    await until("the notice to go", async () => !(await game.point("PrivacyPanel")));
    await until("the consent stored", async () => ((await storedSettings(page)) || {}).ConsentSet === 1);
    // Sound waits for the first tap (the browser's rule) and plays after it; the music,
    // which arrives after the first frame, is heard once it is in.
    const after = await until("sound", () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running" && "running"));
    t.diagnostic(`sound before the first tap: ${before}, after: ${after}`);
    await until("the music", () => page.evaluate(() => Module.ccall("derrick_probe_music", "number", [], []) === 1));
    await game.shot("phone-landscape-menu.png");
  });

  await t.test("a hidden tab stops the game's time and a shown one goes on", async () => {
    const hide = (hidden) =>
      page.evaluate((hidden) => {
        Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
        Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    await hide(true);
    const stopped = await game.gameTime();
    await page.waitForTimeout(2000);
    assert.equal(await game.gameTime(), stopped);
    await hide(false);
    const back = await until("time to go on", async () => {
      const now = await game.gameTime();
      return now > stopped && now;
    });
    // The two seconds away are not game time: it goes on from where it stopped.
    assert.ok(back - stopped < 1, `${back - stopped} s passed while hidden`);
  });

  await t.test("the exit dialog's yes in a page is the menu again", async () => {
    await page.keyboard.down("Escape");
    await page.waitForTimeout(100);
    await page.keyboard.up("Escape");
    await game.reachable("BtnYes");
    await game.shot("phone-landscape-exit.png");
    await game.tap("BtnYes");
    // The dialog waits off the frame, as it did before it was called.
    await until("the dialog to go", async () => {
      const yes = await game.point("BtnYes");
      return !yes || yes.x > page.viewportSize().width;
    });
    assert.equal(await game.scene(), 0);
    assert.ok(await game.point("Play"));
  });

  await t.test("a phone's back gesture is the back key, not the way out", async () => {
    // Twice: the second back finds the page's step of history again.
    for (let i = 0; i < 2; ++i) {
      await page.goBack();
      await game.reachable("BtnNo");
      assert.equal(page.url(), url);
      await game.tap("BtnNo");
      await until("the dialog to go", async () => {
        const yes = await game.point("BtnYes");
        return !yes || yes.x > page.viewportSize().width;
      });
      assert.equal(await game.scene(), 0);
    }
  });

  await t.test("the drill of the first land scene is dragged onto its hole by touch", async () => {
    await game.tapUntil("Play", "the site selection", async () => (await game.scene()) === 1);
    await game.tapUntil("land", "the first land scene", async () => (await game.scene()) === 2 || !!(await game.point("LoadingPanel")));
    await until("the first land scene", async () => (await game.scene()) === 2, 30);
    // The drill drives in and takes a finger once it has stopped, 1.2 s of game time in
    // (a busy machine's slow frames count less than their wall time).
    const arrived = (await game.gameTime()) + 1.5;
    await until("the drill to arrive", async () => (await game.gameTime()) > arrived, 30);
    await game.reachable("drill");
    assert.ok((await game.scale("hole1")).y < 0.1);
    await game.shot("phone-landscape-drill.png");
    await game.drag("drill", "col1", "col");
    // Let go anywhere but its hole the drill goes back and digs nothing; on the hole the
    // hole opens to its full depth.
    await until("the first hole dug", async () => (await game.scale("hole1")).y > 0.99, 30);
    const memory = await page.evaluate(() => Module.HEAPU8.length);
    t.diagnostic(`wasm memory in the first land scene: ${(memory / 1048576).toFixed(1)} MB`);
    await game.shot("phone-landscape-drilling.png");
  });

  await t.test("the home button and the back gesture lead out of the scene, not the page", async () => {
    // The back gesture asks first (the ring beats), and a second one goes to the selection.
    await page.goBack();
    await until("the home button to ask", async () => (await game.scale("HomeRing")).x > 0.99 && (await game.scene()) === 2);
    await game.shot("phone-landscape-home-asks.png");
    await page.goBack();
    await until("the selection", async () => (await game.scene()) === 1);
    assert.equal(page.url(), url);
    // Back into the land scene, and out by two taps on the home button.
    await game.tapUntil("land", "the first land scene", async () => (await game.scene()) === 2 || !!(await game.point("LoadingPanel")));
    await until("the first land scene", async () => (await game.scene()) === 2, 30);
    await game.tap("HomeButton");
    await page.waitForTimeout(400);
    assert.equal(await game.scene(), 2);
    await game.tap("HomeButton");
    await until("the selection", async () => (await game.scene()) === 1);
    assert.equal(page.url(), url);
  });

  await t.test("the first visit downloads every file once, compressed", async () => {
    await until("the service worker", () => page.evaluate(() => !!navigator.serviceWorker.controller), 30);
    await page.waitForTimeout(500);
    const sent = new Map();
    for (const r of server.requests.filter((r) => r.status === 200)) {
      assert.ok(!sent.has(r.path), `${r.path} was sent twice`);
      sent.set(r.path, r);
    }
    // Every file of the build's list (the offline copy's) went out, compressed where the
    // build made it so.
    const worker = fs.readFileSync(path.join(pageDir, "sw.js"), "utf8");
    const listed = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(worker)[1]);
    for (const name of listed) {
      const f = name === "./" ? "index.html" : name;
      const r = sent.get("/" + (name === "./" ? "" : name));
      assert.ok(r, `${f} was never sent`);
      if (fs.existsSync(path.join(pageDir, f + ".br"))) assert.equal(r.encoding, "br", `${f} went out as ${r.encoding}`);
    }
    const files = fs.readdirSync(pageDir);
    // The files named after their content are kept for good; the others are checked again.
    const wasm = files.find((f) => f.endsWith(".wasm"));
    const answer = await fetch(url + wasm, { headers: { "Accept-Encoding": "gzip" } });
    assert.equal(answer.headers.get("content-encoding"), "gzip");
    assert.equal(answer.headers.get("content-type"), "application/wasm");
    assert.match(answer.headers.get("cache-control"), /immutable/);
    await answer.arrayBuffer();
    const front = await fetch(url);
    assert.equal(front.headers.get("cache-control"), "no-cache");
    await front.arrayBuffer();
  });

  await t.test("a reload keeps the consent", async () => {
    await until("the service worker", () => page.evaluate(() => !!navigator.serviceWorker.controller), 30);
    await page.reload();
    const warm = await game.started();
    t.diagnostic(`warm load: first frame ${Math.round(warm.firstFrame - warm.wasmStart)} ms after the wasm started, ${Math.round(warm.firstFrame)} ms after the page`);
    assert.equal(await game.scene(), 0);
    await page.waitForTimeout(300);
    assert.equal(await game.point("PrivacyPanel"), null);
    assert.ok(await game.point("Play"));
  });

  await t.test("with the server gone the page still starts", async () => {
    await stop(server);
    await page.close();
    ({ page, game, errors } = await open(context));
    await page.goto(url);
    await game.started();
    assert.equal(await game.scene(), 0);
    assert.equal(await game.point("PrivacyPanel"), null);
    await game.shot("phone-landscape-offline.png");
  });

  assert.deepEqual(errors, []);
});

// The 3:2 frame letterboxed into a phone held upright and a tablet, at their pixel ratios.
test("every screen shape shows the whole frame, sharp", { timeout: 120000 }, async (t) => {
  const server = await serve(path.resolve(pageDir));
  t.after(() => stop(server));
  const browser = await launch();
  t.after(() => browser.close());
  const screens = [
    { name: "phone-portrait", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
    { name: "tablet-landscape", viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2 },
  ];
  for (const screen of screens) {
    await t.test(screen.name, async () => {
      const context = await browser.newContext({ ...screen, hasTouch: true, isMobile: true });
      const { page, game, errors } = await open(context);
      await page.goto(server.url);
      await game.started();
      await until("the consent notice", () => game.point("okBtn"));
      // The canvas draws one pixel per device pixel.
      const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      assert.deepEqual(size, [screen.viewport.width * screen.deviceScaleFactor, screen.viewport.height * screen.deviceScaleFactor]);
      // The frame's corners are on the screen: "OK" is where a finger can reach it.
      const ok = await game.point("okBtn");
      assert.ok(ok.x > 0 && ok.x < screen.viewport.width && ok.y > 0 && ok.y < screen.viewport.height);
      await page.waitForTimeout(1500);
      await game.shot(`${screen.name}-consent.png`);
      await game.tap("okBtn");
      await until("the notice to go", async () => !(await game.point("PrivacyPanel")));
      await page.waitForTimeout(800);
      await game.shot(`${screen.name}-menu.png`);
      // Turned on its side, the canvas follows: a new size at the same pixel density.
      const turned = { width: screen.viewport.height, height: screen.viewport.width };
      await page.setViewportSize(turned);
      await until("the canvas to follow the turn", () =>
        page.evaluate(
          (want) => Module.canvas.width === want[0] && Module.canvas.height === want[1],
          [turned.width * screen.deviceScaleFactor, turned.height * screen.deviceScaleFactor]
        )
      );
      assert.ok(await game.reachable("Play"));
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});

// A damaged store is set aside and read as empty: the game starts as at a first visit.
test("a damaged settings store starts the game afresh", { timeout: 120000 }, async (t) => {
  const server = await serve(path.resolve(pageDir));
  t.after(() => stop(server));
  const url = server.url;
  const browser = await launch();
  t.after(() => browser.close());
  // No service worker: the page that edits the store must not be the game.
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, serviceWorkers: "block" });
  let { page, game, errors } = await open(context);
  await page.goto(url);
  await game.started();
  await game.tap("okBtn");
  await until("the consent stored", async () => ((await storedSettings(page)) || {}).ConsentSet === 1);
  await page.close();
  // With no game running, the stored file becomes half a file, as a write cut short by
  // another engine might leave it (the record is IDBFS's own).
  const blank = await context.newPage();
  await blank.goto(url + "no-such-page");
  await blank.evaluate(
    (text) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("/settings");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction("FILE_DATA", "readwrite");
          const record = { timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) };
          tx.objectStore("FILE_DATA").put(record, "/settings/settings.json");
          tx.oncomplete = () => resolve();
          tx.onerror = () => reject(tx.error);
        };
      }),
    damaged
  );
  await blank.close();
  ({ page, game, errors } = await open(context));
  await page.goto(url);
  await game.started();
  await until("the consent notice again", () => game.point("okBtn"));
  const kept = await page.evaluate(() => new TextDecoder().decode(FS.readFile("/settings/settings.json.bad")));
  assert.equal(kept, damaged);
  await game.tap("okBtn");
  await until("the consent stored again", async () => ((await storedSettings(page)) || {}).ConsentSet === 1);
  assert.deepEqual(errors, []);
});

// The browser draws the game's art (the documents the game hands it) as the desktop does:
// the tanker against tests/fixtures/art/tanker.png, librsvg's picture of it, within the few
// levels two rasterisers' edges differ by, its translucent shadow translucent.
test("the browser draws the art as the desktop does", { timeout: 120000 }, async (t) => {
  const server = await serve(path.resolve(pageDir));
  t.after(() => stop(server));
  const browser = await launch();
  t.after(() => browser.close());
  const context = await browser.newContext({ viewport: { width: 844, height: 390 } });
  const { page, game, errors } = await open(context);
  await page.goto(server.url);
  await game.started();
  const reference = fs.readFileSync(path.join(__dirname, "..", "fixtures", "art", "tanker.png")).toString("base64");
  const seen = await page.evaluate(async (png) => {
    const w = 400, h = 196;
    const ticket = Module.ccall("derrick_probe_art_start", "number", ["string", "number"], ["tanker5/tanker", 1]);
    let at = 0;
    for (let i = 0; i < 400 && ticket && !at; ++i) {
      await new Promise((r) => setTimeout(r, 25));
      at = Module.ccall("derrick_probe_art_take", "number", ["number", "number"], [ticket, w * h * 4]);
    }
    if (!at) return { error: "the browser never drew it" };
    const got = Module.HEAPU8.slice(at, at + w * h * 4);
    const image = await createImageBitmap(await (await fetch("data:image/png;base64," + png)).blob(),
                                          { premultiplyAlpha: "none", colorSpaceConversion: "none" });
    const canvas = new OffscreenCanvas(w, h);
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    const want = g.getImageData(0, 0, w, h).data;
    // Colour weighed by its alpha (what the eye sees of it), channel by channel.
    let total = 0, apart = 0;
    for (let i = 0; i < w * h * 4; i += 4) {
      let most = Math.abs(got[i + 3] - want[i + 3]);
      for (let c = 0; c < 3; ++c)
        most = Math.max(most, Math.abs(Math.floor((got[i + c] * got[i + 3]) / 255) - Math.floor((want[i + c] * want[i + 3]) / 255)));
      total += most;
      if (most > 32) ++apart;
    }
    const shadow = (192 * w + 14) * 4;
    return { mean: total / (w * h), apartShare: apart / (w * h), shadow: Array.from(got.slice(shadow, shadow + 4)) };
  }, reference);
  assert.equal(seen.error, undefined, seen.error);
  t.diagnostic(`browser against librsvg: ${seen.mean.toFixed(2)} levels apart on average, ${(100 * seen.apartShare).toFixed(2)}% of pixels over 32`);
  assert.ok(seen.mean < 2, `${seen.mean} levels apart on average`);
  assert.ok(seen.apartShare < 0.01, `${100 * seen.apartShare}% of pixels over 32 levels apart`);
  assert.ok(Math.abs(seen.shadow[3] - 0x40) <= 6 && seen.shadow[0] + seen.shadow[1] + seen.shadow[2] < 30, `the shadow is ${seen.shadow}`);
  assert.deepEqual(errors, []);
});

test("the page and the game follow the browser's language", { timeout: 120000 }, async (t) => {
  const server = await serve(path.resolve(pageDir));
  t.after(() => stop(server));
  const url = server.url;
  const browser = await launch();
  t.after(() => browser.close());
  for (const [locale, lang, dir] of [["ar-EG", "ar", "rtl"], ["pt-PT", "pt-BR", "ltr"], ["sv-SE", "en", "ltr"], ["ja-JP", "ja", "ltr"]]) {
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, locale });
    const { page, game, errors } = await open(context);
    await page.goto(url);
    const seen = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      dir: document.documentElement.dir,
      args: Module.arguments || [],
      manifest: document.querySelector('link[rel="manifest"]').getAttribute("href"),
      notice: document.getElementById("message").textContent,
    }));
    assert.equal(seen.lang, lang, locale);
    assert.equal(seen.dir, dir, locale);
    assert.equal(seen.notice, derrickWordsOf(lang)["page.loading"], locale);
    assert.equal(seen.manifest, lang === "en" ? "manifest.webmanifest" : `manifest-${lang}.webmanifest`);
    await game.started();
    const args = await page.evaluate(() => Module.arguments || []);
    assert.deepEqual(args.slice(args.indexOf("--lang"), args.indexOf("--lang") + 2), ["--lang", lang], locale);
    // Japanese waits for its fonts (a file of their own) before the game starts.
    if (lang === "ja") assert.ok(await page.evaluate(() => FS.stat("/assets/fonts/NotoSansCJKjp-Regular.otf").size > 0));
    await until("the consent notice", () => game.point("okBtn"));
    await page.waitForTimeout(1000);
    await game.shot(`consent-${lang}.png`);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

function derrickWordsOf(lang) {
  const script = fs.readdirSync(pageDir).find((f) => /^words\.[0-9a-f]{16}\.js$/.test(f));
  const words = fs.readFileSync(path.join(pageDir, script), "utf8");
  return JSON.parse(words.slice(words.indexOf("{"), words.lastIndexOf("}") + 1))[lang];
}
