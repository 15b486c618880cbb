// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the browser devices: xterm.js shows the renderer's bytes, KeyboardEvents are
// kept in a queue for the program (which takes them when it looks for keys), tones are a WebAudio
// square wave. Module.peldorPage is what the WebAssembly program calls.
"use strict";

(function () {
  // The 16 colours of the PC's text screen, in the terminal's ANSI order.
  const palette = ["#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa",
    "#aaaaaa", "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff",
    "#ffffff"];
  const names = ["black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"];
  const theme = { background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa" };
  names.forEach((name, i) => {
    theme[name] = palette[i];
    theme["bright" + name[0].toUpperCase() + name.slice(1)] = palette[i + 8];
  });

  const term = new Terminal({
    rows: 25, cols: 80, disableStdin: true, cursorBlink: true, scrollback: 0, theme,
    fontFamily: '"DejaVu Sans Mono", "Cascadia Mono", Consolas, "Liberation Mono", monospace',
    fontSize: 18, allowProposedApi: true,
  });
  term.open(document.getElementById("screen"));

  const keys = [];        // KeyboardEvents not yet taken by the program
  let wake = null;        // resolves the program's wait
  let wakeTimer = null;
  let audio = null;       // made at the first key: browsers start sound only after a gesture
  let tone = null;

  const page = {
    tones: [],            // every tone started: { frequency, durationMs }
    bells: 0,
    idle: false,          // the program waits for a key with nothing else due
    status: null,         // the exit status of the last run, while the notice stands
    started: performance.now(),
    writes: 0,
    // For the benchmarks: when the title box was first painted, and from each key press to the
    // frame that showed what it changed (ms, on the page's clock).
    titlePainted: null,
    keyToScreen: [],
    keyDownAt: null,

    // The screen's 25 rows as text, trailing blanks removed.
    rows() {
      const buffer = term.buffer.active;
      return Array.from({ length: 25 }, (_, i) => buffer.getLine(i).translateToString(true).replace(/ +$/, ""));
    },
    // The colours of each row, as the browser tests compare them: for each cell its foreground
    // (a hex digit of the 16 colours, '.' for a blank), its background and 'b' for blinking.
    colours() {
      const buffer = term.buffer.active;
      const hex = "0123456789abcdef";
      const colour = (palette, value) => (palette ? hex[value] : "d");
      return Array.from({ length: 25 }, (_, i) => {
        const line = buffer.getLine(i);
        let row = "";
        for (let x = 0; x < 80; x++) {
          const cell = line.getCell(x);
          const blank = cell.getChars() === "" || cell.getChars() === " ";
          row += blank ? "." : colour(cell.isFgPalette(), cell.getFgColor());
          row += colour(cell.isBgPalette(), cell.getBgColor());
          row += !blank && cell.isBlink() ? "b" : "-";
        }
        return row;
      });
    },
    notice() {
      return document.getElementById("notice").textContent;
    },
    write(bytes) {
      page.writes++;
      const keyDownAt = page.keyDownAt;
      page.keyDownAt = null;
      term.write(bytes.slice(), () => requestAnimationFrame((frame) => {
        if (page.titlePainted === null && page.rows().some((r) => r.includes("PELDOR, version"))) {
          page.titlePainted = frame;
        }
        if (keyDownAt !== null) page.keyToScreen.push(frame - keyDownAt);
      }));
    },
    wait(timeoutMs) {
      if (keys.length) return Promise.resolve();
      page.idle = timeoutMs < 0;
      return new Promise((resolve) => {
        wake = resolve;
        if (timeoutMs >= 0) wakeTimer = setTimeout(resume, timeoutMs);
      });
    },
    takeKey(code, codeSize, key, keySize) {
      const e = keys.shift();
      if (!e) return -1;
      Module.stringToUTF8(e.code, code, codeSize);
      Module.stringToUTF8(e.key.length <= 8 ? e.key : "", key, keySize);
      return e.bits;
    },
    toneStart(frequency, durationMs) {
      page.tones.push({ frequency, durationMs });
      page.toneStop();
      tone = play(frequency, durationMs);
    },
    toneStop() {
      if (tone) tone.stop();
      tone = null;
    },
    bell() {
      page.bells++;
      play(800, 80);
    },
    runEnded(status) {
      page.status = status;
      const how = status === 0 ? "PELDOR has ended."
        : status === 130 ? "PELDOR was stopped by Ctrl+Break."
          : "PELDOR stopped after its error report.";
      document.getElementById("notice").textContent = how + " Press Enter to start it again.";
    },
  };

  function resume() {
    clearTimeout(wakeTimer);
    page.idle = false;
    const w = wake;
    wake = null;
    if (w) w();
  }

  function play(frequency, durationMs) {
    if (!audio) return null;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = "square";
    oscillator.frequency.value = frequency;
    gain.gain.value = 0.08;
    oscillator.connect(gain).connect(audio.destination);
    const now = audio.currentTime;
    oscillator.start(now);
    oscillator.stop(now + durationMs / 1000);
    return { stop: () => { try { oscillator.stop(); } catch (e) { /* already ended */ } } };
  }

  // Keys the browser keeps: shortcuts with the Meta key or Ctrl / Alt with a typing key (reload,
  // new tab, copy, paste), F11 (full screen) and F12 (developer tools). The rest are the
  // program's, F1, F5 and F10 among them, and the browser does nothing with them.
  function browserKeeps(e) {
    const altGraph = e.getModifierState && e.getModifierState("AltGraph");
    if (e.metaKey || e.code === "F11" || e.code === "F12") return true;
    return (e.ctrlKey || e.altKey) && !altGraph && /^(Key|Digit)/.test(e.code);
  }

  window.addEventListener("keydown", (e) => {
    // Typing in the workbench's forms is the browser's, not the program's.
    if (e.target instanceof Element && e.target.closest("#workbench")) return;
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (browserKeeps(e)) return;
    e.preventDefault();
    e.stopPropagation();
    if (page.status !== null) {
      if (e.code !== "Enter" && e.code !== "NumpadEnter") return;
      page.status = null;
      document.getElementById("notice").textContent = "";
    }
    const lock = (name) => (e.getModifierState && e.getModifierState(name)) ? 1 : 0;
    const bits = (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0) |
      lock("CapsLock") << 3 | lock("NumLock") << 4 | lock("AltGraph") << 5;
    keys.push({ code: e.code, key: e.key, bits });
    page.keyDownAt = e.timeStamp;
    resume();
  }, true);

  window.Module = { peldorPage: page };
  window.peldorPage = page;
})();
