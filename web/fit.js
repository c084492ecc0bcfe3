// The terminal's fit: the box follows the window through CSS; the font follows the box.
import { box, term } from './terminal.js';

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
export function keepCursorInView() {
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

export function startFitting() {
  new ResizeObserver(fit).observe(box);
  window.visualViewport?.addEventListener('resize', keepCursorInView);
}
