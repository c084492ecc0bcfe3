// The page around the game: xterm.js shows what the game writes, and the page plays the part of
// a terminal's line discipline (input.js). The game keeps its journal in this browser's storage
// (journal.js); the service worker keeps the site for offline play (offline.js).
import { startFitting, toggleLargerText } from './fit.js';
import { startInput } from './input.js';
import {
  downloadJournal, openJournal, refreshControls, requestNewGame, sayEnded, sayPlaying,
  showEarlierGames, startJournal,
} from './journal.js';
import { startKeyboard } from './keyboard.js';
import { startOffline } from './offline.js';
import { recordInAddress, refreshHall, todaysGame, watchOptions } from './records.js';
import { backToTerminal, startRun } from './run.js';
import { say } from './status.js';
import { box, term } from './terminal.js';

const actions = {
  // eslint-disable-next-line no-use-before-define
  watch: (bytes) => watch(bytes),
  playSeed: (seed) => { window.location.search = `?seed=${seed}`; },
};

function play(args, details = {}) {
  return startRun(args, details, {
    begun: sayPlaying,
    waiting: () => {
      refreshControls();
      refreshHall(actions);
    },
    ended: (current, text) => sayEnded(text),
  });
}

// A finished game played back; the game kept in this browser stays as it was.
function watch(bytes) {
  const options = watchOptions(bytes);
  return startRun(options.args, { watching: true, module: options.module }, {
    begun: () => say('Watching a finished game: space pauses, Enter or \u2192 skips to the ' +
      'next answer, q stops.'),
    waiting: () => {},
    ended: (current, text) => {
      options.done();
      sayEnded(text);
    },
  });
}

function wireControls() {
  const openFile = document.getElementById('open-file');
  box.addEventListener('click', () => term.focus());
  document.getElementById('new-game').addEventListener('click', requestNewGame);
  document.getElementById('download-game').addEventListener('click', downloadJournal);
  document.getElementById('earlier-games').addEventListener('click', showEarlierGames);
  document.getElementById('open-game').addEventListener('click', () => openFile.click());
  openFile.addEventListener('change', () => {
    const [file] = openFile.files;
    openFile.value = '';
    if (file) openJournal(file);
  });
  openFile.addEventListener('cancel', backToTerminal);
  document.getElementById('todays-game').addEventListener('click', async () => {
    actions.playSeed((await todaysGame()).seed);
  });
  document.getElementById('larger-text').addEventListener('click', () => {
    toggleLargerText();
    backToTerminal();
  });
}

startFitting();
startInput();
startKeyboard();
wireControls();
// A shared link plays its game back and claims no game of this browser's.
recordInAddress().then((record) => startJournal(play, record ? () => watch(record) : null));
refreshHall(actions, true);
startOffline();
