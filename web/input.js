// The line discipline: the page plays the part of a terminal's. Typed characters echo and
// Backspace edits until Enter hands the line over; a key wait takes one whole key (one onData
// event) without echo, and drops what was typed ahead, as the terminal program does. Typing
// during a pause or a scene is dropped.
import { outputCount, show, term } from './terminal.js';
import { setState } from './state.js';

const encoder = new TextEncoder();

// Lines handed over but not read yet wait in `lines`; `editing` is the line being typed, one
// entry per character with where its echo began, so that erasing puts the cursor back there.
// From a pause's start until the game next reads, typing is dropped (`quiet`). `closed` once
// nothing reads any more; `hooks` tell the run of answers typed (answered), of lines handed to
// the game (delivered) and of the end of the input (endedInput).
const input = {
  lines: [], editing: [], lineWaiter: null, keyWaiter: null, quiet: false, closed: true,
  hooks: {},
};

function dropTyped() {
  input.lines = [];
  input.editing = [];
}

// A new run: nothing typed, nothing waited for. A run left behind is never answered again.
export function openInput(hooks) {
  dropTyped();
  Object.assign(input, { lineWaiter: null, keyWaiter: null, quiet: false, closed: false, hooks });
}

export function closeInput() {
  input.closed = true;
}

function echo(ch) {
  const entry = { ch, x: 0, y: 0, outputs: -1 };
  input.editing.push(entry);
  show((buffer) => {
    Object.assign(entry, { x: buffer.cursorX, y: buffer.baseY + buffer.cursorY,
      outputs: outputCount() });
    return ch;
  });
}

// A combining mark, a joiner or a variation selector is drawn in the cell of the character
// before it.
function zeroWidth(ch) {
  return /^[\p{M}\u200c\u200d\ufe00-\ufe0f]$/u.test(ch);
}

// Where the echo of `entry` begins on the screen, as a 0-based row, or a row < 0 when it has
// scrolled away.
function echoPlace(entry, buffer) {
  if (entry.x >= term.cols) return { row: entry.y + 1 - buffer.baseY, column: 0 };
  return { row: entry.y - buffer.baseY, column: entry.x };
}

// Clears the screen from where `start` was echoed and writes `again` there. A start that has
// scrolled away is out of reach: the screen is cleared from its top, and what stood on the
// start's row before it is written first, so that the screen still shows the line as it is.
function redraw(buffer, start, again) {
  const { row, column } = echoPlace(start, buffer);
  if (row >= 0) return `\x1b[${row + 1};${column + 1}H\x1b[J${again}`;
  const startY = buffer.baseY + row;
  const before = buffer.getLine(startY)?.translateToString(false, 0, column) ?? '';
  for (const entry of input.editing) {
    if (entry.y === startY) entry.y = buffer.baseY;
  }
  return `\x1b[H\x1b[J${before}${again}`;
}

// Takes back the last `count` characters typed and their echo, wide characters and tabs too.
// Taking back a combining mark draws its base character's cell again without it.
function erase(count) {
  if (count <= 0) return;
  const cut = input.editing.length - count;
  let from = cut;
  while (from > 0 && from < input.editing.length && zeroWidth(input.editing[from].ch)) --from;
  if (from === 0 && zeroWidth(input.editing[0].ch)) from = cut;
  const removed = input.editing.splice(cut);
  const start = from < cut ? input.editing[from] : removed[0];
  const again = input.editing.slice(from).map((entry) => entry.ch).join('');
  show((buffer) => {
    // The game wrote since the echo: erase as a terminal driver would.
    if (start.outputs !== outputCount()) {
      const cells = [...removed, ...input.editing.slice(from)]
        .filter((entry) => !zeroWidth(entry.ch)).length;
      return '\b \b'.repeat(cells) + again;
    }
    return redraw(buffer, start, again);
  });
}

function lastWordLength() {
  const { editing } = input;
  let at = editing.length;
  while (at > 0 && /\s/.test(editing[at - 1].ch)) --at;
  while (at > 0 && !/\s/.test(editing[at - 1].ch)) --at;
  return editing.length - at;
}

function typedLine() {
  return input.editing.map((entry) => entry.ch).join('');
}

function takeLine(capacity) {
  const line = input.lines.shift();
  if (line.length > capacity) {
    input.lines.unshift(line.subarray(capacity));
    return line.subarray(0, capacity);
  }
  return line;
}

// Hands the oldest line typed to the game, if it waits for one.
export function deliverLine() {
  if (input.lineWaiter && input.lines.length > 0) {
    const { resolve, capacity } = input.lineWaiter;
    input.lineWaiter = null;
    setState('running');
    const line = takeLine(capacity);
    input.hooks.delivered?.(line);
    resolve(line);
  }
}

function handOver(ending) {
  input.lines.push(encoder.encode(typedLine() + ending));
  input.editing = [];
}

function typeCharacters(data) {
  for (const ch of data) {
    if (ch === '\r' || ch === '\n') {
      show('\r\n');
      handOver('\n');
      input.hooks.answered?.();
    } else if (ch === '\x7f' || ch === '\b') {
      erase(Math.min(1, input.editing.length));
    } else if (ch === '\x15') {
      erase(input.editing.length); // Ctrl+U
    } else if (ch === '\x17') {
      erase(lastWordLength()); // Ctrl+W
    } else if (ch === '\x04') {
      // Ctrl+D hands over what is typed without an end of line; on an empty line that is the
      // end of the input, as on a terminal.
      if (input.editing.length === 0) input.hooks.endedInput?.();
      handOver('');
    } else if (ch >= ' ' || ch === '\t') {
      // A tab stays in the line: the game reads it as a space between two answers.
      echo(ch);
    }
  }
  deliverLine();
}

// The game waits for a line of at most `capacity` bytes: what was typed during a pause is
// dropped first. Call deliverLine once the wait is announced.
export function readLine(capacity) {
  return new Promise((resolve) => {
    if (input.quiet) {
      input.quiet = false;
      dropTyped();
    }
    input.lineWaiter = { resolve, capacity };
    setState('line');
  });
}

// The game waits for one key: its first byte.
export function waitKey() {
  return new Promise((resolve) => {
    input.quiet = false;
    dropTyped();
    input.keyWaiter = resolve;
    setState('key');
  });
}

export function pause(begins) {
  if (begins) {
    input.quiet = true;
    dropTyped();
  }
  setState(begins ? 'pause' : 'running');
}

function onData(data) {
  if (input.closed || input.quiet) return;
  if (input.keyWaiter) {
    const resolve = input.keyWaiter;
    input.keyWaiter = null;
    setState('running');
    resolve(encoder.encode(data)[0] ?? 0);
    return;
  }
  // Arrow and function keys have no meaning in a line; a terminal would echo them as junk.
  if (data.startsWith('\x1b')) return;
  typeCharacters(data);
}

// Ctrl+V and Cmd+V paste, and Ctrl+C and Cmd+C copy a selection: the browser does both when
// xterm.js leaves the key alone (it would send ^V and ^C).
// Ctrl+Shift+V pastes too, as in terminal windows.
// Escape is the way out of the terminal (keyboard.js), not a key of the game, at a key wait too.
function browserKeys(event) {
  if (event.key === 'Escape') return false;
  if (event.type !== 'keydown' || event.altKey) return true;
  if (!(event.ctrlKey || event.metaKey)) return true;
  const key = event.key.toLowerCase();
  if (key === 'v') return false;
  if (key === 'c' && !event.shiftKey && term.hasSelection()) return false;
  return true;
}

export function startInput() {
  term.onData(onData);
  term.attachCustomKeyEventHandler(browserKeys);
}
