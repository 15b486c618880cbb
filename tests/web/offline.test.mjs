// SPDX-License-Identifier: GPL-3.0-or-later
// The page over HTTP, as a static host serves it: every file it asks for is there (its icon and
// manifest among them), and once opened it opens again and runs with the server gone, from its
// service worker's copy. The server listens on the loopback only and is stopped by the test.
// Environment: PELDOR_PAGE (the page's index.html), CHROMIUM (optional).
import { test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import path from "node:path";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const puppeteer = createRequire(path.join(root, "web/package.json"))("puppeteer-core");
const dir = path.dirname(path.resolve(process.env.PELDOR_PAGE ?? path.join(root, "build-web/page/index.html")));
const chromium = () => process.env.CHROMIUM ??
  execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".svg": "image/svg+xml",
  ".png": "image/png", ".webmanifest": "application/manifest+json" };

test("over HTTP every file is there, and the page opens and runs again without the server", async () => {
  const asked = [];
  const server = createServer(async (request, response) => {
    const name = new URL(request.url, "http://localhost").pathname.replace(/^\/$/, "/index.html");
    try {
      const body = await readFile(path.join(dir, path.normalize(name)));
      response.writeHead(200, { "content-type": types[path.extname(name)] ?? "application/octet-stream" });
      response.end(body);
      asked.push([name, 200]);
    } catch {
      response.writeHead(404).end();
      asked.push([name, 404]);
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-sync"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args });
  try {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.peldorWorkbench?.ready, { timeout: 20000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    assert.deepEqual(asked.filter(([, status]) => status !== 200), [], "files the page asked for and did not get");
    // Chromium would install it as an app.
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    assert.ok(asked.some(([name]) => name === "/peldor.webmanifest") && asked.some(([name]) => name === "/peldor-icon.svg"));
    await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });

    // A link opens without the server too, its inputs restored.
    await page.goto(`${url}index.html?command=analyse&freq=7.1&load=25-j30&c1=510&c2=1220&l=2.02`);
    await page.waitForFunction(() => window.peldorPage?.idle &&
      peldorPage.rows().some((r) => r.includes("PELDOR, version")), { timeout: 20000 });
    await page.waitForFunction(() => window.peldorWorkbench?.runs === 1, { timeout: 20000 });
    assert.equal(await page.evaluate(() => peldorWorkbench.lastResult.status), 0);
    const r = await page.evaluate(() => peldorWorkbench.run(["analyse", "--freq=3.6", "--load=25-j30",
      "--c1=510", "--c2=1220", "--l=2.02"]));
    assert.equal(r.status, 0, r.stderr);
    assert.equal(await page.$eval("#wb-freq", (e) => e.value), "7.1");
    assert.match(r.stdout, /3\.6/);
  } finally {
    await browser.close();
    server.close();
  }
});
