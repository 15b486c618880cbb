// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench on the page: a form for each command, run by the command line's own code in
// WebAssembly (peldor_workbench, unpacked from peldor-packed.js) in a worker, on the argument list
// the form makes. The page shows the command's progress, its table and plot (the head of a large
// one, the whole as a download), its errors beside the field they name; keeps each form's inputs
// while another is shown, the inputs of the run shown in the address, and the tuner profile in
// local storage.
"use strict";

(function () {
  const text = (name, label, value = "", hint = "") => ({ name, label, value, hint, kind: "text" });
  const common = [
    text("coil-q", "Coil Q", "", "100; inf = lossless"),
    text("cap-q", "Capacitor Q", "", "inf"),
    text("power", "Power, W", "", "100"),
    text("tx-power", "or a transmitter's forward power, W", "", "in place of Power"),
    text("z0", "Z0, ohm", "", "50"),
  ];
  const network = [text("c1", "C1, pF", "510"), text("c2", "C2, pF", "1220"), text("l", "L, µH", "2.02")];
  const coilRating = text("i-max", "Coil current rating, A RMS", "", "none");
  const swrMax = text("swr-max", "Good-enough SWR", "", "1: exact only");
  const objective = { name: "objective", label: "Objective", kind: "select", value: "loss", choices: ["loss", "min-l"] };
  const loadFile = { name: "load-file", label: "Load file (.s1p, .csv)", kind: "file" };
  // By default a table keeps to 80 columns; this gives every column.
  const wide = { name: "wide", label: "Every column (wide table)", kind: "flag" };
  // A feed line to the antenna: its type (the catalogue's, read from `peldor line --list --json`
  // when the module is there), length and unit make one --line TYPE:LENGTH. Errors that name
  // --line show beside the length.
  const lineTypes = [""];
  const feedLine = [
    { name: "line-type", label: "Feed line to the antenna", kind: "select", value: "", choices: lineTypes },
    text("line", "Line length", "", "e.g. 20"),
    { name: "line-unit", label: "Length in", kind: "select", value: "m", choices: ["m", "ft"] },
  ];
  const composed = new Set(["line-type", "line", "line-unit"]);
  const forms = {
    analyse: { title: "Analyse a setting", fields: [text("freq", "Frequency, MHz", "3.6"),
      text("load", "Load R+jX, ohm", "25-j30"), ...network,
      text("v-max", "Capacitor voltage rating, V peak", "", "none"), coilRating, ...feedLine, ...common] },
    design: { title: "Design for R0", fields: [text("freq", "Frequency, MHz", "3.6"),
      text("load", "Load R+jX, ohm", "25-j30"), text("r0", "R0, ohm", "200"),
      { name: "exact", label: "Exact match with the losses", kind: "flag" }, ...common] },
    // Every match along each branch, and then its plot too.
    tune: { title: "Tune my tuner", profile: true, svg: (values) => hasOwn(values, "all"),
      fields: [text("freq", "Frequency, MHz", "3.6"),
      text("load", "Load R+jX, ohm", "25-j30"), objective, text("v-max", "Peak voltage limit, V", "", "none"),
      swrMax, coilRating, { name: "all", label: "Every match along each branch", kind: "flag" },
      text("points", "L values along each branch", "", "50"), ...feedLine, ...common, wide] },
    sweep: { title: "Sweep a setting", svg: true, fileGives: ["load", "from", "to", "points"], fields: [text("from", "From, MHz", "3.5"),
      text("to", "To, MHz", "3.8"), text("points", "Points", "31"), ...network,
      text("load", "Load R+jX, ohm", "25-j30", "or a load file"), loadFile, ...feedLine, ...common, wide] },
    coverage: { title: "Coverage of my tuner", profile: true, svg: true,
      fileGives: ["freq", "bands", "swr", "phases", "r-range", "x-range", "steps"], fields: [
      text("freq", "Frequency, MHz", "3.5", "or a list: 1.85,3.6,7.1"),
      { name: "bands", label: "or a band set", kind: "select", value: "", choices: ["", "hf"] },
      text("swr", "SWR circle", "10", "or a list: 2,3,5"), text("phases", "Loads on the circle", "", "72"),
      text("r-range", "or a grid: R range, ohm", "", "MIN:MAX"), text("x-range", "X range, ohm", "", "MIN:MAX"),
      text("steps", "Grid steps per axis", "", "10"), loadFile, objective,
      text("v-max", "Peak voltage limit, V", "", "none"), swrMax, coilRating,
      text("loss-scale", "Plot's loss scale, dB", "", "MIN:MAX"), ...feedLine, ...common, wide] },
  };
  const profileFile = "tuner.json";
  const profileKey = "peldor.tunerProfile";
  const defaultProfile = JSON.stringify({ name: "My T tuner", c1_pf: { min: 20, max: 400 },
    c2_pf: { min: 20, max: 400 }, l_uh: { min: 0.2, max: 28 }, coil_q: 100 }, null, 2);

  const $ = (id) => document.getElementById(id);
  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
  // What the page shows of a result: the table's head and a plot that it can draw at once; the
  // rest is in the downloads.
  const shownTableBytes = 200 * 1024;
  const shownPlotBytes = 512 * 1024;
  const plotFile = "plot.svg";

  let current = "analyse";
  const saved = {};           // each form's inputs while another is shown
  const dropped = {};         // load file per form: { name, bytes }
  const shown = {};           // per form, the run whose result is shown: { args, files, result }
  let linkProfile = null;     // a link's tuner profile, in the box in place of the kept one

  // The worker that runs the commands, made anew after a Cancel or a failure.
  const engine = {
    parts: null,
    worker: null,
    ready: null,
    pending: null,            // { resolve, reject, onProgress } of the command running
    start() {
      const url = URL.createObjectURL(new Blob([engine.parts.source], { type: "text/javascript" }));
      const worker = new Worker(url);
      URL.revokeObjectURL(url);
      engine.worker = worker;
      engine.ready = new Promise((resolve, reject) => {
        let started = false;
        worker.onerror = (e) => {
          if (!started) reject(new Error(e.message || "its worker did not start"));
          else if (engine.pending) {
            engine.settle((p) => p.reject(new Error(e.message)));
            engine.restart();
          }
        };
        worker.onmessage = ({ data }) => {
          started = true;
          if (data.ready) resolve();
          else if (data.progress) engine.pending?.onProgress(...data.progress);
          else if (data.result) engine.settle((p) => p.resolve(data.result));
          else if (data.failed) {
            engine.settle((p) => p.reject(new Error(data.failed)));
            engine.restart();
          }
        };
      });
      worker.postMessage({ wasm: engine.parts.wasm });
    },
    restart() {
      engine.worker.terminate();
      engine.start();
    },
    settle(how) {
      const p = engine.pending;
      engine.pending = null;
      if (p) how(p);
    },
    async run(args, files, svg, onProgress = () => {}) {
      if (engine.pending) throw new Error("a command is running");
      const done = new Promise((resolve, reject) => { engine.pending = { resolve, reject, onProgress }; });
      try {
        await engine.ready;
      } catch (e) {
        engine.pending = null;
        throw e;
      }
      engine.worker.postMessage({ args, files, svg });
      return done;
    },
    cancel() {
      if (!engine.pending) return;
      engine.settle((p) => p.reject(new Cancelled()));
      engine.restart();
    },
  };
  class Cancelled extends Error {}

  const decoder = new TextDecoder();
  const bench = {
    ready: false,
    runs: 0,                  // commands settled (shown, failed or cancelled), for the tests
    lastMs: null,             // how long the last command took in the worker
    // Runs `peldor ARGS` in the worker: { status, stdout, stderr }, as the command line would
    // give them; `files` are written for it first ({ name: bytes }).
    async run(args, files = {}) {
      const r = await engine.run(args, files, null);
      bench.lastMs = r.ms;
      return { status: r.status, stdout: decoder.decode(r.stdout), stderr: r.stderr };
    },
    // What a download of the result shown would hold.
    async download(format) {
      const run = shown[current];
      const args = downloadArgs(run, format);
      return { args, ...(await bench.run(args, run.files)) };
    },
  };
  window.peldorWorkbench = bench;

  function field(name) {
    return document.querySelector(`#wb-form [data-option="${name}"]`);
  }

  function showFile() {
    const row = field("load-file");
    if (!row) return;
    const file = dropped[current];
    row.querySelector(".wb-file-name").textContent = file ? file.name : "drop a file on the page";
    row.querySelector(".wb-file-remove").hidden = !file;
  }

  function buildForm(name) {
    if (document.getElementById("wb-form").childElementCount) saved[current] = collect();
    const spec = forms[name];
    const form = $("wb-form");
    form.innerHTML = "";
    for (const f of spec.fields) {
      const row = document.createElement("div");
      row.className = "wb-field";
      row.dataset.option = f.name;
      const label = document.createElement("label");
      label.textContent = f.label;
      const id = `wb-${f.name}`;
      label.htmlFor = id;
      let input;
      if (f.kind === "select") {
        input = document.createElement("select");
        for (const c of f.choices) input.append(new Option(c === "" ? "none" : c, c));
      } else if (f.kind === "flag") {
        input = document.createElement("input");
        input.type = "checkbox";
      } else if (f.kind === "file") {
        input = document.createElement("input");
        input.type = "file";
        input.accept = ".s1p,.csv,.txt";
        input.addEventListener("change", () => input.files[0] && takeFile(input.files[0]));
        const shownName = document.createElement("span");
        shownName.className = "wb-file-name";
        const remove = document.createElement("button");
        remove.type = "button";
        remove.className = "wb-file-remove";
        remove.textContent = "Remove the file";
        remove.addEventListener("click", () => {
          delete dropped[current];
          input.value = "";
          showFile();
        });
        row.append(label, input, shownName, remove);
      } else {
        input = document.createElement("input");
        input.type = "text";
        input.placeholder = f.hint;
        input.spellcheck = false;
      }
      input.id = id;
      input.name = f.name;
      if (f.kind !== "file") row.append(label, input);
      const error = document.createElement("div");
      error.className = "wb-error";
      error.setAttribute("role", "alert");
      row.append(error);
      form.append(row);
    }
    current = name;
    fill(saved[name] ?? Object.fromEntries(spec.fields.filter((f) => f.value).map((f) => [f.name, f.value])));
    showFile();
    $("wb-profile-box").hidden = !spec.profile;
    document.querySelectorAll("#wb-tabs button").forEach((b) => {
      b.classList.toggle("active", b.dataset.command === name);
      b.setAttribute("aria-selected", String(b.dataset.command === name));
    });
    $("wb-title").textContent = spec.title;
    showResult();
  }

  // The form's inputs: { option: text }, a flag as "1", the load file by its name.
  function collect() {
    const values = {};
    for (const f of forms[current].fields) {
      const input = $(`wb-${f.name}`);
      if (f.kind === "flag") { if (input.checked) values[f.name] = "1"; }
      else if (f.kind === "file") { if (dropped[current]) values[f.name] = dropped[current].name; }
      else if (input.value.trim() !== "") values[f.name] = input.value.trim();
    }
    return values;
  }

  function fill(values) {
    for (const f of forms[current].fields) {
      const input = $(`wb-${f.name}`);
      if (f.kind === "flag") input.checked = hasOwn(values, f.name);
      else if (f.kind === "select") input.value = values[f.name] ?? f.value;
      else if (f.kind !== "file") input.value = values[f.name] ?? "";
    }
  }

  // The argument list and the files the command reads, for these inputs.
  function commandFor(values) {
    const args = [current];
    const files = {};
    for (const f of forms[current].fields) {
      if (!hasOwn(values, f.name) || composed.has(f.name)) continue;
      args.push(f.kind === "flag" ? `--${f.name}` : `--${f.name}=${values[f.name].replace(/\n/g, " ")}`);
    }
    if (values["line-type"]) {
      const unit = values["line-unit"] === "ft" ? "ft" : "";
      args.push(`--line=${values["line-type"]}:${values.line ?? ""}${unit}`);
    }
    if (forms[current].profile) {
      files[profileFile] = new TextEncoder().encode($("wb-profile").value);
      args.push(`--tuner=${profileFile}`);
    }
    if (dropped[current] && values["load-file"]) files[dropped[current].name] = dropped[current].bytes;
    return { args, files };
  }

  // The field an error names: an option of the form, the profile, or the load file.
  function fieldAtFault(message) {
    if (message.includes(profileFile)) return $("wb-profile-error");
    const file = dropped[current];
    if (file && message.includes(file.name)) return field("load-file")?.querySelector(".wb-error");
    for (const m of message.matchAll(/--([a-z0-9-]+)/g)) {
      const row = field(m[1]);
      if (row) return row.querySelector(".wb-error");
    }
    return $("wb-general-error");
  }

  function clearErrors() {
    document.querySelectorAll(".wb-error").forEach((e) => { e.textContent = ""; });
    document.querySelectorAll(".wb-field").forEach((e) => e.classList.remove("wb-fault"));
  }

  const megabytes = (n) => `${(n / 1048576).toFixed(1)} MB`;

  // The result of the form's last run, or nothing when it has none.
  function showResult() {
    clearErrors();
    const run = shown[current];
    const result = run?.result;
    $("wb-table").textContent = "";
    $("wb-plot").innerHTML = "";
    $("wb-cut").hidden = true;
    $("wb-downloads").hidden = !result || result.status === 2 || result.status < 0;
    $("wb-status").textContent = result ? `exit status ${result.status}, ${result.ms.toFixed(0)} ms` : "";
    bench.lastSvg = null;
    if (!result) return;
    const cut = [];
    const head = result.stdout.length > shownTableBytes ? result.stdout.subarray(0, shownTableBytes) : result.stdout;
    let table = decoder.decode(head);
    if (head !== result.stdout) {
      table = table.slice(0, table.lastIndexOf("\n") + 1);
      cut.push(`The table has ${megabytes(result.stdout.length)}: its head is shown here, the whole in the download.`);
    }
    $("wb-table").textContent = table;
    $("wb-svg").hidden = !result.svg;
    if (result.svg && result.svg.length <= shownPlotBytes) {
      bench.lastSvg = decoder.decode(result.svg);
      $("wb-plot").innerHTML = bench.lastSvg.replace(/^<\?xml[^>]*>\s*/, "").replace(/<!DOCTYPE[^>]*>\s*/, "");
    } else if (result.svg) {
      cut.push(`The plot has ${megabytes(result.svg.length)}, more than the page draws at once: it is in the download.`);
    }
    $("wb-cut").textContent = cut.join(" ");
    $("wb-cut").hidden = !cut.length;
    for (const line of result.stderr.split("\n").filter(Boolean)) {
      const at = result.status < 0 ? $("wb-run-error") : fieldAtFault(line);
      at.textContent += (at.textContent ? "\n" : "") + line;
      at.closest(".wb-field")?.classList.add("wb-fault");
    }
  }

  // A command in the worker with its progress under the Run button and a Cancel beside it; gives
  // its result, or null when it was cancelled or failed (said beside Run).
  async function runInWorker(args, files, svg) {
    if (engine.pending) return null;  // one command at a time: Run and the downloads wait
    setBusy(true);
    $("wb-cancel").hidden = false;
    $("wb-run-error").textContent = "";
    const progress = $("wb-progress");
    const text = $("wb-progress-text");
    progress.hidden = false;
    progress.removeAttribute("value");
    // A command that counts what it has done (a coverage) shows the count; any other, its time.
    const started = performance.now();
    let counted = "";
    const tell = () => {
      text.textContent = `${counted || "running"}, ${((performance.now() - started) / 1000).toFixed(0)} s`;
    };
    tell();
    const clock = setInterval(tell, 500);
    try {
      return await engine.run(args, files, svg, (done, total) => {
        progress.max = total;
        progress.value = done;
        counted = `${done} of ${total}`;
        tell();
      });
    } catch (e) {
      if (!(e instanceof Cancelled)) $("wb-run-error").textContent = `The workbench stopped: ${e.message}`;
      return null;
    } finally {
      clearInterval(clock);
      idle();
    }
  }

  function setBusy(busy) {
    $("wb-run").disabled = busy;
    document.querySelectorAll("#wb-downloads button").forEach((b) => { b.disabled = busy; });
  }

  function idle() {
    if (!$("wb-cancel").hidden) bench.runs++;
    setBusy(false);
    $("wb-cancel").hidden = true;
    $("wb-progress").hidden = true;
    $("wb-progress-text").textContent = "";
  }

  // Cancel stops the worker at once: the page is free again before the click's handler ends.
  function cancel() {
    engine.cancel();
    idle();
    $("wb-run-error").textContent = "Cancelled.";
  }

  async function runForm() {
    const command = current;
    const values = collect();
    const { args, files } = commandFor(values);
    const plots = forms[command].svg;
    const svg = (typeof plots === "function" ? plots(values) : plots) ? plotFile : null;
    const runArgs = svg ? [...args, `--svg=${svg}`] : args;
    const result = await runInWorker(runArgs, files, svg);
    if (!result) return;
    if (result.status < 0) engine.restart();  // out of memory: a fresh module for the next
    shown[command] = { args, files, result };
    Object.assign(bench, { lastMs: result.ms, lastArgs: runArgs,
      lastResult: { status: result.status, stderr: result.stderr } });
    if (command !== current) return;
    showResult();
    keepInAddress(values);
  }

  // The address holds the run shown, the tuner profile with it, so that the link gives the same
  // answer elsewhere.
  function keepInAddress(values) {
    const query = new URLSearchParams({ command: current, ...values });
    if (forms[current].profile) query.set("tuner", $("wb-profile").value);
    history.replaceState(null, "", `${location.pathname}?${query}`);
  }

  function save(name, bytes, type) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([bytes], { type }));
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 0);
  }

  // JSON and CSV run the shown result's own inputs again, in that format.
  // A download is the run's text in another format, without the plot and the plot's own options.
  function downloadArgs(run, format) {
    return [...run.args.filter((a) => !a.startsWith("--loss-scale")), `--${format}`];
  }

  async function download(format) {
    const run = shown[current];
    const command = current;
    const result = await runInWorker(downloadArgs(run, format), run.files, null);
    if (result) save(`peldor-${command}.${format}`, result.stdout, format === "json" ? "application/json" : "text/csv");
  }

  async function takeFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    // Loads are for the sweep and the coverage: a file dropped on another form goes to the sweep.
    if (!forms[current].fields.some((f) => f.kind === "file")) buildForm("sweep");
    dropped[current] = { name: file.name.replace(/[^A-Za-z0-9._-]/g, "_"), bytes };
    showFile();
    // The file gives the loads and their frequencies: the fields that would also give them are
    // cleared, as the command refuses both.
    for (const name of forms[current].fileGives) $(`wb-${name}`).value = "";
    bench.dropped = (bench.dropped ?? 0) + 1;
  }

  function note(lines) {
    $("wb-note").textContent = lines.join(" ");
    $("wb-note").hidden = !lines.length;
  }

  // A link's inputs: the form filled and run, unless the link names a load file, which it cannot
  // carry. What the page does not know is said and left alone.
  function restoreFromAddress() {
    const query = new URLSearchParams(location.search);
    if (![...query.keys()].length) return false;
    const command = query.get("command");
    const notes = [];
    if (!hasOwn(forms, command)) {
      note([`The link's command ${JSON.stringify(command ?? "")} is not one of the workbench's: the link is ignored.`]);
      return false;
    }
    buildForm(command);
    const known = new Set(forms[command].fields.map((f) => f.name));
    const values = {};
    const unknown = [];
    for (const [key, value] of query) {
      if (key === "command" || (key === "tuner" && forms[command].profile)) continue;
      if (known.has(key)) values[key] = value;
      else unknown.push(key);
    }
    fill(values);
    if (unknown.length) notes.push(`Not inputs of ${command}, ignored: ${unknown.join(", ")}.`);
    if (query.has("tuner") && forms[command].profile) {
      linkProfile = query.get("tuner");
      $("wb-profile").value = linkProfile;
      $("wb-profile-own").hidden = false;
      notes.push("The tuner profile is the link's; the one kept in this browser is unchanged until you edit this one.");
    }
    const file = values["load-file"];
    if (file) {
      notes.push(`The link was made with the load file ${file}, which a link cannot carry: choose or drop it, then Run.`);
    }
    note(notes);
    return !file;
  }

  // The catalogue's types, from the workbench itself, into the list and any form shown.
  async function fillLineTypes() {
    const listed = await bench.run(["line", "--list", "--json"]);
    if (listed.status !== 0) return;
    lineTypes.push(...JSON.parse(listed.stdout).map((line) => line.type));
    const select = $("wb-line-type");
    if (!select) return;
    for (const type of lineTypes.slice(1)) select.append(new Option(type, type));
    select.value = new URLSearchParams(location.search).get("line-type") ?? "";
  }

  function setUp() {
    const tabs = $("wb-tabs");
    for (const name of Object.keys(forms)) {
      const b = document.createElement("button");
      b.type = "button";
      b.setAttribute("role", "tab");
      b.textContent = name;
      b.dataset.command = name;
      b.addEventListener("click", () => buildForm(name));
      tabs.append(b);
    }
    const profile = $("wb-profile");
    const kept = () => localStorage.getItem(profileKey) ?? defaultProfile;
    profile.value = kept();
    profile.addEventListener("input", () => {
      linkProfile = null;
      $("wb-profile-own").hidden = true;
      localStorage.setItem(profileKey, profile.value);
    });
    // Another tab's edit of the kept profile shows here, unless this box holds a link's.
    window.addEventListener("storage", (e) => {
      if (e.key === profileKey && linkProfile === null && document.activeElement !== profile) profile.value = kept();
    });
    $("wb-profile-reset").addEventListener("click", () => {
      profile.value = defaultProfile;
      profile.dispatchEvent(new Event("input"));
    });
    $("wb-profile-own").addEventListener("click", () => {
      linkProfile = null;
      profile.value = kept();
      $("wb-profile-own").hidden = true;
    });
    $("wb-submit").addEventListener("submit", (e) => { e.preventDefault(); runForm(); });
    $("wb-cancel").addEventListener("click", cancel);
    $("wb-json").addEventListener("click", () => download("json"));
    $("wb-csv").addEventListener("click", () => download("csv"));
    $("wb-text").addEventListener("click", () => save(`peldor-${current}.txt`, shown[current].result.stdout, "text/plain"));
    $("wb-svg").addEventListener("click", () => save(`peldor-${current}.svg`, shown[current].result.svg, "image/svg+xml"));
    document.addEventListener("dragover", (e) => e.preventDefault());
    document.addEventListener("drop", (e) => {
      e.preventDefault();
      const file = e.dataTransfer?.files?.[0];
      if (file) takeFile(file);
    });
    const runNow = restoreFromAddress();
    if (!$("wb-form").childElementCount) buildForm("analyse");
    // The workbench's worker (600 kB of WebAssembly) is made once the screen has its title box,
    // so that the interactive program comes up as fast as without it.
    const load = () => window.peldorUnpack.workbench().then((parts) => {
      engine.parts = parts;
      engine.start();
      return engine.ready;
    }).then(fillLineTypes).then(() => {
      bench.ready = true;
      $("wb-run").disabled = false;
      if (runNow) runForm();
    }).catch((e) => {
      // A browser that makes no worker from the page's own script: said where Run stays off.
      $("wb-run-error").textContent = `The workbench cannot start in this browser: ${e.message}`;
    });
    const whenTitleShown = () => (window.peldorPage?.titlePainted != null ? load() : requestAnimationFrame(whenTitleShown));
    whenTitleShown();
  }

  setUp();
})();
