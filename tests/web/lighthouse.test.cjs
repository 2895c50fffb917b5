// Lighthouse's mobile run on the page, served as `./run.sh web` serves it: accessibility and
// best practices at 0.9 or better. Neither depends on the machine's speed (the performance
// score does: bench/page_start.cjs gives it).
//
//   DERRICK_PAGE=build-web/page DERRICK_LIGHTHOUSE=.../lighthouse/cli/index.js
//   node --test tests/web/lighthouse.test.cjs
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { serve, stop } = require("./harness.cjs");
const { lighthouse, failures } = require("./lighthouse.cjs");

test("Lighthouse's mobile run: accessibility and best practices", { timeout: 240000 }, async (t) => {
  const server = await serve(path.resolve(process.env.DERRICK_PAGE));
  t.after(() => stop(server));
  const report = await lighthouse(server.url, ["accessibility", "best-practices"]);
  for (const category of ["accessibility", "best-practices"]) {
    const { score } = report.categories[category];
    const missed = failures(report, category);
    t.diagnostic(`${category}: ${score}${missed.length ? "; short of: " + missed.join("; ") : ""}`);
    assert.ok(score >= 0.9, `${category} scored ${score}: ${missed.join("; ")}`);
  }
});
