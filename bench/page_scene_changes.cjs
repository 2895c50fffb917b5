// The page's main thread at every scene change, with the CPU slowed 4x (Chromium's
// throttling, as a phone): every scene is asked for in turn (through the page's probe, as a
// tap on "next" asks) and the page's long tasks (over 50 ms, as Chromium reports them) are
// counted from the request until the scene has run two seconds of its own time (--dwell S:
// S seconds, time for the page to make the next scenes' art ahead, as it has while a child
// plays). Prints each
// scene's longest task and its time from the request to the scene's first whole frame on
// the screen (its time starting), then the longest and the median of those times. With
// --chain the scenes come as a player meets them (the menu, the selection, the land
// chapter, the refinery, the finale, then the same again by sea), else in their order.
//
//   NODE_PATH=~/.cache/derrick-web/playwright-core-VERSION/node_modules \
//   DERRICK_PAGE=build-web/page node bench/page_scene_changes.cjs [RATE] [--chain] [--dwell S]
"use strict";

const path = require("node:path");
const { serve, stop, open, launch, until } = require("../tests/web/harness.cjs");

const args = process.argv.slice(2);
const chain = args.includes("--chain");
const dwellAt = args.indexOf("--dwell");
const dwell = dwellAt >= 0 ? Number(args[dwellAt + 1]) : 2;
const rate = Number(args.find((a, i) => !a.startsWith("--") && args[i - 1] !== "--dwell") || 4);

(async () => {
  const server = await serve(path.resolve(process.env.DERRICK_PAGE || "build-web/page"));
  const url = server.url;
  const browser = await launch();
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true });
  const { page, game, errors } = await open(context);
  await page.addInitScript(() => {
    window.derrickLongTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.derrickLongTasks.push({ start: e.startTime, ms: e.duration });
    }).observe({ type: "longtask", buffered: true });
  });
  await game.cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await page.goto(url);
  const started = await game.started();
  const longest = (from, to) =>
    page.evaluate(([from, to]) => window.derrickLongTasks.filter((t) => t.start >= from && t.start < to), [from, to]);
  const firstTasks = await longest(0, started.firstFrame);
  console.log(`CPU slowed ${rate}x; start: first frame ${Math.round(started.firstFrame)} ms after the page began, ` +
              `longest task ${Math.round(Math.max(0, ...firstTasks.map((t) => t.ms)))} ms`);
  const scenes = [];
  if (chain) {
    scenes.push(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 0, 1, 11, 12, 13, 14, 15, 7, 8, 9, 10, 16, 0);
  } else {
    for (let n = 1; n <= 16; ++n) scenes.push(n);
    scenes.push(0);
  }
  let worst = 0;
  const waits = [];
  for (const n of scenes) {
    const from = await page.evaluate(() => performance.now());
    await page.evaluate((n) => Module.ccall("derrick_probe_request_scene", null, ["number"], [n]), n);
    await until(`scene ${n}`, async () => (await game.scene()) === n, 60);
    const t0 = await game.gameTime();
    const moving = await until(`scene ${n}'s time to start`, async () => {
      const t = await game.gameTime();
      return t > t0 ? page.evaluate(() => performance.now()) : null;
    }, 60);
    await until(`${dwell} seconds of scene ${n}`, async () => (await game.gameTime()) > t0 + dwell, 120);
    const to = await page.evaluate(() => performance.now());
    const tasks = await longest(from, to);
    const most = Math.max(0, ...tasks.map((t) => t.ms));
    worst = Math.max(worst, most);
    waits.push({ n, ms: moving - from });
    console.log(`scene ${String(n).padStart(2)}: longest task ${String(Math.round(most)).padStart(4)} ms, ` +
                `${tasks.length} over 50 ms; its time started ${Math.round(moving - from)} ms after the request`);
  }
  console.log(`longest task at any scene change: ${Math.round(worst)} ms`);
  const sorted = waits.map((w) => w.ms).sort((a, b) => a - b);
  const longestWait = waits.reduce((a, b) => (b.ms > a.ms ? b : a));
  console.log(`from the request to the first whole frame: median ${Math.round(sorted[Math.floor(sorted.length / 2)])} ms, ` +
              `longest ${Math.round(longestWait.ms)} ms (scene ${longestWait.n})`);
  if (errors.length) console.log(`page errors: ${errors.join("; ")}`);
  await context.close();
  await browser.close();
  await stop(server);
})();
