// The page around the game: xterm.js shows what the game writes and plays the part of a
// terminal's line discipline. Typed characters echo and Backspace edits until Enter hands the
// line over; a key wait takes one whole key (one onData event) without echo, and drops what was
// typed ahead, as the terminal program does. Typing during a pause or a scene is dropped.
// The game keeps its journal in localStorage (the program does that); the page chooses whether
// to resume it, and downloads and opens journals.
import { Terminal } from './xterm.mjs';
import createZantrovell from './zantrovell.js';

const JOURNAL = 'zantrovell.journal';
const PREVIOUS = 'zantrovell.journal.previous';

const box = document.getElementById('terminal');
const status = document.getElementById('status');
const gameText = document.getElementById('game-text');
const newGameButton = document.getElementById('new-game');
const downloadButton = document.getElementById('download-game');
const openButton = document.getElementById('open-game');
const openFile = document.getElementById('open-file');
const encoder = new TextEncoder();

const term = new Terminal({
  cols: 80,
  rows: 24,
  convertEol: true,
  cursorBlink: false,
  fontSize: parseFloat(getComputedStyle(box).fontSize),
  fontFamily: '"DejaVu Sans Mono", Menlo, Consolas, "Liberation Mono", monospace',
  scrollback: 1000,
  theme: { background: '#000000', foreground: '#d8d4c8' },
});
term.open(box);

// ---- Fit: the box follows the window through CSS; the font follows the box. ----

function fit() {
  // xterm.js draws whole pixel sizes, and fonts differ in their cells' width: the largest size
  // whose screen fits the box, from the size the CSS allowed for.
  let size = Math.min(16, Math.floor(parseFloat(getComputedStyle(box).fontSize)) + 1);
  const screen = box.querySelector('.xterm-screen');
  const overflows = () => {
    const used = screen.getBoundingClientRect();
    return used.width > box.clientWidth - 12 || used.height > box.clientHeight - 12;
  };
  term.options.fontSize = size;
  while (size > 4 && overflows()) {
    size -= 1;
    term.options.fontSize = size;
  }
  keepCursorInView();
}

// The row the player types on stays in sight, also while a phone's keyboard covers the page.
function keepCursorInView() {
  const row = box.querySelector('.xterm-rows')?.children[term.buffer.active.cursorY];
  if (!row) return;
  const view = window.visualViewport;
  const top = view ? view.offsetTop : 0;
  const bottom = top + (view ? view.height : window.innerHeight);
  const rect = row.getBoundingClientRect();
  if (rect.bottom > bottom) {
    window.scrollBy(0, rect.bottom - bottom + 4);
  } else if (rect.top < top) {
    window.scrollBy(0, rect.top - top - 4);
  }
}

new ResizeObserver(fit).observe(box);
window.visualViewport?.addEventListener('resize', keepCursorInView);

// ---- Everything shown goes through one queue, so that an echo can be placed from where the
// cursor really is once everything before it has been drawn. ----

const queue = [];
let drawing = false;
let drawings = 0;
let outputs = 0;

function show(item) {
  queue.push(item);
  drain();
}

function drain() {
  while (!drawing && queue.length > 0) {
    const next = queue.shift();
    if (typeof next !== 'function') {
      term.write(next);
      continue;
    }
    drawing = true;
    const drawn = drawings;
    term.write('', () => {
      if (drawn !== drawings) return; // the terminal was reset meanwhile
      drawing = false;
      const data = next(term.buffer.active);
      if (data) term.write(data);
      drain();
    });
  }
}

// ---- For screen readers: each line the game writes, and each prompt, once and in order. ----

const textDecoder = new TextDecoder();
let unspoken = '';

