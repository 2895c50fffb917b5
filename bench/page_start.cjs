// How soon the web page shows its first frame in headless Chromium on this machine: after
// the wasm has started (its runtime is ready: code compiled, files and settings loaded)
// and after the page began loading, on cold loads (a fresh browser profile) and warm ones
// (a reload, the files in the browser's caches). Minimum / median / maximum of several.
//
//   NODE_PATH=~/.cache/derrick-web/playwright-core-VERSION/node_modules \
//   DERRICK_PAGE=build-web/page node bench/page_start.cjs [RUNS]
"use strict";

const path = require("node:path");
const { serve, stop, open, launch } = require("../tests/web/harness.cjs");

const runs = Number(process.argv[2] || 7);

function figures(name, values) {
  const v = [...values].sort((a, b) => a - b);
  const ms = (x) => `${Math.round(x)} ms`;
  console.log(`${name.padEnd(36)} min ${ms(v[0])}  median ${ms(v[v.length >> 1])}  max ${ms(v[v.length - 1])}`);
}

(async () => {
  const server = await serve(path.resolve(process.env.DERRICK_PAGE || "build-web/page"));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  const cold = { wasm: [], page: [] };
  const warm = { wasm: [], page: [] };
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true });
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
  await stop(server);
})();
