// Saved games: the program keeps the game's journal in this browser's storage. The page chooses
// whether to resume it, sets an unfinished game aside before another begins, and downloads and
// opens journals. `play(args, details)` starts a run of the program.
import { backToTerminal, currentRun } from './run.js';
import { ask, confirm, quoted, say } from './status.js';

const JOURNAL = 'zantrovell.journal';
const PREVIOUS = 'zantrovell.journal.previous';

const newGameButton = document.getElementById('new-game');
const downloadButton = document.getElementById('download-game');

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
  const run = currentRun();
  return holdsAGame(stored(JOURNAL)) || (!run.ended && run.answers > 0);
}

export function refreshControls() {
  downloadButton.disabled = !hasJournal();
}

export function downloadJournal() {
  const journal = stored(JOURNAL);
  if (journal === null) return;
  const bytes = Uint8Array.from(journal, (ch) => ch.charCodeAt(0) & 0xff);
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = 'zantrovell.journal';
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  backToTerminal();
}

// Asks before a new game ends an unfinished one; `begin` starts it.
function confirmNewGame(question, begin) {
  if (!unfinished()) {
    begin();
    return;
  }
  confirm(`${question} Your unfinished game is put aside.`, ['Yes, a new game', begin],
    ['No, go back', backToTerminal]);
}

function dropSeedFromAddress() {
  const address = new URL(window.location.href);
  if (!address.searchParams.has('seed')) return;
  address.searchParams.delete('seed');
  window.history.replaceState(null, '', address);
}

// Journals are bytes; the storage keeps them as text of one character per byte.
async function readJournal(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  let journal = '';
  for (let at = 0; at < bytes.length; at += 0x8000) {
    journal += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  }
  return journal;
}

export async function openJournal(file, play) {
  const journal = await readJournal(file);
  confirmNewGame(`Open ${file.name}?`, () => {
    putJournalAside();
    try {
      window.localStorage.setItem(JOURNAL, journal);
    } catch {
      say('This browser does not let the page keep a game (its storage is off or full).');
      return;
    }
    dropSeedFromAddress();
    play(['--resume'], { opened: file.name });
  });
}

export function requestNewGame(play) {
  confirmNewGame('Start a new game?', () => {
    putJournalAside();
    dropSeedFromAddress();
    play([]);
  });
}

// The game has begun: the seed leaves the address, so the page names it.
export function sayPlaying(current) {
  dropSeedFromAddress();
  const quit = 'Quit from the information booth: 3, then 6.';
  const journal = stored(JOURNAL);
  const seed = current.seed ?? journal?.match(/^zantrovell journal 1\nseed (\d+)\n/)?.[1];
  const named = seed === undefined ? '' : ` (seed ${seed})`;
  if (current.opened !== undefined) {
    say(`Opened ${current.opened}${named}: the game goes on. ${quit}`);
  } else if (current.resumed && holdsAGame(journal)) {
    say(`Resumed your unfinished game${named}, kept in this browser. ${quit}`);
  } else {
    say(`Playing${named}. ${quit}`);
  }
}

// The game ended: a kept game can be continued.
export function sayEnded(text, play) {
  refreshControls();
  if (hasJournal()) {
    say(`${text} Your game is kept: \u201cContinue\u201d goes on from your last answer.`,
      [['Continue', () => play(['--resume'])]])[0].focus();
  } else {
    say(text);
    newGameButton.focus();
  }
}

// The address may ask for a seeded game; otherwise an unfinished game goes on.
export function startFromAddress(play) {
  const seed = new URLSearchParams(window.location.search).get('seed');
  if (seed !== null && hasJournal()) {
    ask(`This address asks for a new game with the seed ${quoted(seed)}, and an unfinished ` +
      'game is kept in this browser.', [
      ['Start the new game', () => {
        putJournalAside();
        play(['--seed', seed], { seed });
      }],
      ['Continue the unfinished one', () => {
        dropSeedFromAddress();
        play(['--resume']);
      }],
    ], 1);
  } else if (seed !== null) {
    play(['--seed', seed], { seed });
  } else {
    play(hasJournal() ? ['--resume'] : []);
  }
}
