// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's forms in a real browser: each command run from its form must give what the
// native `peldor` gives for the same argument list (the table, the JSON's numbers, the plot, the
// errors and the exit status); an error shows beside the field it names; a dropped Touchstone
// file is read; a link restores the inputs. Every wait is for the page's state.
// Environment: PELDOR_PAGE (the page's index.html), PELDOR_NATIVE (the native program).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync, existsSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { pathToFileURL, fileURLToPath } from "node:url";
import path from "node:path";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const puppeteer = createRequire(path.join(root, "web/package.json"))("puppeteer-core");
const pageUrl = pathToFileURL(process.env.PELDOR_PAGE ?? path.join(root, "build-web/page/index.html")).href;
const native = path.resolve(process.env.PELDOR_NATIVE ?? path.join(root, "build-test/peldor"));
const work = mkdtempSync(path.join(tmpdir(), "peldor-workbench-"));

const chromium = () => process.env.CHROMIUM ??
  execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();

let browser;
before(async () => {
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-sync"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args });
});
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

// The native program on an argument list, in the folder that holds the page's files.
function runNative(args) {
  const svg = path.join(work, "plot.svg");
  rmSync(svg, { force: true });
  const r = spawnSync(native, args, { cwd: work, encoding: "utf8", maxBuffer: 1 << 30 });
  return { status: r.status, stdout: r.stdout, stderr: r.stderr,
    svg: existsSync(svg) ? readFileSync(svg, "utf8") : null };
}

async function openPage(query = "") {
  const page = await browser.newPage();
  await page.goto(pageUrl + query);
  await page.waitForFunction(() => window.peldorWorkbench?.ready, { timeout: 20000 });
  return page;
}

async function show(page, command) {
  await page.click(`#wb-tabs button[data-command="${command}"]`);
}

async function fill(page, values) {
  for (const [name, value] of Object.entries(values)) {
    await page.$eval(`#wb-${name}`, (e) => { if (e.type === "checkbox") e.checked = false; else e.value = ""; });
    if (value === true) await page.click(`#wb-${name}`);
    else await page.type(`#wb-${name}`, value);
  }
}

// Runs the shown form with the Run button; gives what the page showed and its argument list.
async function run(page) {
  const runs = await page.evaluate(() => peldorWorkbench.runs);
  await page.click("#wb-run");
  await page.waitForFunction((n) => peldorWorkbench.runs > n, {}, runs);
  return page.evaluate(() => ({
    args: peldorWorkbench.lastArgs,
    status: peldorWorkbench.lastResult.status,
    stderr: peldorWorkbench.lastResult.stderr,
    table: document.getElementById("wb-table").textContent,
    svg: peldorWorkbench.lastSvg,
    plotted: document.querySelectorAll("#wb-plot svg").length,
  }));
}

// The page's result against the native program's for the same arguments, in the table form and
// in JSON (the download's arguments).
async function assertSameAsNative(page, shown) {
  const command = shown.args[0];
  const expected = runNative(shown.args);
  assert.equal(shown.status, expected.status);
  assertSameTable(shown.table, expected.stdout);
  assert.equal(shown.stderr, expected.stderr);
  assert.equal(shown.svg, expected.svg);
  if (expected.svg) assert.equal(shown.plotted, 1);
  const json = await page.evaluate(() => peldorWorkbench.download("json"));
  tolerance = throughLine(shown.args) ? searchedRelative : relative;
  assertSameNumbers(JSON.parse(json.stdout), JSON.parse(runNative(json.args).stdout), command);
}

