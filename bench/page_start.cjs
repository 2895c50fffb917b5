// How soon the web page starts, served as `./run.sh web` serves it (web/serve.py), in
// headless Chromium on this machine:
// - on a slow phone: Chromium's network throttled to 1.6 Mbit/s down, 750 kbit/s up and a
//   150 ms round trip, its CPU slowed 4x. The cold start is a first visit (a fresh
//   browser profile) until the menu is playable: its first frame drawn, the notice's
//   button and the "Play" button live under a finger. The warm start is the visit after,
//   from the service worker. Each byte downloaded is counted, by file, as the server sent
//   it.
// - unthrottled: the first frame after the wasm has started (code compiled, files and
//   settings loaded) and after the page began loading, cold and warm.
// - with DERRICK_LIGHTHOUSE (Lighthouse's cli/index.js, as ./run.sh test caches it):
//   Lighthouse's mobile performance score and its figures (its own simulated slow phone).
// Minimum / median / maximum of several runs.
//
//   NODE_PATH=~/.cache/derrick-web/playwright-core-VERSION/node_modules \
//   DERRICK_PAGE=build-web/page [DERRICK_LIGHTHOUSE=...] node bench/page_start.cjs [RUNS] [SLOW-RUNS]
"use strict";

const path = require("node:path");
const { serve, stop, open, launch } = require("../tests/web/harness.cjs");
const { lighthouse } = require("../tests/web/lighthouse.cjs");

const runs = Number(process.argv[2] || 7);
const slowRuns = Number(process.argv[3] || 3);

// The slow phone: the figures of a slow 4G connection and a mid-range phone's CPU.
const slowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const slowCpu = 4;

function figures(name, values, unit = "ms") {
  const v = [...values].sort((a, b) => a - b);
  const f = (x) => (unit === "ms" ? `${Math.round(x)} ms` : unit === "s" ? `${(x / 1000).toFixed(2)} s` : `${+x.toFixed(3)}`);
  console.log(`${name.padEnd(44)} min ${f(v[0])}  median ${f(v[v.length >> 1])}  max ${f(v[v.length - 1])}`);
}

async function slowPhone(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", slowNetwork);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowCpu });
  return cdp;
}

// The menu takes a tap: its first frame is drawn and both buttons answer a finger.
async function playable(game) {
  const t = await game.started();
  await game.reachable("okBtn");
  const at = await game.page.evaluate(() => performance.now());
  return { ...t, playable: at };
}

(async () => {
  const server = await serve(path.resolve(process.env.DERRICK_PAGE || "build-web/page"));
  const url = server.url;
  const browser = await launch();
  const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

  const slowCold = { frame: [], playable: [] };
  const slowWarm = { frame: [] };
  let bytes = null;
  for (let i = 0; i < slowRuns; ++i) {
    const context = await browser.newContext(phone);
    const { page, game } = await open(context);
    await slowPhone(context, page);
    const first = server.requests.length;
    await page.goto(url);
    const t = await playable(game);
    slowCold.frame.push(t.firstFrame);
    slowCold.playable.push(t.playable);
    // The offline copy is made: everything the first visit downloads, and nothing twice.
    await game.page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
    await page.waitForTimeout(500);
    if (!bytes) bytes = server.requests.slice(first);
    await page.reload();
    const w = await game.started();
    slowWarm.frame.push(w.firstFrame);
    await context.close();
  }
  figures("slow phone, cold: first frame", slowCold.frame, "s");
  figures("slow phone, cold: the menu playable", slowCold.playable, "s");
  figures("slow phone, warm (service worker): first frame", slowWarm.frame, "s");
  if (bytes) {
    let total = 0;
    const byPath = new Map();
    for (const r of bytes) {
      total += r.bytes;
      const e = byPath.get(r.path) || { times: 0, bytes: 0, encoding: r.encoding, statuses: [] };
      e.times += r.status === 200 ? 1 : 0;
      e.bytes += r.bytes;
      e.statuses.push(r.status);
      byPath.set(r.path, e);
    }
    console.log(`first visit: ${(total / 1024).toFixed(0)} KiB in ${bytes.length} answers`);
    for (const [p, e] of byPath)
      console.log(`  ${p.padEnd(44)} ${String(e.bytes).padStart(8)} B  ${e.encoding.padEnd(8)} ${e.statuses.join(" ")}`);
  }

  const cold = { wasm: [], page: [] };
  const warm = { wasm: [], page: [] };
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext(phone);
    const { page, game } = await open(context);
    await page.goto(url);
    let t = await game.started();
    cold.wasm.push(t.firstFrame - t.wasmStart);
    cold.page.push(t.firstFrame);
    await page.reload();
    t = await game.started();
    warm.wasm.push(t.firstFrame - t.wasmStart);
    warm.page.push(t.firstFrame);
    await context.close();
  }
  figures("cold: first frame after wasm start", cold.wasm);
  figures("cold: first frame after page start", cold.page);
  figures("warm: first frame after wasm start", warm.wasm);
  figures("warm: first frame after page start", warm.page);
  await browser.close();

  if (process.env.DERRICK_LIGHTHOUSE) {
    const metrics = { score: [], "first-contentful-paint": [], "largest-contentful-paint": [], "total-blocking-time": [], "speed-index": [], "cumulative-layout-shift": [] };
    for (let i = 0; i < slowRuns; ++i) {
      const report = await lighthouse(url, ["performance"]);
      metrics.score.push(report.categories.performance.score * 100);
      for (const id of Object.keys(metrics).slice(1)) metrics[id].push(report.audits[id].numericValue);
    }
    figures("Lighthouse mobile: performance score", metrics.score, "");
    for (const id of Object.keys(metrics).slice(1))
      figures(`Lighthouse mobile: ${id}`, metrics[id], id === "cumulative-layout-shift" ? "" : "ms");
  }
  await stop(server);
})();
