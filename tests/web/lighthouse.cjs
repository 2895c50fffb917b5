// Lighthouse (npm's, version 12) on the page with its mobile profile, in Debian's Chromium
// as the page's tests launch it. ./run.sh test brings Lighthouse into the web cache and
// names its command (cli/index.js) in DERRICK_LIGHTHOUSE.
"use strict";

const { execFile } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

// The report (Lighthouse's JSON) of one run on url, for the categories named.
function lighthouse(url, categories) {
  const cli = process.env.DERRICK_LIGHTHOUSE;
  if (!cli || !fs.existsSync(cli)) throw new Error("DERRICK_LIGHTHOUSE names no Lighthouse command");
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "derrick-lighthouse-")), "report.json");
  const chrome = ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  const args = [cli, url, `--only-categories=${categories.join(",")}`, "--output=json", `--output-path=${out}`,
    `--chrome-path=${process.env.DERRICK_CHROMIUM || "/usr/bin/chromium"}`, `--chrome-flags=${chrome.join(" ")}`, "--quiet"];
  return new Promise((resolve, reject) => {
    execFile(process.execPath, args, { timeout: 180000 }, (error, stdout, stderr) => {
      if (error) return reject(new Error(`lighthouse failed: ${error.message}\n${stderr}`));
      const report = JSON.parse(fs.readFileSync(out, "utf8"));
      fs.rmSync(path.dirname(out), { recursive: true, force: true });
      resolve(report);
    });
  });
}

// The audits of a category that count and did not pass, as "id (score): title".
function failures(report, category) {
  return report.categories[category].auditRefs
    .filter((ref) => ref.weight > 0)
    .map((ref) => report.audits[ref.id])
    .filter((a) => a.score !== null && a.score < 1)
    .map((a) => `${a.id} (${a.score}): ${a.title}`);
}

module.exports = { lighthouse, failures };
