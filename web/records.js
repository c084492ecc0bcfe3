// Finished games in the page: the program keeps a record of each in this browser's storage, in
// its games folder, and finds a record's facts by playing it again (zantrovell_record_facts).
// Here: the hall of fame, Watch (a replay with pause, skip and stop), Share (a link whose
// fragment carries the record, #watch= and base64url of it deflated: no server), Play this
// seed, Today's game, and the line to copy after a game of the day.
import { programHelper } from './program.js';

// The most records kept: the best wins, and the newest of the rest.
const BEST_KEPT = 25;
const NEWEST_KEPT = 25;

const list = document.getElementById('hall-list');
const empty = document.getElementById('hall-empty');
const dailyResult = document.getElementById('daily-result');
const watchControls = document.getElementById('watch-controls');

function program() {
  return programHelper();
}

async function rules() {
  const module = await program();
  return JSON.parse(module.UTF8ToString(module._zantrovell_journal_rules()));
}

async function factsOf(bytes) {
  const module = await program();
  module.zantrovellRecord = bytes;
  return JSON.parse(module.UTF8ToString(module._zantrovell_record_facts()));
}

function bytesOf(text) {
  return Uint8Array.from(text, (ch) => ch.charCodeAt(0) & 0xff);
}

async function storedRecords() {
  const prefix = `${(await rules()).folder}games/`;
  const records = [];
  try {
    const storage = window.localStorage;
    for (let i = 0; i < storage.length; i += 1) {
      const key = storage.key(i);
      if (key.startsWith(prefix) && key.endsWith('.record')) {
        records.push({ key, bytes: bytesOf(storage.getItem(key)) });
      }
    }
  } catch {
    // No storage: no records.
  }
  return records;
}

// The hall of fame's order: the best wins (most cash, then fewest days), then the newest.
function inOrder(games) {
  const win = (game) => !game.facts.problem && game.facts.won;
  return games.sort((a, b) => {
    if (win(a) !== win(b)) return win(a) ? -1 : 1;
    if (win(a) && a.facts.cash !== b.facts.cash) return b.facts.cash - a.facts.cash;
    if (win(a) && a.facts.day !== b.facts.day) return a.facts.day - b.facts.day;
    return b.key < a.key ? -1 : b.key > a.key ? 1 : 0;
  });
}

// Storage is small: beyond the best and the newest, records go.
function prune(games) {
  const wins = games.filter((game) => !game.facts.problem && game.facts.won);
  const rest = games.filter((game) => !wins.includes(game));
  const kept = new Set([...wins.slice(0, BEST_KEPT), ...rest.slice(0, NEWEST_KEPT)]);
  for (const game of games) {
    if (!kept.has(game)) {
      try {
        window.localStorage.removeItem(game.key);
      } catch {
        // Kept after all.
      }
    }
  }
  return games.filter((game) => kept.has(game));
}

export function dollars(amount) {
  return `$${amount.toLocaleString('en-US')}`;
}

function base64url(bytes) {
  let text = '';
  for (let at = 0; at < bytes.length; at += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  }
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(text) {
  const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(plain, (ch) => ch.charCodeAt(0));
}

async function through(bytes, stream) {
  const piped = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(piped).arrayBuffer());
}

// The page's own address with the record in its fragment.
export async function shareLink(bytes) {
  const packed = await through(bytes, new CompressionStream('deflate-raw'));
  const address = new URL(window.location.href);
  address.search = '';
  address.hash = `watch=${base64url(packed)}`;
  return address.href;
}

async function recordOfLink(hash) {
  const packed = fromBase64url(hash.slice('#watch='.length));
  return through(packed, new DecompressionStream('deflate-raw'));
}

// "Zantrovell, 2026-12-13: Granny freed on day 24 with $2,640,484"
function dailyLine(facts) {
  const outcome = facts.won ? 'Granny freed' : 'Granny lost';
  return `Zantrovell, ${facts.daily}: ${outcome} on day ${facts.day} with ${dollars(facts.cash)}`;
}

