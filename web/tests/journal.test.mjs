// The page's journal, trusted: one tab writes a game at a time, and a takeover stops the other;
// what the program refuses changes nothing; a seed in the address survives a reload before the
// first answer; a game set aside can be continued from the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  expectOutput, expectScreen, requireBrowser, sharedBrowser, transcript, typeLine,
} from './browser.mjs';

requireBrowser();

const shared = sharedBrowser();

const NAME_PROMPT = 'What is your name? ';
const PASSWORD_PROMPT = 'PASSWORD to activate cheats:';
const CITY_PROMPT = 'Where would you like to go? ';
const CURRENT = 'zantrovell.journal';

// A tab of its own browser profile (storage and locks), or of the context given.
async function openTab(context, query = '') {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  await page.goto(shared.served.url + query);
  return { page, problems };
}

async function stored(page, key = CURRENT) {
  return page.evaluate((name) => localStorage.getItem(name), key);
}

// Every key of the journal's folder but the page's settings, with its value.
async function journals(page) {
  return page.evaluate(() => Object.fromEntries(Object.keys(localStorage)
    .filter((key) => key.startsWith('zantrovell.') && key !== 'zantrovell.text-size')
    .sort().map((key) => [key, localStorage.getItem(key)])));
}

async function status(page) {
  return page.textContent('#status');
}

async function focused(page) {
  return page.evaluate(() => document.activeElement.textContent);
}

// A game of the seed, kept after the name Al: the page waits at the password.
async function keptGame(page, seed) {
  await page.goto(`${shared.served.url}?seed=${seed}`);
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  await typeLine(page, 'Al');
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  return stored(page);
}

test('two tabs: the second offers to play here, and a takeover stops the first', async () => {
  const context = await shared.browser.newContext();
  const first = await openTab(context);
  const journal = await keptGame(first.page, 8);
  assert.equal(journal, 'zantrovell journal 1\nseed 8\nAl\n');

  const second = await openTab(context);
  await second.page.waitForFunction(() =>
    document.getElementById('status').textContent.includes('open in another tab'));
  assert.equal(await focused(second.page), 'Play here');
  assert.equal(await transcript(second.page), '', 'the second tab runs nothing');
  await second.page.click('#status button:text("Play here")');
  await expectOutput(second.page, PASSWORD_PROMPT, { state: 'line' });
  assert.match(await status(second.page), /Resumed your unfinished game \(seed 8\)/);

  // The first tab hears of it, and takes no more answers.
  await first.page.waitForFunction(() => document.body.dataset.state === 'ended' &&
    document.getElementById('status').textContent.includes('moved to another tab'));
  const before = await transcript(first.page);
  await first.page.click('#terminal');
  await typeLine(first.page, 'grumbelo');
  assert.equal(await stored(first.page), journal);
  assert.equal(await transcript(first.page), before);

  await typeLine(second.page, 'grumbelo');
  await expectOutput(second.page, CITY_PROMPT, { state: 'line', timeout: 20000 });
  const played = await stored(second.page);
  assert.equal(played, 'zantrovell journal 1\nseed 8\nAl\ngrumbelo\n');

  // And back: the first tab takes it over again, at the second tab's last answer.
  await first.page.click('#status button:text("Play here")');
  await expectOutput(first.page, CITY_PROMPT, { state: 'line' });
  await second.page.waitForFunction(() => document.body.dataset.state === 'ended' &&
    document.getElementById('status').textContent.includes('moved to another tab'));
  await second.page.click('#terminal');
  await typeLine(second.page, '3');
  await typeLine(first.page, '3');
  await expectOutput(first.page, '\t <6> Exit the game\n', { state: 'line' });
  assert.equal(await stored(first.page), `${played}3\n`);
  assert.deepEqual([...first.problems, ...second.problems], []);
  await context.close();
});

