// The terminal on the page: xterm.js shows what the game writes. Everything shown goes through
// one queue, so that an echo can be placed from where the cursor really is once everything
// before it has been drawn.
import { Terminal } from './xterm.mjs';

export const box = document.getElementById('terminal');

export const term = new Terminal({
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

// `drawings` counts resets, so that a callback queued before one does nothing after it;
// `outputs` counts the game's writes, so that an echo knows whether the game wrote since.
const screen = { queue: [], drawing: false, drawings: 0, outputs: 0 };

// Shows bytes or text, or calls a function with the terminal's buffer once everything before it
// is drawn; what the function returns is shown.
export function show(item) {
  screen.queue.push(item);
  drain();
}

function drain() {
  while (!screen.drawing && screen.queue.length > 0) {
    const next = screen.queue.shift();
    if (typeof next !== 'function') {
      term.write(next);
      continue;
    }
    screen.drawing = true;
    const drawn = screen.drawings;
    term.write('', () => {
      if (drawn !== screen.drawings) return; // the terminal was reset meanwhile
      screen.drawing = false;
      const data = next(term.buffer.active);
      if (data) term.write(data);
      drain();
    });
  }
}

export function showOutput(bytes) {
  screen.outputs += 1;
  show(bytes);
}

export function outputCount() {
  return screen.outputs;
}

export function resetScreen() {
  screen.queue.length = 0;
  screen.drawing = false;
  screen.drawings += 1;
  term.reset();
}
