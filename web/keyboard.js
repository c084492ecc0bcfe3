// The keyboard's way out of the terminal: Escape there goes to the page's controls, where Tab
// and Shift+Tab move between the buttons; Escape there, or a click on the terminal, goes back.
// A question in the status line takes Escape as its safe answer.
import { backToTerminal } from './run.js';
import { cancelQuestion } from './status.js';
import { box } from './terminal.js';

const controls = document.querySelector('aside');

function onEscape(event) {
  if (event.key !== 'Escape' || event.defaultPrevented) return;
  if (cancelQuestion()) return;
  if (box.contains(document.activeElement)) {
    controls.focus();
  } else if (controls.contains(document.activeElement)) {
    backToTerminal();
  }
}

export function startKeyboard() {
  document.addEventListener('keydown', onEscape);
}
