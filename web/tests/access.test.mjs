// The page for players who zoom, enlarge the text or use the keyboard alone: browser zoom makes
// the game's text larger and cuts nothing off, "Larger text" scrolls sideways after the cursor,
// Escape leads out of the terminal to the buttons and back, and every button gives the keys
// back to the game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  expectOutput, expectScreen, openGame, requireBrowser, sharedBrowser, typeLine,
} from './browser.mjs';

requireBrowser();

const shared = sharedBrowser();

const NAME_PROMPT = 'What is your name? ';
const PASSWORD_PROMPT = 'PASSWORD to activate cheats:';

// The terminal as laid out: its text size in device pixels, and whether any of it is cut off.
async function layout(page) {
  return page.evaluate(() => {
    const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
    const box = document.getElementById('terminal').getBoundingClientRect();
    const view = document.getElementById('terminal-view');
    const inside = (a, b) => a.left >= b.left - 0.5 && a.right <= b.right + 0.5 &&
      a.top >= b.top - 0.5 && a.bottom <= b.bottom + 0.5;
    return {
      deviceRow: (screen.height / 24) * window.devicePixelRatio,
      fillsWidth: box.width >= 0.9 * document.body.clientWidth,
      inBox: inside(screen, box),
      noSideways: document.documentElement.scrollWidth <= window.innerWidth,
      viewScrolls: view.scrollWidth > view.clientWidth + 1,
      fitsHeight: screen.height <= window.innerHeight,
      fontSize: parseFloat(getComputedStyle(document.getElementById('terminal')).fontSize),
    };
  });
}

// Waits until the terminal is drawn at the size the page settles on.
async function settled(page, accept) {
  let result;
  for (let tries = 0; tries < 100; ++tries) {
    result = await layout(page);
    if (accept(result)) return result;
    await page.waitForFunction(() => new Promise((resolve) => requestAnimationFrame(() =>
      requestAnimationFrame(() => resolve(true)))));
  }
  return result;
}

async function zoomed(zoom) {
  // Browser zoom on a 1280x800 window: fewer CSS pixels, each of more device pixels.
  const context = await shared.browser.newContext({
    viewport: { width: Math.floor(1280 / zoom), height: Math.floor(800 / zoom) },
    deviceScaleFactor: zoom,
  });
  const page = await context.newPage();
  await page.goto(shared.served.url + '?seed=1');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  return { context, page };
}

test('zoom makes the text larger, or fills the width, and cuts nothing off', async () => {
  let atHundred = null;
  for (const zoom of [1, 2, 3, 4]) {
    const { context, page } = await zoomed(zoom);
    const grown = (result) => atHundred === null || result.deviceRow >= atHundred - 0.5 ||
      result.fillsWidth;
    const result = await settled(page, (candidate) => candidate.inBox && grown(candidate));
    const name = `${zoom * 100} %: ${JSON.stringify(result)}`;
    atHundred ??= result.deviceRow;
    assert.ok(grown(result), name);
    assert.ok(result.inBox && result.noSideways && !result.viewScrolls, name);
    // At 320 CSS pixels, all 24 rows and 80 columns at once.
    if (zoom === 4) assert.ok(result.fitsHeight, name);
    await context.close();
  }
});

test('"Larger text" on a phone held upright scrolls sideways after the cursor, and is kept',
  async () => {
    const context = await shared.browser.newContext({ viewport: { width: 390, height: 844 },
      isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await page.goto(shared.served.url + '?seed=1');
    await expectOutput(page, NAME_PROMPT, { state: 'line' });
    const fitted = await settled(page, (result) => result.inBox);
    await page.tap('#larger-text');
    assert.equal(await page.getAttribute('#larger-text', 'aria-pressed'), 'true');
    const larger = await settled(page, (result) => result.inBox && result.viewScrolls);
    assert.ok(larger.fontSize >= 2 * fitted.fontSize && larger.viewScrolls && larger.noSideways,
      JSON.stringify({ fitted, larger }));
    assert.ok(await page.evaluate(() => document.activeElement.closest('#terminal') !== null),
      'the keys go back to the game');

    // A long answer takes the cursor past the view's right edge: the view follows it.
    const scrolled = () => page.evaluate(() => document.getElementById('terminal-view').scrollLeft);
    assert.equal(await scrolled(), 0);
    await page.keyboard.type('Al'.repeat(28));
    await page.waitForFunction(() => document.getElementById('terminal-view').scrollLeft > 0);
    await page.keyboard.press('Control+U');
    await page.waitForFunction(() => document.getElementById('terminal-view').scrollLeft === 0);

    await page.reload();
    await expectOutput(page, NAME_PROMPT, { state: 'line' });
    assert.equal(await page.getAttribute('#larger-text', 'aria-pressed'), 'true');
    assert.ok((await settled(page, (result) => result.viewScrolls)).viewScrolls);
    await context.close();
  });

const focused = (page) => page.evaluate(() => {
  const element = document.activeElement;
  if (element.closest('#terminal')) return 'terminal';
  return element.id || element.textContent || element.tagName;
});

test('Escape leads from the terminal to the buttons, Tab moves there, Escape goes back',
  async () => {
    const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=1');
    await expectOutput(page, NAME_PROMPT, { state: 'line' });
    assert.equal(await focused(page), 'terminal');
    assert.match(await page.textContent('.help'), /Escape leaves the terminal/);
    await page.keyboard.type('A');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'new-game');
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'open-game', 'Download game is off before an answer');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(page), 'terminal', 'Shift+Tab goes back too');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    assert.equal(await focused(page), 'terminal');
    // Escape was never a key of the game: the line holds what was typed.
    await typeLine(page, 'l');
    await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
    await expectScreen(page, /^What is your name\? Al$/m);
    assert.deepEqual(problems, []);
    await page.close();
  });

test('after Download game the next answer reaches the game; New game asks with the safe ' +
  'choice focused, and Escape cancels', async () => {
  const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=1');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  await typeLine(page, 'Al');
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });

  // From the keyboard alone: Escape, Tab to Download game, Enter.
  const downloads = [];
  page.on('download', (download) => downloads.push(download));
  await page.keyboard.press('Escape');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'download-game');
  await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  assert.equal(await focused(page), 'terminal');
  await typeLine(page, 'grumbelo');
  await expectOutput(page, 'CHEATS ACTIVATED', { state: 'pause' });
  assert.equal(downloads.length, 1);
  await expectOutput(page, 'Where would you like to go? ', { state: 'line', timeout: 20000 });

  const status = await page.textContent('#status');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  assert.match(await page.textContent('#status'), /Start a new game\?/);
  assert.equal(await focused(page), 'No, go back');
  await page.keyboard.press('Escape');
  assert.equal(await page.textContent('#status'), status);
  assert.equal(await focused(page), 'terminal');
  assert.deepEqual(problems, []);
  await page.close();
});