// The page's libm (musl's) and libc++'s complex division round some results to the neighbouring
// double of glibc's and libstdc++'s: numbers must agree to this relative difference (with a floor
// for the rounding noise of values that are zero in exact arithmetic, such as the reflection of
// an exact match), and every other value exactly. The searches steer by arithmetic of their own,
// the same bits in both, so tune and coverage are held to it too.
// Through a feed line the load the tuner sees is the line's transformation, in the libraries'
// complex exponential, a bit apart in the page; and a search for an optimum, whose place a double
// fixes only to about the square root of its precision (a flat optimum's further), starts apart:
// there settings must agree to 1e-5, and the loss they reach, which the optimum fixes well, to
// 1e-8 dB.
const relative = 1e-13;
const throughLine = (args) => args.some((a) => a.startsWith("--line"));
const searchedRelative = 1e-5;
const searchedLossDb = 1e-8;
let tolerance = relative;
const noiseFloor = 1e-12;
const noiseReturnLossDb = 200;
const widest = {};
function sameNumber(actual, expected, where) {
  const difference = Math.abs(actual - expected);
  const command = where.split(".")[0];
  if (difference > noiseFloor) widest[command] = Math.max(widest[command] ?? 0, difference / Math.abs(expected));
  return actual === expected || difference <= tolerance * Math.abs(expected) + noiseFloor;
}

// The tables must be the same text: the table shows an exact match's return loss, which is
// rounding noise, as "> 100".
function assertSameTable(actual, expected) {
  const a = actual.split("\n");
  const e = expected.split("\n");
  assert.equal(a.length, e.length, actual);
  a.forEach((line, i) => assert.equal(line, e[i], `line ${i + 1} of the table`));
}

// A return loss above 200 dB or infinite (null) is noise of an exact match.
const matchNoise = (v) => v === null || v > noiseReturnLossDb;

function assertSameNumbers(actual, expected, where) {
  if (where.endsWith("return_loss_db") && matchNoise(actual) && matchNoise(expected)) return;
  if (typeof expected === "number" && typeof actual === "number") {
    if (tolerance === searchedRelative && where.endsWith(".loss_db"))
      assert.ok(Math.abs(actual - expected) <= searchedLossDb, `${where}: ${actual} against ${expected}`);
    assert.ok(sameNumber(actual, expected, where), `${where}: ${actual} against ${expected}`);
  } else if (expected !== null && typeof expected === "object") {
    assert.equal(typeof actual, "object", where);
    assert.deepEqual(Object.keys(actual ?? {}), Object.keys(expected), where);
    for (const key of Object.keys(expected)) assertSameNumbers(actual[key], expected[key], `${where}.${key}`);
  } else assert.equal(actual, expected, where);
}
after(() => console.log("widest relative difference of a JSON number from the native one:",
  JSON.stringify(Object.fromEntries(Object.entries(widest).map(([c, d]) => [c, d.toExponential(1)])))));

