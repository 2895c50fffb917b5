// What the page's test and its start-up benchmark share: a static server of the page on
// the loopback address, Chromium launched as these machines have it, and the game as the
// page sees it (src/app/page_probe.cpp), touched through the DevTools protocol's touch
// events like a finger.
"use strict";

const assert = require("node:assert/strict");
const { spawn } = require("node:child_process");
const path = require("node:path");
const readline = require("node:readline");
const { chromium } = require("playwright-core");

const shots = process.env.DERRICK_SHOTS;
const serveScript = path.join(__dirname, "..", "..", "web", "serve.py");

// The page's folder served on a free port of the loopback address by the project's own
// server (web/serve.py), as `./run.sh web` serves it. Every request it answers is kept:
// { method, path, status, encoding, bytes }.
function serve(dir) {
  const child = spawn("python3", [serveScript, "--port", "0", dir], { stdio: ["ignore", "pipe", "pipe"] });
  const server = { child, requests: [], url: null };
  let errors = "";
  readline.createInterface({ input: child.stderr }).on("line", (line) => {
    const m = /^(\S+) (\S+) (\d+) (\S+) (\d+)$/.exec(line);
    if (m) server.requests.push({ method: m[1], path: m[2], status: +m[3], encoding: m[4], bytes: +m[5] });
    else errors += line + "\n";
  });
  return new Promise((resolve, reject) => {
    child.on("exit", (code) => {
      if (!server.url) reject(new Error(`web/serve.py ended (${code}) before serving: ${errors}`));
    });
    readline.createInterface({ input: child.stdout }).once("line", (line) => {
      const m = / at (http:\S+)$/.exec(line);
      if (!m) return reject(new Error(`web/serve.py said: ${line}`));
      server.url = m[1];
      resolve(server);
    });
  });
}

function stop(server) {
  if (server.child.exitCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    server.child.once("exit", () => resolve());
    server.child.kill();
  });
}

async function until(what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`waited ${seconds} s for ${typeof what === "function" ? what() : what}`);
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

  // The local scale {x, y} of an active object; null when there is none.
  scale(name) {
    return this.page.evaluate((name) => {
      const at = Module.ccall("derrick_probe_scale", "number", ["string"], [name]);
      return at ? { x: Module.HEAPF32[at >> 2], y: Module.HEAPF32[(at >> 2) + 1] } : null;
    }, name);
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

  // The point of `name` on the screen, once it has come to rest there: the same point, to
  // a few pixels (buttons may nod a little), after a fifth of a second of game time (a
  // busy machine's page may draw no frame between two looks).
  async reachable(name) {
    const { width, height } = this.page.viewportSize();
    let last = null;
    const seen = () => `"${name}" at rest on the screen (last seen at ${JSON.stringify(last)} in ${width} x ${height})`;
    return until(seen, async () => {
      const p = await this.point(name);
      const t = await this.gameTime();
      const on = p && p.x >= 0 && p.y >= 0 && p.x < width && p.y < height;
      if (!on) {
        last = p && { ...p, t };
        return null;
      }
      if (!last || !last.t || Math.abs(p.x - last.x) >= 4 || Math.abs(p.y - last.y) >= 4) {
        last = { ...p, t };
        return null;
      }
      if (t - last.t >= 0.2) return p;
      await this.page.waitForTimeout(50);
      return null;
    });
  }

  async tap(name) {
    const p = await this.reachable(name);
    await this.touch("touchStart", [p]);
    await this.page.waitForTimeout(60);
    await this.touch("touchEnd", []);
  }

  // Taps again until the game has moved on (a button may not take taps yet); after each
  // tap the game has two seconds to answer before the next.
  async tapUntil(name, what, moved, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    while (!(await moved())) {
      if (Date.now() > end) assert.fail(`tapping "${name}" never led to ${what}`);
      if (await this.point(name)) await this.tap(name);
      const answer = Date.now() + 2000;
      while (Date.now() < answer && !(await moved())) await this.page.waitForTimeout(100);
    }
  }

  // A finger drag of `name` by the vector that takes `via` (a part of it) onto `target`.
  async drag(name, target, via = name, steps = 30) {
    const from = await this.reachable(name);
    const part = await this.point(via);
    const to = await this.point(target);
    const d = { x: to.x - part.x, y: to.y - part.y };
    await this.touch("touchStart", [from]);
    for (let i = 1; i <= steps; ++i) {
      await this.page.waitForTimeout(16);
      await this.touch("touchMove", [{ x: from.x + (d.x * i) / steps, y: from.y + (d.y * i) / steps }]);
    }
    await this.page.waitForTimeout(150);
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

// Software GL (SwiftShader): these machines have no graphics card.
function launch(extra = []) {
  return chromium.launch({
    executablePath: process.env.DERRICK_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", ...extra],
  });
}

module.exports = { serve, stop, until, open, launch, shots };