test('a refused seed and a file that is no game, each tried twice, change nothing', async () => {
  const context = await shared.browser.newContext();
  const { page, problems } = await openTab(context, '?seed=1');
  const journal = await keptGame(page, 4);
  const before = await journals(page);
  assert.deepEqual(before, { [CURRENT]: journal });

  for (const attempt of [1, 2]) {
    await page.goto(`${shared.served.url}?seed=abc`);
    await page.click('#status button:text("Start the new game")');
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    const said = await status(page);
    assert.match(said, /seed \u201cabc\u201d, but a seed is a whole number.*nothing changed/);
    assert.match(said, /Your game is kept: \u201cContinue\u201d/, `attempt ${attempt}`);
    assert.doesNotMatch(said, /zantrovell\.|--help/);
    assert.deepEqual(await journals(page), before);
  }

  await page.goto(shared.served.url);
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  // [file name, bytes]: a note, and a journal past the size the program reads.
  const files = [['notes.txt', Buffer.from('shopping list\n')],
    ['big.journal', Buffer.concat([Buffer.from('zantrovell journal 1\nseed 4\n'),
      Buffer.alloc(17 << 20, 'a')])]];
  for (const [name, buffer] of [files[0], files[0], files[1]]) {
    await page.setInputFiles('#open-file', { name, mimeType: 'text/plain', buffer });
    await page.click('#status button:text("Yes, a new game")');
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    const said = await status(page);
    assert.match(said, new RegExp(`^\u201c${name}\u201d is no game this page can continue`));
    assert.match(said, /nothing changed\. Your game is kept/);
    assert.deepEqual(await journals(page), before);
  }

  await page.goto(shared.served.url);
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  assert.match(await status(page), /Resumed your unfinished game \(seed 4\)/);
  await expectScreen(page, /^What is your name\? Al\nPASSWORD to activate cheats:$/m);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a reload at the name prompt of ?seed=42 keeps seed 42, until the first answer', async () => {
  const context = await shared.browser.newContext();
  const { page, problems } = await openTab(context, '?seed=42');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  const first = await transcript(page);
  await page.reload();
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  assert.equal(new URL(page.url()).search, '?seed=42');
  assert.match(await status(page), /^Playing \(seed 42\)/);
  assert.equal(await transcript(page), first);
  assert.equal(await stored(page), null);

  await typeLine(page, 'Al');
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  assert.equal(new URL(page.url()).search, '');
  assert.equal(await stored(page), 'zantrovell journal 1\nseed 42\nAl\n');
  await page.reload();
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  assert.match(await status(page), /Resumed your unfinished game \(seed 42\)/);
  assert.deepEqual(problems, []);
  await context.close();
});

test('"Earlier games" continues a game set aside, and an older page\'s too', async () => {
  const context = await shared.browser.newContext();
  const { page, problems } = await openTab(context);
  const aside = await keptGame(page, 5);
  await page.click('#new-game');
  await page.click('#status button:text("Yes, a new game")');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  await typeLine(page, 'Bo');
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  const replaced = await stored(page);
  // An older page set games aside under this key; the larger-text setting is no game.
  await page.evaluate(() => {
    localStorage.setItem('zantrovell.journal.previous', 'zantrovell journal 1\nseed 6\nCy\n');
    localStorage.setItem('zantrovell.text-size', 'larger');
  });

  await page.click('#earlier-games');
  const buttons = await page.locator('#status button').allTextContents();
  assert.equal(buttons.length, 3, buttons.join(', '));
  assert.match(buttons[0], /^previous-\d{8}-\d{6}-01\.journal \(seed 5\)$/);
  assert.deepEqual(buttons.slice(1), ['journal.previous (seed 6)', 'None, go back']);
  assert.equal(await focused(page), 'None, go back');
  await page.keyboard.press('Escape');
  assert.match(await status(page), /^Playing/);

  await page.click('#earlier-games');
  await page.click(`#status button:text("${buttons[0]}")`);
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  assert.match(await status(page), /Continued the earlier game previous-/);
  await expectScreen(page, /^What is your name\? Al\nPASSWORD to activate cheats:$/m);
  assert.equal(await stored(page), replaced, 'nothing moves before an answer');
  await typeLine(page, 'grumbelo');
  await expectOutput(page, CITY_PROMPT, { state: 'line', timeout: 20000 });
  assert.equal(await stored(page), `${aside}grumbelo\n`);
  const kept = Object.values(await journals(page));
  assert.ok(kept.includes(replaced), 'the game it replaced is set aside in turn');
  assert.deepEqual(problems, []);
  await context.close();
});
