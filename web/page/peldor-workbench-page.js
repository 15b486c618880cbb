// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench on the page: a form for each command, run by the command line's own code in
// WebAssembly (peldor_workbench, unpacked from peldor-packed.js) on the argument list the form
// makes. The page shows the command's table and plot, its errors beside the field they name,
// keeps the inputs in the address, the tuner profile in local storage, and a dropped load file in
// the module's files.
"use strict";

(function () {
  const text = (name, label, value = "", hint = "") => ({ name, label, value, hint, kind: "text" });
  const common = [
    text("coil-q", "Coil Q", "", "100; inf = lossless"),
    text("cap-q", "Capacitor Q", "", "inf"),
    text("power", "Power, W", "", "100"),
    text("z0", "Z0, ohm", "", "50"),
  ];
  const network = [text("c1", "C1, pF", "510"), text("c2", "C2, pF", "1220"), text("l", "L, µH", "2.02")];
  const objective = { name: "objective", label: "Objective", kind: "select", value: "loss", choices: ["loss", "min-l"] };
  const loadFile = { name: "load-file", label: "Load file (.s1p, .csv)", kind: "file" };
  const forms = {
    analyse: { title: "Analyse a setting", fields: [text("freq", "Frequency, MHz", "3.6"),
      text("load", "Load R+jX, ohm", "25-j30"), ...network, ...common] },
    design: { title: "Design for R0", fields: [text("freq", "Frequency, MHz", "3.6"),
      text("load", "Load R+jX, ohm", "25-j30"), text("r0", "R0, ohm", "200"),
      { name: "exact", label: "Exact match with the losses", kind: "flag" }, ...common] },
    tune: { title: "Tune my tuner", profile: true, fields: [text("freq", "Frequency, MHz", "3.6"),
      text("load", "Load R+jX, ohm", "25-j30"), objective, text("v-max", "Peak voltage limit, V", "", "none"),
      ...common] },
    sweep: { title: "Sweep a setting", svg: true, fileGives: ["load", "from", "to", "points"], fields: [text("from", "From, MHz", "3.5"),
      text("to", "To, MHz", "3.8"), text("points", "Points", "31"), ...network,
      text("load", "Load R+jX, ohm", "25-j30", "or a load file"), loadFile, ...common] },
    coverage: { title: "Coverage of my tuner", profile: true, svg: true,
      fileGives: ["freq", "swr", "phases", "r-range", "x-range", "steps"], fields: [
      text("freq", "Frequency, MHz", "3.5"), text("swr", "SWR circle", "10"), text("phases", "Loads on the circle", "", "72"),
      text("r-range", "or a grid: R range, ohm", "", "MIN:MAX"), text("x-range", "X range, ohm", "", "MIN:MAX"),
      text("steps", "Grid steps per axis", "", "10"), loadFile, objective,
      text("v-max", "Peak voltage limit, V", "", "none"), ...common] },
  };
  const profileFile = "tuner.json";
  const profileKey = "peldor.tunerProfile";
  const defaultProfile = JSON.stringify({ name: "My T tuner", c1_pf: { min: 20, max: 400 },
    c2_pf: { min: 20, max: 400 }, l_uh: { min: 0.2, max: 28 }, coil_q: 100 }, null, 2);

  let module = null;          // the WebAssembly workbench, once loaded
  let current = "analyse";
  const dropped = {};         // load file per form: { name, bytes }
  const $ = (id) => document.getElementById(id);

  const bench = {
    ready: false,
    runs: 0,                  // commands finished, for the tests to wait on
    lastMs: null,             // how long the last command took
    // Runs `peldor ARGS`: { status, stdout, stderr }, as the command line would give them.
    run(args) {
      const started = performance.now();
      const status = module.ccall("peldor_workbench", "number", ["string"], [args.join("\n")]);
      const result = { status, stdout: module.UTF8ToString(module._peldor_output()),
        stderr: module.UTF8ToString(module._peldor_errors()) };
      bench.lastMs = performance.now() - started;
      return result;
    },
  };
  window.peldorWorkbench = bench;
  // The argument list the form makes, with --json or --csv: what the downloads run.
  bench.formArguments = (format) => argumentsFor(inputs(), format);

  function field(name) {
    return document.querySelector(`#wb-form [data-option="${name}"]`);
  }

  function buildForm(name) {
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
        for (const c of f.choices) input.append(new Option(c, c));
      } else if (f.kind === "flag") {
        input = document.createElement("input");
        input.type = "checkbox";
      } else if (f.kind === "file") {
        input = document.createElement("input");
        input.type = "file";
        input.accept = ".s1p,.csv,.txt";
        input.addEventListener("change", () => input.files[0] && takeFile(input.files[0]));
        const shown = document.createElement("span");
        shown.className = "wb-file-name";
        shown.textContent = dropped[name] ? dropped[name].name : "drop a file on the page";
        row.append(label, input, shown);
      } else {
        input = document.createElement("input");
        input.type = "text";
        input.placeholder = f.hint;
        input.spellcheck = false;
      }
      input.id = id;
      input.name = f.name;
      if (f.kind === "text" || f.kind === "select") input.value = f.value;
      if (f.kind !== "file") row.append(label, input);
      const error = document.createElement("div");
      error.className = "wb-error";
      error.setAttribute("role", "alert");
      row.append(error);
      form.append(row);
    }
    $("wb-profile-box").hidden = !spec.profile;
    document.querySelectorAll("#wb-tabs button").forEach((b) => {
      b.classList.toggle("active", b.dataset.command === name);
      b.setAttribute("aria-selected", String(b.dataset.command === name));
    });
    $("wb-title").textContent = spec.title;
    current = name;
  }

  function inputs() {
    const values = {};
    for (const f of forms[current].fields) {
      const input = $(`wb-${f.name}`);
      if (f.kind === "flag") { if (input.checked) values[f.name] = "1"; }
      else if (f.kind === "file") { if (dropped[current]) values[f.name] = dropped[current].name; }
      else if (input.value.trim() !== "") values[f.name] = input.value.trim();
    }
    return values;
  }

  function argumentsFor(values, format) {
    const args = [current];
    for (const f of forms[current].fields) {
      if (!(f.name in values)) continue;
      args.push(f.kind === "flag" ? `--${f.name}` : `--${f.name}=${values[f.name].replace(/\n/g, " ")}`);
    }
    if (forms[current].profile) {
      module.FS.writeFile(profileFile, $("wb-profile").value);
      args.push(`--tuner=${profileFile}`);
    }
    if (dropped[current] && values["load-file"]) module.FS.writeFile(dropped[current].name, dropped[current].bytes);
    if (format) args.push(format);
    return args;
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

  function showResult(result, svg) {
    clearErrors();
    $("wb-table").textContent = result.stdout;
    $("wb-plot").innerHTML = svg ? svg.replace(/^<\?xml[^>]*>\s*/, "").replace(/<!DOCTYPE[^>]*>\s*/, "") : "";
    for (const line of result.stderr.split("\n").filter(Boolean)) {
      const at = fieldAtFault(line);
      at.textContent += (at.textContent ? "\n" : "") + line;
      at.closest(".wb-field")?.classList.add("wb-fault");
    }
    $("wb-status").textContent = `exit status ${result.status}` +
      (bench.lastMs !== null ? `, ${bench.lastMs.toFixed(0)} ms` : "");
    $("wb-downloads").hidden = result.status === 2;
  }

  function runForm() {
    const values = inputs();
    const query = new URLSearchParams({ command: current, ...values });
    history.replaceState(null, "", `${location.pathname}?${query}`);
    const svgPath = "plot.svg";
    const args = argumentsFor(values, null);
    if (forms[current].svg) {
      try { module.FS.unlink(svgPath); } catch (e) { /* none yet */ }
      args.push(`--svg=${svgPath}`);
    }
    const result = bench.run(args);
    let svg = null;
    if (forms[current].svg && result.status !== 2) {
      try { svg = module.FS.readFile(svgPath, { encoding: "utf8" }); } catch (e) { /* not written */ }
    }
    showResult(result, svg);
    Object.assign(bench, { lastArgs: args, lastResult: result, lastSvg: svg });
    bench.runs++;
  }

  function download(format) {
    const result = bench.run(argumentsFor(inputs(), `--${format}`));
    const blob = new Blob([result.stdout], { type: format === "json" ? "application/json" : "text/csv" });
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = `peldor-${current}.${format}`;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 0);
  }

  async function takeFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    // Loads are for the sweep and the coverage: a file dropped on another form goes to the sweep.
    if (!forms[current].fields.some((f) => f.kind === "file")) buildForm("sweep");
    dropped[current] = { name: file.name.replace(/[^A-Za-z0-9._-]/g, "_"), bytes };
    const row = field("load-file");
    row.querySelector(".wb-file-name").textContent = dropped[current].name;
    // The file gives the loads and their frequencies: the fields that would also give them are
    // cleared, as the command refuses both.
    for (const name of forms[current].fileGives) $(`wb-${name}`).value = "";
    bench.dropped = (bench.dropped ?? 0) + 1;
  }

  function restoreFromAddress() {
    const query = new URLSearchParams(location.search);
    const command = query.get("command");
    if (!forms[command]) return false;
    buildForm(command);
    for (const f of forms[command].fields) {
      const input = $(`wb-${f.name}`);
      if (f.kind === "flag") input.checked = query.has(f.name);
      else if (f.kind === "select") input.value = query.get(f.name) ?? f.value;
      else if (f.kind !== "file") input.value = query.get(f.name) ?? "";
    }
    return true;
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
    profile.value = localStorage.getItem(profileKey) ?? defaultProfile;
    profile.addEventListener("input", () => localStorage.setItem(profileKey, profile.value));
    $("wb-profile-reset").addEventListener("click", () => {
      profile.value = defaultProfile;
      localStorage.setItem(profileKey, profile.value);
    });
    $("wb-submit").addEventListener("submit", (e) => { e.preventDefault(); runForm(); });
    $("wb-json").addEventListener("click", () => download("json"));
    $("wb-csv").addEventListener("click", () => download("csv"));
    document.addEventListener("dragover", (e) => e.preventDefault());
    document.addEventListener("drop", (e) => {
      e.preventDefault();
      const file = e.dataTransfer?.files?.[0];
      if (file) takeFile(file);
    });
    const restored = restoreFromAddress();
    if (!restored) buildForm("analyse");
    // The workbench's module (600 kB of WebAssembly) is made once the screen has its title box,
    // so that the interactive program comes up as fast as without it.
    const load = () => window.peldorUnpack.workbench().then((m) => {
      module = m;
      bench.ready = true;
      $("wb-run").disabled = false;
      if (restored) runForm();
    });
    const whenTitleShown = () => (window.peldorPage?.titlePainted != null ? load() : requestAnimationFrame(whenTitleShown));
    whenTitleShown();
  }

  setUp();
})();
