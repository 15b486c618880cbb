// SPDX-License-Identifier: GPL-3.0-or-later
// The network in WebAssembly itself: web_network_values runs the formulas and the routines of
// the design entry, the tuning screen's adjustments and the loss panel on the same pseudo-random
// singles natively (the x87's long double) and in node (the page's build, binary128 steps with
// the extended x^2); every single must be the same bit for bit, but for R0 from C1 at an exact
// tie (the exact x^2 puts 50 + x^2 / 50 on the midpoint of two singles, where the x87's own error
// in x^2 picks the neighbour) and the figures made from that R0. A difference prints the lines.
// Environment: PELDOR_NATIVE_VALUES (the native program), PELDOR_WEB_VALUES (its script for node).
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import path from "node:path";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const native = process.env.PELDOR_NATIVE_VALUES ?? path.join(root, "build-test/tests/web_network_values");
const web = process.env.PELDOR_WEB_VALUES ?? path.join(root, "build-web/peldor_network_values.js");
const cases = "5000";  // 175,000 lines: every formula and routine 5,000 times
const options = { encoding: "utf8", maxBuffer: 1 << 28 };

// A single's exact value as [numerator, power of two]: value = numerator 2^power.
function exact(hex) {
  const bits = parseInt(hex, 16);
  const exponent = (bits >>> 23) & 0xff;
  const fraction = bits & 0x7fffff;
  const sign = bits >>> 31 ? -1n : 1n;
  if (exponent === 0) return [sign * BigInt(fraction), -149];
  return [sign * BigInt(fraction | 0x800000), exponent - 150];
}

// Whether 50 + x^2 / 50, exactly, is the midpoint of the singles a and b.
function r0Tie(x, a, b) {
  const [m, e] = exact(x);
  const [ma, ea] = exact(a);
  const [mb, eb] = exact(b);
  const low = Math.min(e * 2, ea, eb) - 1;
  const scale = (n, p) => n * 2n ** BigInt(p - low);
  // 50 (50 + x^2 / 50) = 2500 + x^2 against 50 (a + b) / 2, all scaled by 2^-low.
  return 2n * (scale(2500n, 0) + scale(m * m, 2 * e)) === 50n * (scale(ma, ea) + scale(mb, eb));
}

// The routine lines' fields after "->": C1, C2, L, omega, the three reactances, the coil's loss
// resistance, the design's XL, Rin, Xin, the reflection, the SWR, the loss share, R0, the
// normalised R0, and the voltages across C1 and C2.
const c1Reactance = 4;
const r0True = 14;
const madeFromR0 = [15, 16, 17];

function allowedTie(expected, actual) {
  const e = expected.split(" -> ");
  const a = actual.split(" -> ");
  if (e[0] !== a[0] || !/^(design|analysed|C1 stepped|C2 stepped|L stepped|load X stepped)$/.test(e[0])) return false;
  const ef = e[1].split(" ");
  const af = a[1].split(" ");
  const differing = ef.map((f, i) => i).filter((i) => ef[i] !== af[i]);
  return differing.includes(r0True) && differing.every((i) => i === r0True || madeFromR0.includes(i)) &&
    Math.abs(parseInt(ef[r0True], 16) - parseInt(af[r0True], 16)) === 1 && r0Tie(ef[c1Reactance], ef[r0True], af[r0True]);
}

test("an exact tie of R0 from C1 is told from any other difference", () => {
  // C1's reactance -320.234375 (0xc3a01e00): 50 + x^2 / 50 = 2101.0016... lies on the midpoint
  // of 0x45035004 and 0x45035005, where the two builds went either way.
  const x87 = "C1 stepped -> 426105e4 41e16503 409d6cf3 4c53c038 c3a01e00 c41fda6e 43888a48 3f35c97c 43888a48 424c7355 41c81860 3e7622a3 3fd1012f 3cb9e5ed 45035005 42281481 43e2709e 4384a5f1";
  const wasm = "C1 stepped -> 426105e4 41e16503 409d6cf3 4c53c038 c3a01e00 c41fda6e 43888a48 3f35c97c 43888a48 424c7355 41c81860 3e7622a3 3fd1012f 3cb9e5ed 45035004 42281480 43e2709d 4384a5f0";
  assert.ok(allowedTie(x87, wasm));
  assert.ok(!allowedTie(x87, wasm.replace("c41fda6e", "c41fda6f")), "another field differs");
  assert.ok(!allowedTie(x87.replace("c3a01e00", "c3a01e01"), wasm.replace("c3a01e00", "c3a01e01")), "not a tie");
});

test("the network's singles in WebAssembly are the x87's, formula by formula and screen by screen", () => {
  const expected = execFileSync(native, [cases], options).split("\n");
  const actual = execFileSync(process.execPath, [web, cases], options).split("\n");
  assert.equal(actual.length, expected.length, "the number of lines");
  assert.ok(expected.length > 100000);
  const differing = [];
  expected.forEach((line, i) => {
    if (actual[i] !== line && !allowedTie(line, actual[i])) differing.push(`line ${i + 1}\n  x87:  ${line}\n  wasm: ${actual[i]}`);
  });
  assert.equal(differing.length, 0, `${differing.length} lines differ:\n${differing.slice(0, 5).join("\n")}`);
});