function speakLine(line) {
  const text = line.replace(/\x1b\[[0-9;?]*[ -/]*[@-~]/g, '').replace(/[\t\r]/g, ' ').trim();
  if (text === '') return;
  const item = document.createElement('p');
  item.textContent = text;
  gameText.append(item);
  while (gameText.childElementCount > 300) gameText.firstElementChild.remove();
}

function speak(bytes) {
  unspoken += textDecoder.decode(bytes, { stream: true });
  const lines = unspoken.split('\n');
  unspoken = lines.pop();
  lines.forEach(speakLine);
}

function speakPrompt() {
  speakLine(unspoken);
  unspoken = '';
}

// ---- The line discipline. ----

// Lines handed over but not read yet wait in `lines`; `editing` is the line being typed, one
// entry per character with where its echo began, so that erasing puts the cursor back there.
let lines = [];
let editing = [];
let lineWaiter = null;
let keyWaiter = null;
// From a pause's start until the game next reads, typing is dropped and not echoed.
let quiet = false;

function echo(ch) {
  const entry = { ch, x: 0, y: 0, outputs: -1 };
  editing.push(entry);
  show((buffer) => {
    Object.assign(entry, { x: buffer.cursorX, y: buffer.baseY + buffer.cursorY, outputs });
    return ch;
  });
}

// Takes back the last `count` characters typed and their echo, wide characters and tabs too.
function erase(count) {
  if (count <= 0) return;
  const first = editing.splice(editing.length - count)[0];
  show((buffer) => {
    let row = first.y - buffer.baseY;
    let column = first.x;
    if (column >= term.cols) {
      row += 1;
      column = 0;
    }
    // The game wrote since the echo, or it scrolled away: erase as a terminal driver would.
    if (first.outputs !== outputs || row < 0) return '\b \b'.repeat(count);
    return `\x1b[${row + 1};${column + 1}H\x1b[J`;
  });
}

function lastWordLength() {
  let at = editing.length;
  while (at > 0 && /\s/.test(editing[at - 1].ch)) --at;
  while (at > 0 && !/\s/.test(editing[at - 1].ch)) --at;
  return editing.length - at;
}

function typedLine() {
  return editing.map((entry) => entry.ch).join('');
}

// The game's state for the tests: 'loading', 'running', 'pause', 'line', 'key' or 'ended', and
// how many waits for a line or a key it has begun.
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
      show('\r\n');
      lines.push(encoder.encode(typedLine() + '\n'));
      editing = [];
      run.answers += 1;
    } else if (ch === '\x7f' || ch === '\b') {
      erase(Math.min(1, editing.length));
    } else if (ch === '\x15') {
      erase(editing.length); // Ctrl+U
    } else if (ch === '\x17') {
      erase(lastWordLength()); // Ctrl+W
    } else if (ch === '\x04') {
      // Ctrl+D hands over what is typed without an end of line; on an empty line that is the
      // end of the input, as on a terminal.
      if (editing.length === 0) run.endedInput = true;
      lines.push(encoder.encode(typedLine()));
      editing = [];
    } else if (ch >= ' ' || ch === '\t') {
      // A tab stays in the line: the game reads it as a space between two answers.
      echo(ch);
    }
  }
  deliverLine();
}