async function profile(page, text) {
  await page.$eval("#wb-profile", (e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, text);
  writeFileSync(path.join(work, "tuner.json"), text);
}

const tuner = JSON.stringify({ name: "Two 500 pF", c1_pf: { min: 5, max: 500 }, c2_pf: { min: 5, max: 500 },
  l_uh: { min: 0.1, max: 10 }, coil_q: 100 });

test("each form gives the command line's table, JSON and plot", async () => {
  const page = await openPage();
  const cases = [
    ["analyse", { freq: "7.1", load: "12.5+j80", c1: "150", c2: "220", l: "1.8", "cap-q": "1000", power: "400" }],
    ["design", { freq: "3.6", load: "25-j30", r0: "200", exact: true, "coil-q": "150" }],
    ["tune", { freq: "3.5", load: "500+j200", objective: "min-l", "v-max": "3000" }],
    ["tune", { freq: "3.5", load: "2000-j3000" }],  // no setting matches: status 3
    ["tune", { freq: "1.85", load: "8-j40", "swr-max": "1.5", "v-max": "" }],  // good enough within 1.5
    ["sweep", { from: "3.5", to: "3.8", points: "61", c1: "510", c2: "1220", l: "2.02", load: "25-j30" }],
    ["coverage", { freq: "3.5", swr: "10", phases: "72" }],
    ["coverage", { freq: "14.2", swr: "", phases: "", "r-range": "5:500", "x-range": "-300:300", steps: "6" }],
  ];
  await profile(page, tuner);
  for (const [command, values] of cases) {
    await show(page, command);
    await fill(page, values);
    const shown = await run(page);
    assert.equal(shown.args[0], command);
    if (values["swr-max"]) assert.ok(shown.args.includes(`--swr-max=${values["swr-max"]}`), shown.args.join(" "));
    await assertSameAsNative(page, shown);
  }
  // A coverage within an SWR: the native settings, to the last digits at a range's end too.
  await show(page, "coverage");
  for (const swrMax of ["2", "1.5"]) {
    await fill(page, { freq: "3.5", swr: "10", phases: "72", "r-range": "", "x-range": "", steps: "",
      "swr-max": swrMax });
    const within = await run(page);
    assert.ok(within.args.includes(`--swr-max=${swrMax}`), within.args.join(" "));
    await assertSameAsNative(page, within);
    const native = JSON.parse(runNative([...within.args.filter((a) => !a.startsWith("--svg")), "--json"]).stdout);
    assert.equal(native.criteria.swr_max, Number(swrMax));
    assert.ok(native.matched_count > 0, within.args.join(" "));
  }
  // Every band in one run: the band set, a list of SWRs and the plot's fixed loss scale.
  await fill(page, { freq: "", swr: "2,5", phases: "6", "r-range": "", "x-range": "", steps: "",
    "loss-scale": "0:2", "swr-max": "" });
  await page.select("#wb-bands", "hf");
  const bands = await run(page);
  assert.ok(bands.args.includes("--bands=hf"), bands.args.join(" "));
  await assertSameAsNative(page, bands);
  assert.equal(await page.evaluate(() => localStorage.getItem("peldor.tunerProfile")), tuner);
  // A feed line: the catalogue's type list, a length and its unit make one --line.
  await show(page, "tune");
  await fill(page, { freq: "7.1", load: "800+j1200", line: "65", "swr-max": "" });
  await page.select("#wb-line-type", "window-450");
  await page.select("#wb-line-unit", "ft");
  const throughLine = await run(page);
  assert.ok(throughLine.args.includes("--line=window-450:65ft"), throughLine.args.join(" "));
  await assertSameAsNative(page, throughLine);
  await page.close();
});

test("tune's every match gives the command line's table, JSON and plot", async () => {
  const page = await openPage();
  await profile(page, tuner);
  await show(page, "tune");
  await fill(page, { freq: "3.6", load: "200+j300", "v-max": "1000", all: true, points: "12", wide: true });
  const shown = await run(page);
  for (const arg of ["--all", "--points=12", "--wide", "--svg=plot.svg"]) assert.ok(shown.args.includes(arg), shown.args.join(" "));
  await assertSameAsNative(page, shown);
  assert.equal(shown.plotted, 1);
  await page.close();
});

test("an error is the command line's, beside the field it names", async () => {
  const page = await openPage();
  const cases = [
    ["analyse", { freq: "abc" }, "freq"],
    ["analyse", { freq: "3.6", c2: "-5" }, "c2"],
    ["sweep", { from: "3.8", to: "3.5" }, "to"],
    ["design", { r0: "10" }, "r0"],
    ["tune", { "swr-max": "0.5" }, "swr-max"],
  ];
  for (const [command, values, at] of cases) {
    await show(page, command);
    await fill(page, values);
    const shown = await run(page);
    const expected = runNative(shown.args);
    assert.equal(shown.status, 2);
    assert.equal(shown.stderr, expected.stderr);
    const beside = await page.$eval(`.wb-field[data-option="${at}"] .wb-error`, (e) => e.textContent);
    assert.equal(beside + "\n", expected.stderr, `${command} --${at}`);
    assert.equal(shown.table, "");
  }
  await show(page, "tune");
  await profile(page, JSON.stringify({ c1_pf: { min: 400, max: 20 } }));
  const shown = await run(page);
  const expected = runNative(shown.args);
  assert.equal(shown.status, 2);
  assert.equal(await page.$eval("#wb-profile-error", (e) => e.textContent) + "\n", expected.stderr);
  await page.close();
});

test("a Touchstone file dropped on the page is read as the command line reads it", async () => {
  const page = await openPage();
  const s1p = "! a measured dipole\n# MHz S MA R 50\n3.5 0.40 -30\n3.6 0.20 10\n3.7 0.35 60\n3.8 0.55 95\n";
  writeFileSync(path.join(work, "dipole.s1p"), s1p);
  await page.evaluate((content) => {
    const data = new DataTransfer();
    data.items.add(new File([content], "dipole.s1p"));
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, s1p);
  await page.waitForFunction(() => peldorWorkbench.dropped === 1);
  assert.equal(await page.$eval("#wb-tabs .active", (e) => e.dataset.command), "sweep");
  assert.deepEqual(await page.$$eval("#wb-from, #wb-to, #wb-points, #wb-load", (e) => e.map((i) => i.value)),
    ["", "", "", ""]);
  const sweep = await run(page);
  assert.ok(sweep.args.includes("--load-file=dipole.s1p"));
  await assertSameAsNative(page, sweep);

  await show(page, "coverage");
  await page.evaluate((content) => {
    const data = new DataTransfer();
    data.items.add(new File([content], "dipole.s1p"));
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, s1p);
  await page.waitForFunction(() => peldorWorkbench.dropped === 2);
  await profile(page, tuner);
  const coverage = await run(page);
  assert.ok(coverage.args.includes("--load-file=dipole.s1p"));
  await assertSameAsNative(page, coverage);

  // A malformed file: the reader's error, beside the file's field.
  const bad = "# MHz S RI R 50\n3.5 0.1\n";
  writeFileSync(path.join(work, "bad.s1p"), bad);
  await page.evaluate((content) => {
    const data = new DataTransfer();
    data.items.add(new File([content], "bad.s1p"));
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, bad);
  await page.waitForFunction(() => peldorWorkbench.dropped === 3);
  const shown = await run(page);
  const expected = runNative(shown.args);
  assert.equal(shown.status, 2);
  assert.equal(await page.$eval('.wb-field[data-option="load-file"] .wb-error', (e) => e.textContent) + "\n",
    expected.stderr);
  await page.close();
});

test("a link with the inputs in its query string restores them and shows the result", async () => {
  const page = await openPage();
  await show(page, "design");
  await fill(page, { freq: "14.2", load: "8+j15", r0: "120", exact: true, power: "750" });
  const first = await run(page);
  const link = await page.evaluate(() => location.search);
  await page.close();

  const again = await openPage(link);
  await again.waitForFunction(() => peldorWorkbench.runs === 1);
  const restored = await again.evaluate(() => ({
    command: document.querySelector("#wb-tabs .active").dataset.command,
    freq: document.getElementById("wb-freq").value,
    load: document.getElementById("wb-load").value,
    exact: document.getElementById("wb-exact").checked,
    args: peldorWorkbench.lastArgs,
    table: document.getElementById("wb-table").textContent,
  }));
  assert.deepEqual([restored.command, restored.freq, restored.load, restored.exact], ["design", "14.2", "8+j15", true]);
  assert.deepEqual(restored.args, first.args);
  assert.equal(restored.table, first.table);
  await again.close();
});

test("a long coverage runs in the worker: progress, Cancel at once, and the next run works", async () => {
  const page = await openPage();
  await profile(page, tuner);
  await show(page, "coverage");
  await fill(page, { phases: "1000000" });
  await page.click("#wb-run");
  await page.waitForFunction(() => document.getElementById("wb-progress").value > 0 &&
    /^\d+ of 1000000, \d+ s$/.test(document.getElementById("wb-progress-text").textContent));
  // The page answers while the command runs: its screen takes a key.
  await page.click("#screen");
  await page.keyboard.press("a");
  await page.waitForFunction(() => peldorPage.idle && peldorPage.rows().some((r) => r.includes("Parameter initialisation")));
  const cancelled = await page.evaluate(() => {
    document.getElementById("wb-cancel").click();
    return { run: !document.getElementById("wb-run").disabled, cancel: document.getElementById("wb-cancel").hidden,
      said: document.getElementById("wb-run-error").textContent, table: document.getElementById("wb-table").textContent };
  });
  assert.deepEqual(cancelled, { run: true, cancel: true, said: "Cancelled.", table: "" });
  await fill(page, { phases: "36" });
  const shown = await run(page);
  await assertSameAsNative(page, shown);
  await page.close();
});

test("a large result shows its head, the whole in the downloads; ten million points run and cancel", async () => {
  const page = await openPage();
  await profile(page, tuner);
  await show(page, "coverage");
  await fill(page, { phases: "8000" });
  const shown = await run(page);
  const expected = runNative(shown.args);
  assert.equal(shown.status, expected.status);
  // The head: whole lines, the native table's first ones.
  const head = shown.table.replace(/\n$/, "").split("\n");
  const lines = expected.stdout.split("\n");
  assert.ok(shown.table.length < 210 * 1024 && head.length > 100 && head.length < lines.length, `${head.length} lines`);
  head.forEach((line, i) => assert.equal(line, lines[i], `line ${i + 1} of the table`));
  assert.equal(shown.plotted, 0);
  assert.match(await page.$eval("#wb-cut", (e) => e.textContent), /in the download/);
  const whole = await page.evaluate(async () => {
    const r = await peldorWorkbench.download("csv");
    return r.stdout.split("\n").length;
  });
  assert.equal(whole, runNative([...shown.args.filter((a) => !a.startsWith("--svg")), "--csv"]).stdout.split("\n").length);

  // The workbench writes its rows as it goes, so ten million points no longer run out of the
  // page's memory: the run goes on, with Cancel, until it is cancelled.
  await show(page, "sweep");
  await fill(page, { points: "10000000" });
  await page.click("#wb-run");
  await page.waitForFunction(() => !document.getElementById("wb-cancel").hidden &&
    /\d+ s$/.test(document.getElementById("wb-progress-text").textContent));
  const cancelled = await page.evaluate(() => {
    document.getElementById("wb-cancel").click();
    return document.getElementById("wb-run-error").textContent;
  });
  assert.equal(cancelled, "Cancelled.");
  await fill(page, { points: "31" });
  await assertSameAsNative(page, await run(page));
  await page.close();
});

test("a link holds the whole input, the tuner profile among it, and leaves the kept profile alone", async () => {
  const page = await openPage();
  await profile(page, tuner);
  await show(page, "tune");
  await fill(page, { freq: "7.1", load: "12+j40", "coil-q": "200" });
  const first = await run(page);
  const link = await page.evaluate(() => location.search);
  const kept = JSON.stringify({ name: "Another", c1_pf: { min: 10, max: 100 }, c2_pf: { min: 10, max: 100 },
    l_uh: { min: 1, max: 2 }, coil_q: 50 });
  await page.evaluate((k) => localStorage.setItem("peldor.tunerProfile", k), kept);
  await page.close();

  const again = await openPage(link);
  await again.waitForFunction(() => peldorWorkbench.runs === 1);
  const restored = await again.evaluate(() => ({ args: peldorWorkbench.lastArgs, table: document.getElementById("wb-table").textContent,
    profile: document.getElementById("wb-profile").value, stored: localStorage.getItem("peldor.tunerProfile"),
    note: document.getElementById("wb-note").textContent }));
  assert.deepEqual(restored.args, first.args);
  assert.equal(restored.table, first.table);
  assert.equal(restored.profile, tuner);
  assert.equal(restored.stored, kept);
  assert.match(restored.note, /tuner profile is the link's/);
  await again.click("#wb-profile-own");
  assert.equal(await again.$eval("#wb-profile", (e) => e.value), kept);
  await again.close();
});

test("a link's unknown values are ignored with a note; one made with a load file says what it lacks", async () => {
  for (const [query, said] of [["?command=toString", /not one of the workbench's/], ["?command=constructor", /not one/],
    ["?command=__proto__&freq=3", /not one/], ["?command=analyse&__proto__=1&constructor=2&colour=red&freq=7", /ignored: __proto__, constructor, colour/],
    ["?command=sweep&load-file=dipole.s1p&from=3.5", /load file dipole\.s1p, which a link cannot carry/]]) {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(pageUrl + query);
    await page.waitForFunction(() => window.peldorWorkbench?.ready, { timeout: 20000 });
    assert.match(await page.$eval("#wb-note", (e) => e.textContent), said, query);
    // A link to a known command runs once it is filled in, unless it needs a file it lacks.
    if (query.includes("freq=7")) {
      await page.waitForFunction(() => peldorWorkbench.runs === 1);
      assert.deepEqual(await page.evaluate(() => peldorWorkbench.lastArgs), ["analyse", "--freq=7"]);
    } else assert.equal(await page.evaluate(() => peldorWorkbench.runs), 0, query);
    const shown = await run(page);
    assert.equal(typeof shown.status, "number", query);
    assert.deepEqual(errors, [], query);
    await page.close();
  }
});

test("each form keeps its inputs and its own result; a file can be removed", async () => {
  const page = await openPage();
  await show(page, "analyse");
  await fill(page, { freq: "14.2", load: "30+j10" });
  const analysed = await run(page);
  await show(page, "design");
  assert.equal(await page.$eval("#wb-table", (e) => e.textContent), "", "the analysis is not the design's");
  assert.equal(await page.$eval("#wb-downloads", (e) => e.hidden), true);
  await show(page, "analyse");
  assert.deepEqual(await page.$$eval("#wb-freq, #wb-load", (e) => e.map((i) => i.value)), ["14.2", "30+j10"]);
  assert.equal(await page.$eval("#wb-table", (e) => e.textContent), analysed.table);
  // A download is of the result shown, not of the fields as edited since.
  await fill(page, { freq: "21.1" });
  const json = await page.evaluate(() => peldorWorkbench.download("json"));
  assert.deepEqual(json.args, [...analysed.args, "--json"]);
  assert.equal(JSON.parse(json.stdout).frequency_mhz, 14.2);

  await show(page, "sweep");
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.items.add(new File(["# MHz S MA R 50\n3.5 0.4 -30\n3.6 0.2 10\n"], "two.s1p"));
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  });
  await page.waitForFunction(() => peldorWorkbench.dropped === 1);
  await show(page, "coverage");
  await show(page, "sweep");
  assert.equal(await page.$eval("#wb-load", (e) => e.value), "", "the file's fields stay cleared");
  assert.ok((await run(page)).args.includes("--load-file=two.s1p"));
  await page.click(".wb-file-remove");
  await fill(page, { from: "3.5", to: "3.8", load: "25-j30" });
  const without = await run(page);
  assert.ok(!without.args.some((a) => a.startsWith("--load-file")));
  await assertSameAsNative(page, without);
  await page.close();
});

test("a browser that makes no worker is told beside Run, and the screen still runs", async () => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.Worker = function Worker() { throw new DOMException("workers are off", "SecurityError"); };
  });
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.getElementById("wb-run-error").textContent !== "");
  assert.match(await page.$eval("#wb-run-error", (e) => e.textContent), /cannot start in this browser: workers are off/);
  assert.equal(await page.$eval("#wb-run", (e) => e.disabled), true);
  await page.keyboard.press("a");
  await page.waitForFunction(() => peldorPage.idle && peldorPage.rows().some((r) => r.includes("Parameter initialisation")));
  await page.close();
});

test("an edit of the kept tuner profile in one tab shows in another", async () => {
  const first = await openPage();
  const second = await openPage();
  const edited = JSON.stringify({ name: "Edited elsewhere", c1_pf: { min: 7, max: 70 } });
  await first.$eval("#wb-profile", (e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, edited);
  await second.waitForFunction((t) => document.getElementById("wb-profile").value === t, {}, edited);
  await first.close();
  await second.close();
});

test("a reload during a run does not run it again: the address holds the result shown", async () => {
  const page = await openPage();
  await profile(page, tuner);
  await show(page, "coverage");
  await fill(page, { phases: "1000000" });
  await page.click("#wb-run");
  await page.waitForFunction(() => document.getElementById("wb-progress").value > 0);
  assert.doesNotMatch(await page.evaluate(() => location.search), /1000000/);
  await page.reload();
  await page.waitForFunction(() => window.peldorWorkbench?.ready, { timeout: 20000 });
  assert.equal(await page.evaluate(() => peldorWorkbench.runs), 0);
  assert.equal(await page.$eval("#wb-progress", (e) => e.hidden), true);
  await page.close();
});