function button(label, action) {
  const made = document.createElement('button');
  made.type = 'button';
  made.textContent = label;
  made.addEventListener('click', action);
  return made;
}

async function row(game, actions) {
  const { facts } = game;
  const item = document.createElement('li');
  const text = document.createElement('span');
  const when = facts.ended ? `${facts.ended.slice(0, 10)} ${facts.ended.slice(11, 16)}` : '?';
  if (facts.problem) {
    text.textContent = `${when} damaged: ${facts.problem}`;
    item.append(text);
    return item;
  }
  const cheats = facts.cheats.length ? `, cheats: ${facts.cheats.join(', ')}` : '';
  text.textContent = `${when} ${facts.name} ${facts.won ? 'won' : 'lost'}: ` +
    `${dollars(facts.cash)} of ${dollars(facts.worth)}, day ${facts.day}${cheats}, ` +
    `seed ${facts.seed}${facts.daily ? `, game of ${facts.daily}` : ''}`;
  const share = document.createElement('a');
  share.className = 'share';
  share.href = await shareLink(game.bytes);
  share.textContent = `Share ${facts.name}\u2019s game`;
  share.title = `A link that plays ${facts.name}\u2019s game back`;
  item.append(text, ' ', button('Watch', () => actions.watch(game.bytes)), ' ',
    button('Play this seed', () => actions.playSeed(facts.seed)), ' ', share);
  return item;
}

let shown = -1;

// Lists the records again when their number changed (a finale has just kept one).
export async function refreshHall(actions, force = false) {
  const records = await storedRecords();
  if (!force && records.length === shown) return;
  shown = records.length;
  const games = [];
  for (const record of records) {
    games.push({ ...record, facts: await factsOf(record.bytes) });
  }
  const kept = prune(inOrder(games));
  shown = kept.length;
  list.replaceChildren(...await Promise.all(kept.map((game) => row(game, actions))));
  empty.hidden = kept.length > 0;
  const today = (await todaysGame()).date;
  const daily = kept.filter((game) => game.facts.daily === today && !game.facts.problem)
    .sort((a, b) => (b.key < a.key ? -1 : 1))[0];
  dailyResult.hidden = !daily;
  if (daily) {
    const line = dailyLine(daily.facts);
    const link = await shareLink(daily.bytes);
    document.getElementById('daily-line').textContent = line;
    document.getElementById('copy-daily').onclick = () => {
      navigator.clipboard?.writeText(`${line} ${link}`);
    };
  }
}

export async function todaysGame() {
  const module = await program();
  return JSON.parse(module.UTF8ToString(module._zantrovell_daily()));
}

// A replay in the terminal: the keys a terminal's replay takes, from the keyboard and from
// the buttons.
export function watchOptions(bytes) {
  const keys = [];
  const press = (key) => keys.push(key);
  const onKey = (event) => {
    const key = { ' ': ' ', Enter: '\r', ArrowRight: '\x1b[C', q: 'q', Q: 'q' }[event.key];
    if (key !== undefined) {
      press(key);
      event.preventDefault();
      event.stopPropagation();
    }
  };
  window.addEventListener('keydown', onKey, true);
  watchControls.hidden = false;
  document.getElementById('watch-pause').onclick = () => press(' ');
  document.getElementById('watch-skip').onclick = () => press('\r');
  document.getElementById('watch-stop').onclick = () => press('q');
  return {
    args: ['--replay', 'watched.record'],
    module: {
      zantrovellOpenedFile: { name: 'watched.record', bytes },
      zantrovellReplayKey: () => keys.shift() ?? '',
    },
    done() {
      window.removeEventListener('keydown', onKey, true);
      watchControls.hidden = true;
    },
  };
}

// An address with #watch= plays that record back.
export async function recordInAddress() {
  if (!window.location.hash.startsWith('#watch=')) return null;
  try {
    return await recordOfLink(window.location.hash);
  } catch {
    return null;
  }
}
