// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page's figures: its size, the time from opening it (from a file) to the painted
// title box, from a key press to the frame that shows its change, the workbench's coverage of
// 1,000 loads, the page's longest stall while larger ones run, and a Cancel, in headless Chromium.
// Usage: node bench/web_page.mjs [page dir]   (default build-web/page); prints Markdown.
import { createRequire } from "node:module";
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { pathToFileURL, fileURLToPath } from "node:url";
import path from "node:path";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const puppeteer = createRequire(path.join(root, "web/package.json"))("puppeteer-core");
const dir = path.resolve(process.argv[2] ?? path.join(root, "build-web/page"));
const url = pathToFileURL(path.join(dir, "index.html")).href;

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(0)} kB`;

let bytes = 0;
let gzipped = 0;
const files = [];
for (const f of readdirSync(dir)) {
  const content = readFileSync(path.join(dir, f));
  bytes += statSync(path.join(dir, f)).size;
  gzipped += gzipSync(content, { level: 9 }).length;
  files.push(`${f} ${kb(content.length)}`);
}
console.log("| figure | value |\n|---|---:|");
console.log(`| page size (${files.join(", ")}) | ${kb(bytes)} |`);
console.log(`| page size as a static host sends it, gzip -9 | ${kb(gzipped)} |`);

const chromium = process.env.CHROMIUM ??
  execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
const page = await browser.newPage();

const opens = [];
for (let i = 0; i < 11; i++) {
  await page.goto(url);
  await page.waitForFunction(() => window.peldorPage?.titlePainted !== null, { polling: 10 });
  opens.push(await page.evaluate(() => peldorPage.titlePainted));
}
console.log(`| open to title box painted, from a file (median of ${opens.length}; first ${opens[0].toFixed(0)} ms) | ${median(opens).toFixed(0)} ms |`);

// The tuning screen of the design path, then Up and Down in turn, once the workbench's module,
// read after the title box, is in.
await page.waitForFunction(() => window.peldorWorkbench?.ready);
for (const c of "a\r50\r0\r100\r3.5\r100\r") await page.keyboard.press(c === "\r" ? "Enter" : c);
await page.waitForFunction(() => peldorPage.idle && peldorPage.rows().some((r) => r.includes("END   Restart")));
// The last Enter's frame may still be to come once its screen is in xterm.js: let it pass first.
await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
await page.evaluate(() => { peldorPage.keyToScreen = []; });
const presses = 100;
for (let i = 0; i < presses; i++) {
  await page.keyboard.press(i % 2 ? "ArrowDown" : "ArrowUp");
  await page.waitForFunction((n) => peldorPage.keyToScreen.length === n, { polling: 5 }, i + 1);
}
const times = await page.evaluate(() => peldorPage.keyToScreen);
console.log(`| key press to the frame showing it, Up and Down on the tuning screen (median of ${presses}) | ${median(times).toFixed(1)} ms |`);
console.log(`| the same, slowest | ${Math.max(...times).toFixed(1)} ms |`);

// The workbench in its worker: a coverage of 1,000 loads on the SWR 10 circle at 3.5 MHz by the
// default tuner, the table alone and with its Smith chart; then the longest the page's own thread
// was busy at once (its long tasks, over 50 ms) while coverages of 10,000 and 100,000 loads run
// from the form and show, and how long a Cancel takes to free the page.
const coverage = ["coverage", "--freq=3.5", "--swr=10", "--phases=1000"];
for (const [what, args] of [["table", coverage], ["table and Smith chart", [...coverage, "--svg=plot.svg"]]]) {
  const runs = [];
  for (let i = 0; i < 5; i++) {
    runs.push(await page.evaluate(async (a) => {
      const r = await peldorWorkbench.run(a);
      if (r.status !== 0) throw new Error(r.stderr);
      return peldorWorkbench.lastMs;
    }, args));
  }
  console.log(`| coverage of 1,000 loads in the worker, ${what} (median of ${runs.length}) | ${median(runs).toFixed(0)} ms |`);
}
await page.evaluate(() => {
  window.longTasks = [];
  new PerformanceObserver((list) => { for (const e of list.getEntries()) window.longTasks.push(e.duration); })
    .observe({ type: "longtask" });
});
await page.click('#wb-tabs button[data-command="coverage"]');
for (const loads of ["10000", "100000"]) {
  await page.$eval("#wb-phases", (e, n) => { e.value = n; }, loads);
  const runs = await page.evaluate(() => peldorWorkbench.runs);
  const started = Date.now();
  await page.click("#wb-run");
  await page.waitForFunction((n) => peldorWorkbench.runs > n, { timeout: 0, polling: 100 }, runs);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 50))));
  const longest = await page.evaluate(() => Math.max(0, ...window.longTasks));
  console.log(`| coverage of ${Number(loads).toLocaleString("en")} loads from the form (${((Date.now() - started) / 1000).toFixed(1)} s): the page's longest task | ${longest ? longest.toFixed(0) + " ms" : "none over 50 ms"} |`);
}
await page.$eval("#wb-phases", (e) => { e.value = "1000000"; });
await page.click("#wb-run");
await page.waitForFunction(() => document.getElementById("wb-progress").value > 0, { polling: 20 });
const cancelMs = await page.evaluate(() => new Promise((resolve) => {
  const started = performance.now();
  document.getElementById("wb-cancel").click();
  // Free once the page's next frame comes and the Run button takes a click.
  requestAnimationFrame(() => resolve(document.getElementById("wb-run").disabled ? NaN : performance.now() - started));
}));
console.log(`| coverage of 1,000,000 loads: Cancel to the page free and its next frame | ${cancelMs.toFixed(0)} ms |`);
await browser.close();
