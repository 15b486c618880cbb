// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the page from peldor-packed.js: inflates xterm.js, the interactive program and its
// WebAssembly, and runs them in order with the page's own scripts; keeps the workbench's parts
// for when the page asks for them (window.peldorUnpack).
"use strict";

(() => {
  const inflate = async (name) => {
    const packed = Uint8Array.from(atob(window.peldorPacked[name]), (c) => c.charCodeAt(0));
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  };
  const runPacked = async (name) => {
    const script = document.createElement("script");
    script.textContent = new TextDecoder().decode(await inflate(name));
    document.body.append(script);
  };
  const runFile = (src) => new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = src;
    script.onload = resolve;
    script.onerror = reject;
    document.body.append(script);
  });

  // The workbench's worker: its source (the worker's script and the module's) and the module's
  // WebAssembly; the page asks for them once the screen is up.
  window.peldorUnpack = {
    workbench: async () => {
      const [worker, module, wasm] = await Promise.all(["peldor-workbench-worker.js", "peldor_workbench.js",
        "peldor_workbench.wasm"].map(inflate));
      const decoder = new TextDecoder();
      return { source: decoder.decode(module) + "\n" + decoder.decode(worker), wasm };
    },
  };

  (async () => {
    await runPacked("xterm.js");
    await runFile("peldor-page.js");
    window.Module.wasmBinary = await inflate("peldor.wasm");
    await runPacked("peldor.js");
    await runFile("peldor-workbench-page.js");
  })();
})();
