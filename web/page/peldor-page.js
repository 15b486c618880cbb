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

  const screen = document.getElementById("screen");
  const term = new Terminal({
    rows: 25, cols: 80, disableStdin: true, cursorBlink: true, scrollback: 0, theme,
    fontFamily: '"DejaVu Sans Mono", "Cascadia Mono", Consolas, "Liberation Mono", monospace',
    fontSize: 18, allowProposedApi: true, screenReaderMode: true,
  });
  term.open(screen);
  // xterm.js's own text field holds the focus while the screen has it: a click or a tap on the
  // screen gives it, and on a phone opens the soft keyboard, whose typing arrives as input events.
  const field = term.textarea;
  field.setAttribute("aria-label", "PELDOR's keyboard: type here");
  const focused = () => document.activeElement === field;
  // The wheel and a finger's swipe scroll the page: the screen has no scrollback of its own.
  for (const kind of ["wheel", "touchmove"]) {
    screen.addEventListener(kind, (e) => e.stopPropagation(), { capture: true, passive: true });
  }
  screen.addEventListener("focusin", () => screen.classList.add("focused"));
  screen.addEventListener("focusout", () => screen.classList.remove("focused"));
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
    if (!audio || page.muted) return null;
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

  // A key for the program: from the keyboard, the key bar or the soft keyboard's text, each as
  // the KeyboardEvent's physical key, its text and the modifier and lock bits.
  function deliver(code, key, bits, at) {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (page.status !== null) {
      if (code !== "Enter" && code !== "NumpadEnter") return;
      page.status = null;
      document.getElementById("notice").textContent = "";
    }
    keys.push({ code, key, bits });
    page.keyDownAt = at;
    resume();
  }

  // A character typed without a physical key (a phone's soft keyboard, dictation): the key of
  // the US layout that types it, or no key and the character alone.
  function deliverText(c, at) {
    const shift = /[A-Z]/.test(c) ? 1 : 0;
    const code = /[a-z]/i.test(c) ? "Key" + c.toUpperCase() : /[0-9]/.test(c) ? "Digit" + c
      : { "-": "Minus", ".": "Period", ",": "Comma", " ": "Space", "/": "Slash", "=": "Equal" }[c] ?? "";
    deliver(code, c, shift, at);
  }

  // Keys the browser keeps: shortcuts with the Meta key or Ctrl / Alt with a typing key (reload,
  // new tab, copy, paste), F11 (full screen), F12 (developer tools) and Tab, which moves on from
  // the screen. The rest are the program's, F1, F5 and F10 among them, and the browser does
  // nothing with them.
  function browserKeeps(e) {
    const altGraph = e.getModifierState && e.getModifierState("AltGraph");
    if (e.metaKey || e.code === "F11" || e.code === "F12" || e.key === "Tab") return true;
    return (e.ctrlKey || e.altKey) && !altGraph && /^(Key|Digit)/.test(e.code);
  }

  // Keys go to the program only while the screen has the focus; elsewhere the page is the
  // browser's, to scroll and to move on.
  window.addEventListener("keydown", (e) => {
    if (e.target !== field) return;
    e.stopPropagation();  // xterm.js's own handling would keep Tab in the screen
    // A soft keyboard's key: its text comes as an input event.
    if (browserKeeps(e) || e.isComposing || e.keyCode === 229 || e.key === "Unidentified") return;
    e.preventDefault();
    const lock = (name) => (e.getModifierState && e.getModifierState(name)) ? 1 : 0;
    const bits = (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0) |
      lock("CapsLock") << 3 | lock("NumLock") << 4 | lock("AltGraph") << 5;
    if (e.code === "" && [...e.key].length === 1) deliverText(e.key, e.timeStamp);
    else deliver(e.code, e.key, bits, e.timeStamp);
  }, true);
  field.addEventListener("beforeinput", (e) => {
    e.preventDefault();
    if (e.inputType === "insertLineBreak" || e.inputType === "insertParagraph") deliver("Enter", "Enter", 0, e.timeStamp);
    else if (e.inputType === "deleteContentBackward") deliver("Backspace", "Backspace", 0, e.timeStamp);
    else {
      for (const c of e.data ?? "") {
        if (c === "\n" || c === "\r") deliver("Enter", "Enter", 0, e.timeStamp);
        else deliverText(c, e.timeStamp);
      }
    }
  });

  // The key bar: the program's keys for a screen without a keyboard, each sent as the keyboard's
  // own key. It leaves the focus where it is, so that a phone's keyboard stays closed.
  // [label, code, key, name]: the name is that of the scenarios the browser tests replay.
  const bar = [
    ...["F1", "F3", "F4", "F5", "F6", "F7", "F8", "F10"].map((f) => [f, f, f, f]),
    ["ESC", "Escape", "Escape", "Escape"], ["END", "End", "End", "End"],
    ["Z", "KeyZ", "z", "z"], ["X", "KeyX", "x", "x"],
    ["\u2190", "ArrowLeft", "ArrowLeft", "Left"], ["\u2191", "ArrowUp", "ArrowUp", "Up"],
    ["\u2193", "ArrowDown", "ArrowDown", "Down"], ["\u2192", "ArrowRight", "ArrowRight", "Right"],
    ...[..."1234567890"].map((d) => [d, "Digit" + d, d, d]), ["-", "Minus", "-", "-"],
    [".", "Period", ".", "."], ["\u232b", "Backspace", "Backspace", "Backspace"],
    ["Enter", "Enter", "Enter", "Enter"],
  ];
  const spoken = { Left: "Left", Up: "Up", Down: "Down", Right: "Right", Backspace: "Backspace",
    "-": "Minus", ".": "Point" };
  const keyBar = document.getElementById("keys");
  for (const [label, code, key, name] of bar) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = label;
    b.dataset.key = name;
    if (spoken[name]) b.setAttribute("aria-label", spoken[name]);
    b.addEventListener("pointerdown", (e) => { if (e.pointerType !== "mouse" || focused()) e.preventDefault(); });
    b.addEventListener("click", (e) => deliver(code, key, 0, e.timeStamp));
    keyBar.append(b);
  }

  // The screen's font size from the width it has, and the height of the window, so that all 80
  // columns and 25 rows show whole, on a phone as on a large monitor.
  // xterm.js takes a new font size at its next frame: each step waits for it.
  const measured = () => screen.querySelector(".xterm-screen").getBoundingClientRect();
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  let fitting = null;
  async function fitOnce() {
    const style = getComputedStyle(screen);
    const room = screen.parentElement.clientWidth - parseFloat(getComputedStyle(screen.parentElement).paddingLeft) * 2 -
      parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) -
      parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
    const tall = Math.max(200, window.innerHeight - keyBar.getBoundingClientRect().height - 40);
    const now = measured();
    let size = term.options.fontSize;
    size = Math.max(4, Math.min(48, Math.floor(size * Math.min(room / now.width, tall / now.height) * 4) / 4));
    for (let tries = 0; tries < 40; tries++) {
      if (term.options.fontSize !== size) {
        term.options.fontSize = size;
        await nextFrame();
      }
      const { width, height } = measured();
      if ((width <= room && height <= tall) || size <= 4) break;
      size -= 0.25;
    }
    page.fontSize = size;
    term.refresh(0, 24);  // the rows for a screen reader, which a new size leaves blank
  }
  function fit() {
    fitting = (fitting ?? Promise.resolve()).then(fitOnce);
    return fitting;
  }
  page.fitted = () => fitting;
  new ResizeObserver(() => fit()).observe(screen.parentElement);
  window.addEventListener("resize", () => fit());  // the window's height, too

  // The mute toggle: the program's tones and bells go on, silent; the choice is kept.
  const mute = document.getElementById("mute");
  const muteKey = "peldor.muted";
  const showMuted = () => mute.setAttribute("aria-pressed", String(page.muted));
  page.muted = localStorage.getItem(muteKey) === "1";
  showMuted();
  mute.addEventListener("click", () => {
    page.muted = !page.muted;
    localStorage.setItem(muteKey, page.muted ? "1" : "0");
    if (page.muted) page.toneStop();
    showMuted();
  });

  // Over HTTP the page installs as an app and keeps its files for use without a network; opened
  // from a file it has them already.
  if (location.protocol === "http:" || location.protocol === "https:") {
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "peldor.webmanifest";
    document.head.append(manifest);
    navigator.serviceWorker?.register("peldor-sw.js").catch(() => { /* the page works without it */ });
  }

  term.focus();
  window.Module = { peldorPage: page };
  window.peldorPage = page;
})();
