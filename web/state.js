// The game's state, for the tests: 'loading', 'running', 'pause', 'line', 'key' or 'ended', and
// how many waits for a line or a key it has begun.
let waits = 0;

export function setState(state) {
  if (state === 'line' || state === 'key') {
    if (waits === 0) performance.mark('zantrovell-first-wait');
    waits += 1;
    document.body.dataset.waits = String(waits);
  }
  document.body.dataset.state = state;
}
