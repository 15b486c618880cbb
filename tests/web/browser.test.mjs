// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a real browser: headless Chromium driven by puppeteer-core replays the scenarios
// of scenarios.json with the page's own keyboard events, and after every step the screen (text
// and colours), the tones and the bells must be those the native program gives (expected.json, written by
// web_expected_screens). Every wait is for the page's state, none for a fixed time.
// Environment: PELDOR_PAGE (the page's index.html), PELDOR_EXPECTED, CHROMIUM (optional).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { pathToFileURL, fileURLToPath } from "node:url";
import path from "node:path";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const puppeteer = createRequire(path.join(root, "web/package.json"))("puppeteer-core");
const pageUrl = pathToFileURL(process.env.PELDOR_PAGE ?? path.join(root, "build-web/page/index.html")).href;
const expected = JSON.parse(readFileSync(process.env.PELDOR_EXPECTED ?? path.join(root, "build-web/expected.json"), "utf8"));
const stepTimeout = 15000;

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

let browser;
before(async () => {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium refuses to start as root otherwise
  browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args });
});
after(async () => { await browser?.close(); });

// The keypad's keys with Num Lock off, by digit, as KeyboardEvent key names.
const keypadMovement = { 0: "Insert", 1: "End", 2: "ArrowDown", 3: "PageDown", 4: "ArrowLeft",
  5: "Clear", 6: "ArrowRight", 7: "Home", 8: "ArrowUp", 9: "PageUp" };
const namedKeys = { Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight",
  Escape: "Escape", Enter: "Enter", Backspace: "Backspace", Tab: "Tab", Home: "Home", End: "End",
  PageUp: "PageUp", PageDown: "PageDown", Insert: "Insert", Delete: "Delete", Pause: "Pause" };

// A key event with lock states, which the DevTools protocol cannot give: dispatched on the
// focused screen.
async function dispatch(page, init) {
  await page.evaluate((i) => {
    document.activeElement.dispatchEvent(new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...i }));
  }, init);
}

// On a phone: a key of the key bar is tapped; text comes from the soft keyboard, as input
// events on the screen's text field (a tap on the screen gives it the focus), its \r as the
// soft keyboard's own new line.
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
async function tap(page, name) {
  if (!name.startsWith("text:")) {
    await page.tap(`#keys button[data-key="${name}"]`);
    return;
  }
  if (!(await page.evaluate(() => document.activeElement?.classList.contains("xterm-helper-textarea")))) {
    await page.tap("#screen");
  }
  for (const c of name.slice(5)) {
    await page.keyboard.sendCharacter(c === "\r" ? "\n" : c);
  }
}

