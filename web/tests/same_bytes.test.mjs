// The same game in the page and in the terminal program: for the same seed and the same
// answers, the page's game writes the same bytes (the terminal program leaves out the screen
// clear when its output is not a terminal), and the page's terminal shows them as a terminal
// would.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  expectScreen, native, openGame, requireBrowser, sharedBrowser, screenRows, transcript,
  typeLine,
} from './browser.mjs';

requireBrowser();
if (!native || !existsSync(native)) {
  console.log(`skipped: the native zantrovell is missing (ZANTROVELL_NATIVE=${native}); ` +
    'build the default preset first');
  process.exit(77);
}

const CLEAR = '\x1b[H\x1b[2J';
const MARKET_PROMPT = 'Do you wish to <1> buy or <2> sell fruit?';

// Name, the cheat password (no intro) and message pauses of 0 seconds from the options; each
// script ends at the booth's exit.
const START = ['Al', 'grumbelo', '3', '5', '1', '0', '0', '0'];
const THANKS = '\t\t\t THANKS FOR PLAYING!!\n\n\n\n';
const scripts = [
  // A purchase at the first market, then the help's key wait.
  { seed: 1, answers: [...START, '2', '1', '3', '5', '1', '-1', '3', '2', '6'] },
  // A flight, the loan shark, a lost day, a market elsewhere.
  { seed: 7, answers: [...START, '1', '2', '5', '4', '2', '-1', '3', '6'] },
  // Answers that are not numbers, a flight to Baghdad's guards, the cheat help.
  { seed: 20261212, answers: [...START, '9', 'x', '1', 'abc', '1', '7', '2', '1', '0', '-1',
    '3', '3', '3', '6'] },
];

// The terminal program with the answers piped in, in a session of its own: without a
// controlling terminal its key waits return at once, as the page's driver presses a key.
function runNative(seed, answers) {
  return new Promise((resolve, reject) => {
    const child = spawn(native, ['--seed', String(seed)], { detached: true });
    const out = [];
    child.stdout.on('data', (chunk) => out.push(chunk));
    child.on('error', reject);
    child.on('close', (status) => resolve({ status, output: Buffer.concat(out).toString('utf8') }));
    child.stdin.end(answers.join('\n') + '\n');
  });
}

// Answers each line read with the next answer and each key wait with a key, until the end.
async function playInPage(page, answers, onLine) {
  const left = [...answers];
  let waits = 0;
  for (;;) {
    await page.waitForFunction((seen) => document.body.dataset.state === 'ended' ||
      Number(document.body.dataset.waits ?? 0) > seen, waits, { timeout: 15000, polling: 10 });
    const { state, count } = await page.evaluate(() =>
      ({ state: document.body.dataset.state, count: Number(document.body.dataset.waits) }));
    if (state === 'ended') return;
    waits = count;
    if (state === 'key') {
      await page.keyboard.press('k');
    } else {
      assert.ok(left.length > 0, 'the page asks for more answers than the script has');
      await onLine();
      await typeLine(page, left.shift());
    }
  }
}

// A terminal's view of some text: tab stops every eight columns, one string per row.
function renderRows(text) {
  return text.split('\n').map((line) => {
    let row = '';
    for (const ch of line) {
      row += ch === '\t' ? ' '.repeat(8 - (row.length % 8)) : ch;
    }
    return row.replace(/\s+$/, '');
  });
}

const shared = sharedBrowser();

for (const { seed, answers } of scripts) {
  test(`seed ${seed}: ${answers.length} answers give the terminal program's bytes`, async () => {
    const expected = await runNative(seed, answers);
    assert.equal(expected.status, 0);
    assert.ok(expected.output.endsWith(THANKS), 'the script ends at the booth\'s exit');

    const { page, problems } = await openGame(shared.browser, shared.served.url, `?seed=${seed}`);
    let firstMarket = null;
    await playInPage(page, answers, async () => {
      if (firstMarket === null && (await transcript(page)).endsWith(MARKET_PROMPT + '\n')) {
        firstMarket = await expectScreen(page, /buy or <2> sell fruit\?$/m) && await screenRows(page);
      }
    });
    const written = await transcript(page);
    assert.ok(written.includes(CLEAR), 'the page clears its screen');
    assert.equal(written.replaceAll(CLEAR, ''), expected.output);
    assert.deepEqual(problems, []);

    // The first market screen as the page showed it: the terminal program's market text.
    assert.notEqual(firstMarket, null, 'the script visits a market');
    const end = expected.output.indexOf(MARKET_PROMPT) + MARKET_PROMPT.length;
    const start = expected.output.lastIndexOf('\t\t***--- ', end);
    const rows = renderRows(expected.output.slice(start, end));
    assert.deepEqual(firstMarket.slice(0, rows.length), rows);
    await page.close();
  });
}
