// The game's web page in a real browser (Debian's Chromium, driven by playwright-core),
// served on 127.0.0.1 and touched with a finger as on a phone: the consent notice is drawn
// and accepted, the drill of the first land scene is dragged onto its hole, a reload keeps
// the consent, a hidden tab stops the game's time, and with the server gone the page still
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
const http = require("node:http");
const path = require("node:path");
const { chromium } = require("playwright-core");

const pageDir = process.env.DERRICK_PAGE;
const shots = process.env.DERRICK_SHOTS;
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// A plain static server of the page's folder on a free port of the loopback address.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname).slice(1) || "index.html";
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

function stop(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

async function until(what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`waited ${seconds} s for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The game as the page sees it (src/app/page_probe.cpp).
class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  async started() {
    return until("the first frame", () => this.page.evaluate(() => window.derrickTimes && window.derrickTimes.firstFrame && window.derrickTimes));
  }

  scene() {
    return this.page.evaluate(() => Module.ccall("derrick_probe_scene", "number", [], []));
  }

  gameTime() {
    return this.page.evaluate(() => Module.ccall("derrick_probe_time", "number", [], []));
  }

  // The page point (CSS pixels) of an active object; null when there is none.
  point(name) {
    return this.page.evaluate((name) => {
      const at = Module.ccall("derrick_probe_point", "number", ["string"], [name]);
      if (!at) return null;
      const r = Module.canvas.getBoundingClientRect();
      // The 3:2 scene frame, letterboxed into the canvas.
      const w = Math.min(r.width, r.height * 1.5);
      const h = w / 1.5;
      const fx = Module.HEAPF32[at >> 2];
      const fy = Module.HEAPF32[(at >> 2) + 1];
      return { x: r.left + (r.width - w) / 2 + fx * w, y: r.top + (r.height - h) / 2 + fy * h };
    }, name);
  }

  async touch(type, points) {
    await this.cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1 })),
    });
  }

  async tap(name) {
    const p = await until(`"${name}" on the screen`, () => this.point(name));
    await this.touch("touchStart", [p]);
    await this.page.waitForTimeout(60);
    await this.touch("touchEnd", []);
  }

  // Taps again until the game has moved on (a button may not take taps yet).
  async tapUntil(name, what, moved, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    while (!(await moved())) {
      if (Date.now() > end) assert.fail(`tapping "${name}" never led to ${what}`);
      await this.tap(name);
      await this.page.waitForTimeout(700);
    }
  }

  // A finger drag of `name` by the vector that takes `via` (a part of it) onto `target`.
  async drag(name, target, via = name, steps = 30) {
    const from = await this.point(name);
    const part = await this.point(via);
    const to = await this.point(target);
    const d = { x: to.x - part.x, y: to.y - part.y };
    await this.touch("touchStart", [from]);
    for (let i = 1; i <= steps; ++i) {
      await this.page.waitForTimeout(16);
      await this.touch("touchMove", [{ x: from.x + (d.x * i) / steps, y: from.y + (d.y * i) / steps }]);
    }
    await this.page.waitForTimeout(50);
    await this.touch("touchEnd", []);
  }

  async shot(name) {
    if (shots) await this.page.screenshot({ path: path.join(shots, name) });
  }
}

async function open(context) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => {
    if (/Aborted|derrick: stopped|exception/i.test(m.text())) errors.push(m.text());
  });
  const cdp = await context.newCDPSession(page);
  return { page, game: new Game(page, cdp), errors };
}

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
  assert.ok(pageDir && fs.existsSync(path.join(pageDir, "derrick.wasm")), "DERRICK_PAGE names no built page");
  if (shots) fs.mkdirSync(shots, { recursive: true });
  let server = await serve(path.resolve(pageDir));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: process.env.DERRICK_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
  });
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
    // Sound waits for the first tap (the browser's rule) and plays after it.
    const after = await until("sound", () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running" && "running"));
    t.diagnostic(`sound before the first tap: ${before}, after: ${after}`);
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
    await page.waitForTimeout(500);
    assert.equal(await game.gameTime(), stopped);
    await hide(false);
    await until("time to go on", async () => (await game.gameTime()) > stopped);
    // One short frame for the time away, not half a second.
    assert.ok((await game.gameTime()) - stopped < 0.45);
  });

  await t.test("the drill of the first land scene is dragged onto its hole by touch", async () => {
    await game.tapUntil("Play", "the site selection", async () => (await game.scene()) === 1);
    await game.tapUntil("land", "the first land scene", async () => (await game.scene()) === 2 || !!(await game.point("LoadingPanel")));
    await until("the first land scene", async () => (await game.scene()) === 2, 30);
    await page.waitForTimeout(1600);
    const start = await game.point("drill");
    await game.shot("phone-landscape-drill.png");
    await game.drag("drill", "col1", "col");
    await page.waitForTimeout(1000);
    // A drill let go anywhere but its hole goes back where it was; on the hole it stays.
    const now = await game.point("drill");
    assert.ok(Math.abs(now.x - start.x) > 5, `the drill went back: ${JSON.stringify({ start, now })}`);
    await game.shot("phone-landscape-drilling.png");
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
