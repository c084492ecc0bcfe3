// The page around the game: xterm.js shows what the game writes and plays the part of a
// terminal's line discipline. Typed characters echo and Backspace edits until Enter hands the
// line over; a key wait takes one whole key (one onData event) without echo, and drops what was
// typed ahead, as the terminal program does.
import { Terminal } from './xterm.mjs';
import createZantrovell from './zantrovell.js';

const status = document.getElementById('status');
const encoder = new TextEncoder();

const fontSize = Math.max(6, Math.min(16, (window.innerWidth - 40) / 48.5));
const term = new Terminal({
  cols: 80,
  rows: 24,
  convertEol: true,
  cursorBlink: false,
  fontSize,
  fontFamily: '"DejaVu Sans Mono", Menlo, Consolas, "Liberation Mono", monospace',
  scrollback: 1000,
  theme: { background: '#000000', foreground: '#d8d4c8' },
});
term.open(document.getElementById('terminal'));

// Everything the game wrote, for the tests that compare it with the terminal program's output.
const transcript = [];

// The line discipline. Lines handed over but not read yet wait in `lines`; `editing` is the
// line being typed, one string per character so that Backspace takes a whole character.
let lines = [];
let editing = [];
let lineWaiter = null;
let keyWaiter = null;
let ended = false;

// The game's state for the tests: 'loading', 'running', 'line', 'key' or 'ended', and how many
// waits for a line or a key it has begun.
let waits = 0;
function setState(state) {
  if (state === 'line' || state === 'key') {
    if (waits === 0) performance.mark('zantrovell-first-wait');
    waits += 1;
    document.body.dataset.waits = String(waits);
  }
  document.body.dataset.state = state;
}

function takeLine(capacity) {
  const line = lines.shift();
  if (line.length > capacity) {
    lines.unshift(line.subarray(capacity));
    return line.subarray(0, capacity);
  }
  return line;
}

function deliverLine() {
  if (lineWaiter && lines.length > 0) {
    const { resolve, capacity } = lineWaiter;
    lineWaiter = null;
    setState('running');
    resolve(takeLine(capacity));
  }
}

function typeCharacters(data) {
  for (const ch of data) {
    if (ch === '\r' || ch === '\n') {
      term.write('\r\n');
      lines.push(encoder.encode(editing.join('') + '\n'));
      editing = [];
    } else if (ch === '\x7f' || ch === '\b') {
      if (editing.length > 0) {
        editing.pop();
        term.write('\b \b');
      }
    } else if (ch === '\x04') {
      // Ctrl-D on an empty line ends the input, as on a terminal.
      if (editing.length === 0) {
        lines.push(new Uint8Array(0));
      }
    } else if (ch >= ' ') {
      editing.push(ch);
      term.write(ch);
    }
  }
  deliverLine();
}

term.onData((data) => {
  if (ended) {
    return;
  }
  if (keyWaiter) {
    const resolve = keyWaiter;
    keyWaiter = null;
    setState('running');
    resolve(encoder.encode(data)[0] ?? 0);
    return;
  }
  // Arrow and function keys have no meaning in a line; a terminal would echo them as junk.
  if (data.startsWith('\x1b')) {
    return;
  }
  typeCharacters(data);
});

function showEnd(text) {
  ended = true;
  setState('ended');
  // No cursor once nothing reads what is typed; the game's last text stays as it is.
  term.write('\x1b[?25l');
  term.blur();
  status.textContent = text + ' ';
  const again = document.createElement('button');
  again.type = 'button';
  again.textContent = 'New game';
  again.addEventListener('click', startGame);
  status.append(again);
  again.focus();
}

// ?seed=N starts a new seeded game; otherwise an unfinished game kept in the page's storage
// (the journal) is resumed where it was left.
function seedArguments() {
  const seed = new URLSearchParams(window.location.search).get('seed');
  if (seed !== null) return ['--seed', seed];
  try {
    return window.localStorage.getItem('zantrovell.journal') === null ? [] : ['--resume'];
  } catch {
    return [];
  }
}

async function startGame() {
  ended = false;
  lines = [];
  editing = [];
  lineWaiter = null;
  keyWaiter = null;
  transcript.length = 0;
  term.reset();
  setState('loading');
  status.textContent = 'Loading the game\u2026';
  try {
    await createZantrovell({
      arguments: seedArguments(),
      zantrovellWrite(bytes) {
        transcript.push(bytes);
        term.write(bytes);
      },
      zantrovellReadLine(capacity) {
        return new Promise((resolve) => {
          lineWaiter = { resolve, capacity };
          setState('line');
          deliverLine();
        });
      },
      zantrovellWaitKey() {
        lines = [];
        editing = [];
        return new Promise((resolve) => {
          keyWaiter = resolve;
          setState('key');
        });
      },
      // The game resumed after a wait; its exit() unwinds as ExitStatus once onExit has run.
      zantrovellResume(resume) {
        try {
          resume();
        } catch (error) {
          if (error?.name !== 'ExitStatus') throw error;
        }
      },
      onRuntimeInitialized() {
        setState('running');
        status.textContent = 'Playing. Quit from the information booth: 3, then 6.';
        term.focus();
      },
      onExit(code) {
        showEnd(code === 0 ? 'The game has ended.' : `The game stopped with status ${code}.`);
      },
      onAbort(what) {
        showEnd(`The game stopped on an internal error (${what}).`);
      },
      printErr(text) {
        console.error(text);
      },
    });
  } catch (error) {
    showEnd(`The game could not start: ${error}.`);
  }
}

// For the tests: what the game wrote, as text.
window.zantrovellTranscript = () => {
  const all = new Uint8Array(transcript.reduce((n, chunk) => n + chunk.length, 0));
  let at = 0;
  for (const chunk of transcript) {
    all.set(chunk, at);
    at += chunk.length;
  }
  return new TextDecoder().decode(all);
};

document.getElementById('terminal').addEventListener('click', () => term.focus());
startGame();
