// The terminal's size: the box follows the window through CSS, and the font follows the box.
// "Larger text" gives the terminal the page's own text size; it then scrolls sideways, and the
// view follows the cursor. The player's choice is remembered in this browser.
import { box, term } from './terminal.js';

const TEXT_SIZE = 'zantrovell.text-size';

const view = document.getElementById('terminal-view');
const largerButton = document.getElementById('larger-text');

function fit() {
  // xterm.js draws whole pixel sizes, and fonts differ in their cells' width: the largest size
  // whose screen fits the box, from the size the CSS allowed for.
  let size = Math.floor(parseFloat(getComputedStyle(box).fontSize)) + 1;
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

// Where the terminal is wider than its view, the cursor's column stays in sight: the view keeps
// to the left edge while the cursor is in the first view's width, and beyond it keeps a few
// columns of room to the right.
function followCursor() {
  const room = view.clientWidth;
  if (view.scrollWidth <= room) return;
  const screen = box.querySelector('.xterm-screen').getBoundingClientRect();
  const cell = screen.width / term.cols;
  const left = screen.left - view.getBoundingClientRect().left + view.scrollLeft;
  const cursor = left + term.buffer.active.cursorX * cell;
  const wanted = cursor + 4 * cell <= room ? 0 : cursor + 4 * cell - room;
  if (Math.abs(view.scrollLeft - wanted) >= 1) view.scrollLeft = wanted;
}

// The whole terminal stays in sight where the window is tall enough, and otherwise the row the
// player types on, also while a phone's keyboard covers the page.
export function keepCursorInView() {
  followCursor();
  const row = box.querySelector('.xterm-rows')?.children[term.buffer.active.cursorY];
  if (!row) return;
  const visual = window.visualViewport;
  const top = visual ? visual.offsetTop : 0;
  const bottom = top + (visual ? visual.height : window.innerHeight);
  const whole = box.getBoundingClientRect();
  const fits = whole.height <= bottom - top;
  const rect = fits ? whole : row.getBoundingClientRect();
  const margin = fits ? 0 : 4;
  if (rect.bottom > bottom) {
    window.scrollBy(0, rect.bottom - bottom + margin);
  } else if (rect.top < top) {
    window.scrollBy(0, rect.top - top - margin);
  }
}

function storedChoice() {
  try {
    return window.localStorage.getItem(TEXT_SIZE) === 'larger';
  } catch {
    return false;
  }
}

function setLarger(larger) {
  document.documentElement.classList.toggle('larger', larger);
  largerButton.setAttribute('aria-pressed', String(larger));
}

// Switches between the fitted and the larger text, and remembers the choice.
export function toggleLargerText() {
  const larger = !document.documentElement.classList.contains('larger');
  setLarger(larger);
  try {
    window.localStorage.setItem(TEXT_SIZE, larger ? 'larger' : 'fit');
  } catch {
    // Storage that cannot be written: the choice holds until the page is left.
  }
}

export function startFitting() {
  setLarger(storedChoice());
  new ResizeObserver(fit).observe(box);
  window.visualViewport?.addEventListener('resize', keepCursorInView);
  term.onCursorMove(followCursor);
}