async function press(page, name) {
  if (name.startsWith("text:")) {
    for (const c of name.slice(5)) {
      if (c === "\r") await page.keyboard.press("Enter");
      else if (/[A-Z~!@#$%^&*()_+{}|:"<>?]/.test(c)) {
        await page.keyboard.down("Shift");
        await page.keyboard.press(c);
        await page.keyboard.up("Shift");
      } else await page.keyboard.press(c);
    }
    return;
  }
  const held = { Shift: false, Ctrl: false, Alt: false, NumLock: false, CapsLock: false };
  let key = name;
  for (let m; (m = /^(Shift|Ctrl|Alt|NumLock|CapsLock)\+(.+)$/.exec(key));) {
    held[m[1]] = true;
    key = m[2];
  }
  const keypad = /^KP(\d)$/.exec(key);
  if (keypad || held.NumLock || held.CapsLock) {
    const init = { shiftKey: held.Shift, ctrlKey: held.Ctrl, altKey: held.Alt,
      modifierNumLock: held.NumLock, modifierCapsLock: held.CapsLock };
    if (keypad) {
      const digit = keypad[1];
      // With Num Lock the system makes the digit, and with Shift as well the movement.
      const movement = !held.NumLock || held.Shift;
      Object.assign(init, { code: "Numpad" + digit, location: 3,
        key: movement ? keypadMovement[digit] : digit });
    } else if (key.length === 1) {
      // Caps Lock turns letters round: the small letter takes Shift.
      const upper = key.toUpperCase();
      init.shiftKey = key !== upper;
      Object.assign(init, { code: "Key" + upper, key });
    } else {
      Object.assign(init, { code: namedKeys[key] ?? key, key: namedKeys[key] ?? key });
    }
    await dispatch(page, init);
    return;
  }
  const modifiers = [held.Shift && "Shift", held.Ctrl && "Control", held.Alt && "Alt"].filter(Boolean);
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(namedKeys[key] ?? key);
  for (const m of modifiers.reverse()) await page.keyboard.up(m);
}

// The page's state, for the comparison.
function state(page) {
  return page.evaluate(() => ({
    rows: peldorPage.rows(),
    colours: peldorPage.colours(),
    tones: peldorPage.tones.map((t) => [t.frequency, t.durationMs]),
    bells: peldorPage.bells,
    status: peldorPage.status,
    idle: peldorPage.idle,
  }));
}

// Waits until the program waits for a key with the expected screen, tones and bells; on a
// time-out, compares what the page shows, so that the difference is what fails.
async function settle(page, screen, what) {
  try {
    await page.waitForFunction((e) => {
      const p = window.peldorPage;
      if (!p || !p.idle) return false;
      const rows = p.rows();
      const colours = p.colours();
      return rows.every((r, i) => r === e.rows[i]) && colours.every((c, i) => c === e.colours[i]) &&
        p.tones.length === e.tones.length &&
        p.bells === e.bells && p.status === e.status;
    }, { timeout: stepTimeout, polling: 20 }, screen);
  } catch {
    const s = await state(page);
    assert.deepEqual(s.rows, screen.rows, `${what}: the screen`);
    assert.deepEqual(s.colours, screen.colours, `${what}: the colours`);
    assert.deepEqual({ tones: s.tones.length, bells: s.bells, status: s.status },
      { tones: screen.tones.length, bells: screen.bells, status: screen.status }, `${what}: tones, bells, end`);
    assert.fail(`${what}: the program did not come to wait for a key`);
  }
  const s = await state(page);
  assert.deepEqual(s.tones, screen.tones, `${what}: the tones`);
}

for (const scenario of expected) {
  test(scenario.name, async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    if (scenario.touch) await page.setViewport(phone);
    await page.goto(pageUrl);
    await settle(page, scenario.screens[0], "the opened page");
    if (scenario.touch) {
      // A phone opens the page with the focus nowhere, and the keyboard closed.
      await page.evaluate(() => document.activeElement.blur());
    }
    for (let i = 0; i < scenario.steps.length; i++) {
      for (const key of scenario.steps[i]) await (scenario.touch ? tap : press)(page, key);
      const screen = scenario.screens[i + 1];
      await settle(page, screen, `after step ${i + 1} ${JSON.stringify(scenario.steps[i])}`);
      if (screen.status !== null) {
        assert.match(await page.evaluate(() => peldorPage.notice()), /Press Enter to start it again\.$/);
      }
    }
    assert.deepEqual(errors, []);
    await page.close();
  });
}

test("the program's keys are kept from the browser, the browser's own shortcuts are not", async () => {
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.waitForFunction(() => window.peldorPage?.idle);
  await page.evaluate(() => {
    window.prevented = {};
    window.addEventListener("keydown", (e) => {
      window.prevented[(e.ctrlKey ? "Ctrl+" : "") + e.code] = e.defaultPrevented;
    }, true);
  });
  for (const key of ["F1", "F5", "F10", "ArrowUp", "Numpad8", "Escape", "F11", "F12"]) {
    await page.keyboard.press(key);
  }
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyL");
  await page.keyboard.press("F6");
  await page.keyboard.up("Control");
  assert.deepEqual(await page.evaluate(() => window.prevented), {
    F1: true, F5: true, F10: true, ArrowUp: true, Numpad8: true, Escape: true, F11: false,
    F12: false, "Ctrl+ControlLeft": true, "Ctrl+KeyL": false, "Ctrl+F6": true,
  });
  await page.close();
});

