// The page around the game: xterm.js shows what the game writes, and the page plays the part of
// a terminal's line discipline (input.js). The game keeps its journal in this browser's storage
// (journal.js); the service worker keeps the site for offline play (offline.js).
import { startFitting, toggleLargerText } from './fit.js';
import { startInput } from './input.js';
import {
  downloadJournal, openJournal, refreshControls, requestNewGame, sayEnded, sayPlaying,
  startFromAddress,
} from './journal.js';
import { startKeyboard } from './keyboard.js';
import { startOffline } from './offline.js';
import { backToTerminal, startRun } from './run.js';
import { box, term } from './terminal.js';

function play(args, details = {}) {
  return startRun(args, details, {
    begun: sayPlaying,
    waiting: refreshControls,
    ended: (current, text) => sayEnded(text, play),
  });
}

function wireControls() {
  const openFile = document.getElementById('open-file');
  box.addEventListener('click', () => term.focus());
  document.getElementById('new-game').addEventListener('click', () => requestNewGame(play));
  document.getElementById('download-game').addEventListener('click', downloadJournal);
  document.getElementById('open-game').addEventListener('click', () => openFile.click());
  openFile.addEventListener('change', () => {
    const [file] = openFile.files;
    openFile.value = '';
    if (file) openJournal(file, play);
  });
  openFile.addEventListener('cancel', backToTerminal);
  document.getElementById('larger-text').addEventListener('click', () => {
    toggleLargerText();
    backToTerminal();
  });
}

startFitting();
startInput();
startKeyboard();
wireControls();
startFromAddress(play);
startOffline();
