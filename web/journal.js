// Saved games: the program keeps the game's journal in this browser's storage and decides what is
// kept, set aside and removed; it tells the page its keys and reads them for it (program.js). The
// page chooses what a run plays (the kept game, a seed from the address, a file opened, an
// earlier game), holds the game for this tab (lock.js), and says what happened.
// `startJournal(play)` begins, `play(args, details)` starting a run.
import { claimGame, onGameMoved } from './lock.js';
import { programJournal } from './program.js';
import { backToTerminal, currentRun, giveUpRun } from './run.js';
import { ask, choose, confirm, quoted, say } from './status.js';

// `journal`: the program's rules and its reading of a key, once loaded.
const page = { play: null, journal: null };

const newGameButton = document.getElementById('new-game');
const downloadButton = document.getElementById('download-game');
const earlierButton = document.getElementById('earlier-games');

function stored(key) {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

function storedKeys() {
  try {
    return Object.keys(window.localStorage);
  } catch {
    return [];
  }
}

function rules() {
  return page.journal.rules;
}

function keptGame() {
  return page.journal.game(rules().current);
}

function hasJournal() {
  return stored(rules().current) !== null;
}

// A game someone may want back: one with answers, or bytes the program cannot read back.
function holdsAGame(game) {
  return game !== null && (game.problem !== undefined || game.answers > 0);
}

function unfinished() {
  const run = currentRun();
  return holdsAGame(keptGame()) || (!run.ended && run.answers > 0);
}

// The games set aside, newest first: the keys of the journal's folder, but for the current
// game's and a starting game's, that hold a game the program continues. The name older pages
// set a game aside under is found so too.
function earlierGames() {
  const { folder, current, starting } = rules();
  const games = [];
  for (const key of storedKeys()) {
    if (!key.startsWith(folder) || key === current || key === starting ||
      key.includes('/', folder.length)) continue;
    const game = page.journal.game(key);
    if (game?.seed !== undefined) games.push({ key, name: key.slice(folder.length), ...game });
  }
  return games.sort((a, b) => (a.key < b.key ? 1 : -1));
}

function addressSeed() {
  return new URLSearchParams(window.location.search).get('seed');
}

function dropSeedFromAddress() {
  const address = new URL(window.location.href);
  if (!address.searchParams.has('seed')) return;
  address.searchParams.delete('seed');
  window.history.replaceState(null, '', address);
}

// ?seed=N stays in the address, so that a reload starts the same game, until the journal holds
// that game's first answer; from then on a reload resumes it.
function dropSeedOnceKept() {
  const run = currentRun();
  const seed = addressSeed();
  if (seed === null || run.seed !== seed || run.lock !== 'owned' || run.answers === 0) return;
  const game = keptGame();
  if (game?.seed === Number(seed) && game.answers > 0) dropSeedFromAddress();
}

export function refreshControls() {
  downloadButton.disabled = !hasJournal();
  earlierButton.disabled = earlierGames().length === 0;
  dropSeedOnceKept();
}

// Before a run: whether this tab holds the game. The kept game is continued only by the tab
// that holds it; another tab is offered to take it over.
async function begin(args, details = {}) {
  const lock = await claimGame(rules().lock);
  if (lock === 'elsewhere' && args.length === 1 && args[0] === '--resume') {
    offerPlayHere('Your game is open in another tab of this browser.');
    return;
  }
  page.play(args, { ...details, lock });
}

function offerPlayHere(text) {
  const [button] = say(`${text} \u201cPlay here\u201d moves it to this tab; the other tab then ` +
    'takes no more answers.', [['Play here', async () => {
    await claimGame(rules().lock, true);
    startFromAddress();
  }]]);
  button.focus();
}

export function downloadJournal() {
  const journal = stored(rules().current);
  if (journal === null) return;
  const bytes = Uint8Array.from(journal, (ch) => ch.charCodeAt(0) & 0xff);
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = rules().current; // the name the file of this game has always had
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  backToTerminal();
}

const SET_ASIDE = 'Your unfinished game is set aside at the first answer, under ' +
  '\u201cEarlier games\u201d.';

// Asks before a new game ends an unfinished one; `go` starts it.
function confirmNewGame(question, go) {
  if (!unfinished()) {
    go();
    return;
  }
  confirm(`${question} ${SET_ASIDE}`, ['Yes, a new game', go], ['No, go back', backToTerminal]);
}

// The program reads the file itself and refuses what is no game; nothing is stored before.
function openGame(name, bytes, details = {}) {
  dropSeedFromAddress();
  begin([`--resume=${name}`], { opened: name, file: { name, bytes }, ...details });
}

// More than the program reads of any journal, so that a larger file still looks larger to it,
// and a huge one is never read whole.
const READ_BOUND = 32 << 20;

export async function openJournal(file) {
  const bytes = new Uint8Array(await file.slice(0, READ_BOUND).arrayBuffer());
  confirmNewGame(`Open ${file.name}?`, () => openGame(file.name, bytes));
}

export function requestNewGame() {
  confirmNewGame('Start a new game?', () => {
    dropSeedFromAddress();
    begin([]);
  });
}

export function showEarlierGames() {
  const games = earlierGames();
  if (games.length === 0) return;
  const choices = games.map((game) => [`${game.name} (seed ${game.seed})`, () => {
    const text = stored(game.key) ?? '';
    openGame(game.name, Uint8Array.from(text, (ch) => ch.charCodeAt(0) & 0xff),
      { earlier: true });
  }]);
  choose('Earlier games kept in this browser, the newest first: which one goes on?' +
    (unfinished() ? ` ${SET_ASIDE}` : ''), choices, ['None, go back', backToTerminal]);
}

// The game has begun: the page names it.
export function sayPlaying(current) {
  const quit = 'Quit from the information booth: 3, then 6.';
  const game = current.resumed && current.opened === undefined ? keptGame() : null;
  const seed = current.seed ?? game?.seed;
  const named = seed === undefined ? '' : ` (seed ${seed})`;
  const unkept = current.lock === 'elsewhere'
    ? ' It is not kept: your game is open in another tab.' : '';
  if (current.earlier) {
    say(`Continued the earlier game ${current.opened}: it goes on.${unkept} ${quit}`);
  } else if (current.opened !== undefined) {
    say(`Opened ${current.opened}${named}: the game goes on.${unkept} ${quit}`);
  } else if (holdsAGame(game)) {
    say(`Resumed your unfinished game${named}, kept in this browser. ${quit}`);
  } else {
    say(`Playing${named}.${unkept} ${quit}`);
  }
}

// The game ended: a kept game can be continued.
export function sayEnded(text) {
  refreshControls();
  if (keptGame()?.seed !== undefined) {
    say(`${text} Your game is kept: \u201cContinue\u201d goes on from your last answer.`,
      [['Continue', () => begin(['--resume'])]])[0].focus();
  } else {
    say(text);
    newGameButton.focus();
  }
}

// The address may ask for a seeded game; otherwise an unfinished game goes on. A tab that does
// not hold the game offers to take it over.
function startFromAddress() {
  const seed = addressSeed();
  if (seed !== null && holdsAGame(keptGame())) {
    ask(`This address asks for a new game with the seed ${quoted(seed)}, and an unfinished ` +
      'game is kept in this browser.', [
      ['Start the new game', () => begin(['--seed', seed], { seed })],
      ['Continue the unfinished one', () => {
        dropSeedFromAddress();
        begin(['--resume']);
      }],
    ], 1);
  } else if (seed !== null) {
    begin(['--seed', seed], { seed });
  } else {
    begin(hasJournal() ? ['--resume'] : []);
  }
}

// instead: what to do in place of the kept game or the address's (watching a shared game).
export async function startJournal(play, instead = null) {
  page.play = play;
  try {
    page.journal = await programJournal();
  } catch (error) {
    say(`The game could not start: ${error}.`);
    return;
  }
  onGameMoved(() => {
    giveUpRun();
    refreshControls();
    offerPlayHere('Your game moved to another tab of this browser: this tab takes no more ' +
      'answers.');
  });
  refreshControls();
  if (instead) {
    instead();
    return;
  }
  if (await claimGame(rules().lock) === 'elsewhere') {
    offerPlayHere('Your game is open in another tab of this browser.');
    return;
  }
  startFromAddress();
}
