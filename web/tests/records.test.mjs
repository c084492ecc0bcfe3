// Finished games in the page: a game played to its finale is in the hall of fame with its name,
// and its share link, opened in a fresh browser context, plays it back to the finale. The page's
// clock is the test's, so that the finale's scenes and the replay's pauses pass at once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { expectOutput, requireBrowser, sharedBrowser, typeLine } from './browser.mjs';

requireBrowser();

const shared = sharedBrowser();

// Seed 7: the cheat password, a Wookie and ten million found, then Baghdad's market on the
// first day, where the finale wins.
const WIN = ['Ann', 'grumbelo', '2', '1', '12', 'bosco', '1', '12', 'tovelk', '10000000', '-1',
  '1', '0', '2'];
const FINALE = 'Theres no turning back now...';

// Lets the page's timers run until the condition holds in the page.
async function runUntil(page, condition, arg) {
  for (let i = 0; i < 400; i += 1) {
    if (await page.evaluate(condition, arg)) return;
    await page.clock.runFor(2000);
  }
  throw new Error(`never came: ${condition}`);
}

async function open(context, url) {
  const page = await context.newPage({ viewport: { width: 1280, height: 800 } });
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.clock.install();
  await page.goto(url);
  return { page, problems };
}

test('a won game is in the hall of fame, and its link plays it back elsewhere', async () => {
  const context = await shared.browser.newContext();
  const { page, problems } = await open(context, `${shared.served.url}?seed=7`);
  await runUntil(page, () => document.body.dataset.state === 'line');
  assert.equal(await page.isVisible('#watch-controls'), false, 'Watch\'s buttons outside a replay');
  for (const answer of WIN) {
    await runUntil(page, () => document.body.dataset.state === 'line');
    await typeLine(page, answer);
  }
  await runUntil(page, () => document.body.dataset.state === 'key');
  await page.keyboard.press('k');
  try {
    await runUntil(page, () => document.querySelector('#hall-list li') !== null);
  } catch (error) {
    const keys = await page.evaluate(() => Object.keys(window.localStorage));
    throw new Error(`${error.message}; storage: ${keys}; problems: ${problems}`);
  }
  const row = await page.textContent('#hall-list li');
  assert.match(row, /Ann won: \$10,0\d\d,\d\d\d of \$2,250,000, day 1, cheats: grumbelo, tovelk, bosco, seed 7/);
  const link = await page.getAttribute('#hall-list a.share', 'href');
  assert.match(await page.textContent('#hall-list a.share'), /Ann/);
  assert.ok(link.includes('#watch='), link);
  console.log(`the share link of this game: ${link.length} characters`);
  assert.deepEqual(problems, []);
  await context.close();

  const elsewhere = await shared.browser.newContext();
  const watched = await open(elsewhere, link);
  await runUntil(watched.page, () => document.body.dataset.state !== 'loading');
  assert.equal(await watched.page.isVisible('#watch-controls'), true, 'Watch\'s buttons');
  await runUntil(watched.page, (text) => window.zantrovellTranscript().includes(text), FINALE);
  await expectOutput(watched.page, 'What is your name? Ann');
  assert.equal(await watched.page.evaluate(() => window.localStorage.getItem('zantrovell.journal')),
    null, 'watching keeps no game');
  assert.deepEqual(watched.problems, []);
  await elsewhere.close();
});
