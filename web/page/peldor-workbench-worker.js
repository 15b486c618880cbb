// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's worker: runs the command line's own code (the module peldor_workbench, whose
// script the page puts after this one in the worker's source) off the page's thread, so that a
// long command never stalls the page. Messages in: { wasm } once, then { args, files, svg }; out:
// { ready }, { progress: [done, total] } as a command goes, and its result: the exit status, the
// standard output as UTF-8 bytes (handed over, not copied), standard error, and the plot.
"use strict";

let workbench = null;

// The C string at `pointer` of the module's memory, as a copy of its bytes.
function bytesAt(pointer) {
  const heap = workbench.HEAPU8;
  return heap.slice(pointer, heap.indexOf(0, pointer));
}

function run({ args, files, svg }) {
  for (const [name, bytes] of Object.entries(files)) workbench.FS.writeFile(name, bytes);
  if (svg) {
    try { workbench.FS.unlink(svg); } catch (e) { /* none yet */ }
  }
  const started = performance.now();
  const status = workbench.ccall("peldor_workbench", "number", ["string"], [args.join("\n")]);
  const ms = performance.now() - started;
  const stdout = bytesAt(workbench._peldor_output());
  const stderr = workbench.UTF8ToString(workbench._peldor_errors());
  let plot = null;
  if (svg && status !== 2) {
    try { plot = workbench.FS.readFile(svg); } catch (e) { /* not written */ }
  }
  for (const name of Object.keys(files)) workbench.FS.unlink(name);
  const transfer = plot ? [stdout.buffer, plot.buffer] : [stdout.buffer];
  postMessage({ result: { status, stdout, stderr, svg: plot, ms } }, transfer);
}

onmessage = async ({ data }) => {
  if (data.wasm) {
    workbench = await PeldorWorkbench({ wasmBinary: data.wasm });
    postMessage({ ready: true });
    return;
  }
  try {
    run(data);
  } catch (e) {
    // The module stopped (its memory could not grow, or it aborted): the page makes a new worker.
    postMessage({ failed: String(e?.message ?? e) });
  }
};
