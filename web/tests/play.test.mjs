// One seeded game in headless Chromium, played as a player would: the first screen, line
// editing, the real pause, a market, the help's key wait, the booth's exit and a new game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  expectOutput, expectScreen, openGame, paste, requireBrowser, screenText, sharedBrowser, transcript,
  typeLine,
} from './browser.mjs';

requireBrowser();

const shared = sharedBrowser();

const CLEAR = '\x1b[H\x1b[2J';
const BOOTH_MENU = '\t <6> Exit the game\n';
const HELP_END = 'Press any key to continues.....';
const THANKS = 'THANKS FOR PLAYING!!';

test('a whole visit: name, pause, market, key wait, exit and a new game', async () => {
  const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=1');

  await expectOutput(page, 'What is your name? ', { state: 'line' });
  assert.match(await expectScreen(page, /What is your name\?$/m), /ZANTROVELL/);
  const shifts = await page.evaluate(() => new Promise((resolve) => {
    new PerformanceObserver((list) => resolve(list.getEntries().map((entry) => entry.value)))
      .observe({ type: 'layout-shift', buffered: true });
    setTimeout(() => resolve([]), 300);
  }));
  assert.deepEqual(shifts, [], 'nothing on the page moved while the game loaded');

  // Typed characters echo; Backspace takes back the last one before Enter hands the line over.
  await page.keyboard.type('Alx');
  await expectScreen(page, /What is your name\? Alx$/m);
  await page.keyboard.press('Backspace');
  await expectScreen(page, /What is your name\? Al$/m);
  await page.keyboard.press('Enter');
  let at = await expectOutput(page, 'PASSWORD to activate cheats:', { state: 'line' });

  // The message pause is a real five seconds, and the page answers while it lasts.
  await typeLine(page, 'grumbelo');
  at = await expectOutput(page, 'CHEATS ACTIVATED\n', { from: at });
  const pauseStarted = Date.now();
  const answered = await page.evaluate(() => document.body.dataset.state);
  assert.equal(answered, 'pause', 'the page answers during the pause');
  assert.ok(Date.now() - pauseStarted < 1000, 'the page answered at once during the pause');
  // Typed during the pause, an answer is dropped without an echo, as the terminal program
  // drops it: the city menu waits for its own answer.
  await typeLine(page, '9');
  // The keys have been handled once typeLine returns; an echo would be drawn by the next frame
  // but one, however long that takes.
  await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
  const during = await screenText(page);
  assert.match(during, /^CHEATS ACTIVATED$/m);
  assert.doesNotMatch(during, /^9$/m, 'no echo during the pause');
  at = await expectOutput(page, 'Where would you like to go? ', { from: at, state: 'line' });
  const paused = Date.now() - pauseStarted;
  // Never early; the upper bound only tells one pause from two, so that it holds on a machine
  // whose every core is busy.
  assert.ok(paused >= 4900 && paused < 9500, `the pause lasted ${paused} ms`);
  await typeLine(page, '2');
  at = await expectOutput(page, 'Do you wish to <1> buy or <2> sell fruit?', { from: at, state: 'line' });
  const market = await expectScreen(page, /buy or <2> sell fruit\?$/m);
  assert.match(market, /\*\*\*--- Chiquita HQ fruit market ---\*\*\*/);
  assert.match(market, /^Fruit +Value +Amount$/m);
  await typeLine(page, '-1');

  // The help's key wait: a line pasted ahead is dropped, one whole key (an arrow's three
  // bytes) ends the wait, and the booth's next answer is the one typed after it.
  at = await expectOutput(page, 'Where would you like to go? ', { from: at, state: 'line' });
  await typeLine(page, '3');
  at = await expectOutput(page, BOOTH_MENU, { from: at, state: 'line' });
  await paste(page, '2\nhello\n');
  at = await expectOutput(page, HELP_END, { from: at, state: 'key' });
  await page.keyboard.press('ArrowUp');
  at = await expectOutput(page, BOOTH_MENU, { from: at, state: 'line' });
  await typeLine(page, '6');
  await expectOutput(page, THANKS, { from: at, state: 'ended' });
  const all = await transcript(page);
  assert.ok(!all.includes('You really need help'), 'the key or the typed-ahead line was taken');
  assert.ok(all.endsWith(CLEAR + '\t\t\t ' + THANKS + '\n\n\n\n'), 'the thanks text ends the game');

  // The thanks text stays; the page says the game is over and offers a new one.
  await expectScreen(page, /THANKS FOR PLAYING!!/);
  assert.match(await page.textContent('#status'), /You left from the information booth/);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'new-game');
  await page.click('#terminal');
  await page.keyboard.type('5');
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'ended');
  await page.click('#new-game');
  await expectOutput(page, 'What is your name? ', { state: 'line' });
  assert.equal(new URL(page.url()).search, '', 'the new game has no seed');
  const fresh = await expectScreen(page, /What is your name\?$/m);
  assert.ok(!fresh.includes('THANKS'), 'the new game starts on a clean terminal');
  await typeLine(page, 'Bo');
  await expectOutput(page, 'PASSWORD to activate cheats:', { state: 'line' });

  assert.deepEqual(problems, []);
  await page.close();
});