test("the screen shows all 80 columns whole at any width, larger on a larger window", async () => {
  const cells = {};
  for (const [width, height] of [[390, 844], [800, 600], [1920, 1080]]) {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.peldorPage?.idle);
    const shown = await page.evaluate(async () => {
      await peldorPage.fitted();
      const box = document.getElementById("screen");
      const s = document.querySelector(".xterm-screen").getBoundingClientRect();
      const inner = box.getBoundingClientRect();
      return { left: s.left, right: s.right, top: s.top, bottom: s.bottom, width: s.width,
        boxLeft: inner.left, boxRight: inner.right, clipped: box.scrollWidth > box.clientWidth,
        pageWidth: document.documentElement.scrollWidth, window: innerWidth };
    });
    assert.ok(shown.left >= shown.boxLeft && shown.right <= shown.boxRight, `${width} px: ${JSON.stringify(shown)}`);
    assert.ok(shown.left >= 0 && shown.right <= shown.window && !shown.clipped, `${width} px: ${JSON.stringify(shown)}`);
    assert.ok(shown.pageWidth <= shown.window, `${width} px: the page scrolls sideways`);
    cells[width] = shown.width / 80;
    await page.close();
  }
  assert.ok(cells[390] < cells[800] && cells[800] < cells[1920], JSON.stringify(cells));
});

test("the screen takes keys only while it has the focus: Tab moves on, the page keys scroll", async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(pageUrl);
  await page.waitForFunction(() => window.peldorPage?.idle);
  const title = await page.evaluate(() => peldorPage.rows());
  // The screen's rows are there for a screen reader.
  await page.waitForFunction(() => document.querySelector(".xterm-accessibility-tree").textContent
    .includes("PELDOR, version"));
  // Back from the screen is the skip link, which takes the focus to the workbench.
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  assert.equal(await page.evaluate(() => document.activeElement.className), "skip-link");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.activeElement.id === "workbench");
  await page.click("#screen");
  await page.keyboard.press("Tab");
  const focused = await page.evaluate(() => ({ inScreen: document.getElementById("screen").contains(document.activeElement),
    ring: document.getElementById("screen").classList.contains("focused") }));
  assert.deepEqual(focused, { inScreen: false, ring: false });
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press("a");
  await page.keyboard.press("PageDown");
  assert.equal(await page.evaluate(() => peldorPage.idle), true, "a key outside the screen went to the program");
  assert.deepEqual(await page.evaluate(() => peldorPage.rows()), title);
  await page.waitForFunction(() => scrollY > 0);
  // The wheel over the screen scrolls the page too.
  await page.evaluate(() => scrollTo(0, 0));
  const box = await page.$eval("#screen", (e) => { const r = e.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
  await page.mouse.move(box.x, box.y);
  await page.mouse.wheel({ deltaY: 200 });
  await page.waitForFunction(() => scrollY > 0);
  await page.evaluate(() => scrollTo(0, 0));
  await page.click("#screen");
  assert.ok(await page.evaluate(() => document.getElementById("screen").classList.contains("focused")));
  await page.keyboard.press("a");
  await page.waitForFunction(() => peldorPage.idle && peldorPage.rows().some((r) => r.includes("Parameter initialisation")));
  await page.close();
});

test("the mute toggle shows its state and is kept across a reload", async () => {
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.waitForFunction(() => window.peldorPage?.idle);
  await page.click("#mute");
  assert.deepEqual(await page.evaluate(() => [peldorPage.muted, document.getElementById("mute").getAttribute("aria-pressed")]),
    [true, "true"]);
  await page.reload();
  await page.waitForFunction(() => window.peldorPage?.idle);
  assert.equal(await page.evaluate(() => peldorPage.muted), true);
  await page.click("#mute");
  assert.equal(await page.evaluate(() => localStorage.getItem("peldor.muted")), "0");
  await page.close();
});