term.onData((data) => {
  if (run.ended || quiet) {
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

// Ctrl+V and Cmd+V paste, and Ctrl+C and Cmd+C copy a selection: the browser does both when
// xterm.js leaves the key alone (it would send ^V and ^C).
// Ctrl+Shift+V pastes too, as in terminal windows.
term.attachCustomKeyEventHandler((event) => {
  if (event.type !== 'keydown' || event.altKey) return true;
  if (!(event.ctrlKey || event.metaKey)) return true;
  const key = event.key.toLowerCase();
  if (key === 'v') return false;
  if (key === 'c' && !event.shiftKey && term.hasSelection()) return false;
  return true;
});

// ---- Saved games: the program keeps the journal under JOURNAL. ----

function stored(key) {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

function hasJournal() {
  return stored(JOURNAL) !== null;
}

// A journal that holds answers (or that cannot be read) is a game someone may want back; a bare
// header is a game that has not begun.
function holdsAGame(journal) {
  return journal !== null && !/^zantrovell journal 1\nseed \d+\n$/.test(journal);
}

// A new game never destroys an unfinished one without a trace: it becomes the previous game.
function putJournalAside() {
  const journal = stored(JOURNAL);
  if (journal === null) return;
  try {
    if (holdsAGame(journal)) window.localStorage.setItem(PREVIOUS, journal);
    window.localStorage.removeItem(JOURNAL);
  } catch {
    // Storage that cannot be written: the program will say that the game cannot be kept.
  }
}

function unfinished() {
  return holdsAGame(stored(JOURNAL)) || (!run.ended && run.answers > 0);
}

function refreshControls() {
  downloadButton.disabled = !hasJournal();
}

function downloadJournal() {
  const journal = stored(JOURNAL);
  if (journal === null) return;
  const bytes = Uint8Array.from(journal, (ch) => ch.charCodeAt(0) & 0xff);
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = 'zantrovell.journal';
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

async function openJournal(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  let journal = '';
  for (let at = 0; at < bytes.length; at += 0x8000) {
    journal += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  }
  confirmNewGame(`Open ${file.name}?`, () => {
    putJournalAside();
    try {
      window.localStorage.setItem(JOURNAL, journal);
    } catch {
      say('This browser does not let the page keep a game (its storage is off or full).');
      return;
    }
    dropSeedFromAddress();
    start(['--resume'], { opened: file.name });
  });
}

// ---- The status line and its choices. ----

// Whatever the status said before, a question included, is replaced.
function say(text, choices = []) {
  delete status.dataset.asking;
  status.textContent = text;
  for (const [label, action] of choices) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', action);
    status.append(' ', button);
  }
  return status.querySelector('button');
}

// Asks before a new game ends an unfinished one; `begin` starts it.
function confirmNewGame(question, begin) {
  if (!unfinished()) {
    begin();
    return;
  }
  if (status.dataset.asking) return;
  const before = [...status.childNodes];
  const yes = say(`${question} Your unfinished game is put aside.`, [
    ['Yes, a new game', begin],
    ['No, go back', () => {
      delete status.dataset.asking;
      status.replaceChildren(...before);
      if (!run.ended) term.focus();
    }],
  ]);
  status.dataset.asking = 'yes';
  yes.focus();
}

function dropSeedFromAddress() {
  const address = new URL(window.location.href);
  if (!address.searchParams.has('seed')) return;
  address.searchParams.delete('seed');
  window.history.replaceState(null, '', address);
}

function quoted(text) {
  return text.length > 40 ? `\u201c${text.slice(0, 40)}\u2026\u201d` : `\u201c${text}\u201d`;
}

function endingText(run, code) {
  if (run.seed !== undefined && code === 2) {
    return `The address asks for the seed ${quoted(run.seed)}, but a seed is a whole number ` +
      'from 0 to 4294967295. \u201cNew game\u201d starts a game without one.';
  }
  if (run.resumed && code === 2) {
    return 'This build of the game cannot continue a saved game. \u201cNew game\u201d starts one.';
  }
  if (code === 0 && run.endedInput) {
    return 'You pressed Ctrl+D on an empty line, which ends the input, so the game stopped.';
  }
  if (code === 0) {
    return 'You left from the information booth: the game is over.';
  }
  return `The game stopped on an error (status ${code}); the terminal shows its message.`;
}

function showEnd(text) {
  run.ended = true;
  setState('ended');
  speakPrompt();
  // No cursor once nothing reads what is typed; the game's last text stays as it is.
  show('\x1b[?25l');
  term.blur();
  refreshControls();
  if (hasJournal()) {
    text += ' Your game is kept: \u201cContinue\u201d goes on from your last answer.';
    say(text, [['Continue', () => start(['--resume'])]]).focus();
  } else {
    say(text);
    newGameButton.focus();
  }
}

// ---- Running the program. ----

// The current run of the program. A run left behind (New game while it waits) is never
// answered again, and what it does is ignored.
let run = { ended: true, answers: 0 };

// The seed leaves the address once the game has begun, so the page names it.
function playingText(current) {
  const quit = 'Quit from the information booth: 3, then 6.';
  const journal = stored(JOURNAL);
  const seed = current.seed ?? journal?.match(/^zantrovell journal 1\nseed (\d+)\n/)?.[1];
  const named = seed === undefined ? '' : ` (seed ${seed})`;
  if (current.opened !== undefined) {
    return `Opened ${current.opened}${named}: the game goes on. ${quit}`;
  }
  if (current.resumed && holdsAGame(journal)) {
    return `Resumed your unfinished game${named}, kept in this browser. ${quit}`;
  }
  return `Playing${named}. ${quit}`;
}

async function start(args, { seed, opened } = {}) {
  const current = {
    ended: false, answers: 0, endedInput: false, seed, opened, resumed: args[0] === '--resume',
  };
  run = current;
  lines = [];
  editing = [];
  lineWaiter = null;
  keyWaiter = null;
  quiet = false;
  transcript.length = 0;
  unspoken = '';
  queue.length = 0;
  drawing = false;
  drawings += 1;
  term.reset();
  setState('loading');
  say('Loading the game\u2026');
  // The first wait shows that the program took its arguments: the game has begun.
  let begun = false;
  const waiting = () => {
    if (!begun) {
      begun = true;
      dropSeedFromAddress();
      say(playingText(current));
    }
    speakPrompt();
    refreshControls();
    // xterm.js takes in what is written later on: the cursor is where the prompt left it only
    // once everything before it has been drawn.
    show(() => {
      keepCursorInView();
    });
  };
  try {
    await createZantrovell({
      arguments: args,
      zantrovellWrite(bytes) {
        if (run !== current) return;
        transcript.push(bytes);
        outputs += 1;
        speak(bytes);
        show(bytes);
      },
      zantrovellReadLine(capacity) {
        return new Promise((resolve) => {
          if (run !== current) return;
          if (quiet) {
            quiet = false;
            lines = [];
            editing = [];
          }
          lineWaiter = { resolve, capacity };
          setState('line');
          waiting();
          deliverLine();
        });
      },
      zantrovellWaitKey() {
        return new Promise((resolve) => {
          if (run !== current) return;
          quiet = false;
          lines = [];
          editing = [];
          keyWaiter = resolve;
          setState('key');
          waiting();
        });
      },
      zantrovellPause(begins) {
        if (run !== current) return;
        if (begins) {
          quiet = true;
          lines = [];
          editing = [];
        }
        setState(begins ? 'pause' : 'running');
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
        if (run !== current) return;
        setState('running');
        term.focus();
      },
      onExit(code) {
        if (run === current) showEnd(endingText(current, code));
      },
      onAbort(what) {
        if (run === current) showEnd(`The game stopped on an internal error (${what}).`);
      },
      printErr(text) {
        console.error(text);
      },
    });
  } catch (error) {
    if (run === current) showEnd(`The game could not start: ${error}.`);
  }
}

function requestNewGame() {
  confirmNewGame('Start a new game?', () => {
    putJournalAside();
    dropSeedFromAddress();
    start([]);
  });
}

// For the tests: what the game wrote, as text.
const transcript = [];
window.zantrovellTranscript = () => {
  const all = new Uint8Array(transcript.reduce((n, chunk) => n + chunk.length, 0));
  let at = 0;
  for (const chunk of transcript) {
    all.set(chunk, at);
    at += chunk.length;
  }
  return new TextDecoder().decode(all);
};

box.addEventListener('click', () => term.focus());
newGameButton.addEventListener('click', requestNewGame);
downloadButton.addEventListener('click', downloadJournal);
openButton.addEventListener('click', () => openFile.click());
openFile.addEventListener('change', () => {
  const [file] = openFile.files;
  openFile.value = '';
  if (file) openJournal(file);
});

// The address may ask for a seeded game; otherwise an unfinished game goes on.
const seed = new URLSearchParams(window.location.search).get('seed');
if (seed !== null && hasJournal()) {
  say(`This address asks for a new game with the seed ${quoted(seed)}, and an unfinished game ` +
    'is kept in this browser.', [
    ['Start the new game', () => {
      putJournalAside();
      start(['--seed', seed], { seed });
    }],
    ['Continue the unfinished one', () => {
      dropSeedFromAddress();
      start(['--resume']);
    }],
  ]).focus();
} else if (seed !== null) {
  start(['--seed', seed], { seed });
} else {
  start(hasJournal() ? ['--resume'] : []);
}

// Offline play: the service worker keeps this build's files.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn(error));
  });
}
