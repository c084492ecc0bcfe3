// The page around the game, for every player: what a screen reader gets, the fit on every
// window, the endings and how to leave them, the clipboard, line editing as a terminal does it,
// and the controls of a kept game.
import { readFile } from 'node:fs/promises';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  expectOutput, expectScreen, openGame, paste, requireBrowser, screenRows,
  sharedBrowser, transcript, typeLine,
} from './browser.mjs';

requireBrowser();

const shared = sharedBrowser();

const NAME_PROMPT = 'What is your name? ';
const PASSWORD_PROMPT = 'PASSWORD to activate cheats:';
const CITY_PROMPT = 'Where would you like to go? ';

// The page's resuming needs the program's --resume, which its help names.
async function programHelp(page) {
  return page.evaluate(async () => {
    const { default: createZantrovell } = await import('./zantrovell.js');
    const written = [];
    await new Promise((resolve) => {
      createZantrovell({
        arguments: ['--help'],
        zantrovellWrite: (bytes) => written.push(...bytes),
        onExit: resolve,
      }).catch(resolve);
    });
    return new TextDecoder().decode(new Uint8Array(written));
  });
}

let canResume = null;
async function resumes() {
  if (canResume === null) {
    const { page } = await openGame(shared.browser, shared.served.url, '?seed=1');
    const help = await programHelp(page);
    assert.match(help, /--seed/);
    canResume = help.includes('--resume');
    await page.close();
  }
  return canResume;
}

// The lines of what the game wrote, as a screen reader is to get them.
function spokenLines(text) {
  return text.split('\n')
    .map((line) => line.replace(/\x1b\[[0-9;?]*[ -/]*[@-~]/g, '').replace(/[\t\r]/g, ' ').trim())
    .filter((line) => line !== '');
}

async function toCityMenu(page) {
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  await typeLine(page, 'Al');
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  await typeLine(page, 'grumbelo');
  return expectOutput(page, CITY_PROMPT, { state: 'line', timeout: 20000 });
}

test('a screen reader gets every line and prompt once, in order, each answer after its prompt, ' +
  'and the banner as its title; Tab separates answers', async () => {
  const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=1');
  const at = await toCityMenu(page);
  const tree = await page.locator('body').ariaSnapshot();
  assert.match(tree, /Where would you like to go\?/);
  const log = await page.getByRole('log', { name: "The game's text" });
  const spoken = await log.locator('p').allTextContents();
  // The banner's five lines of art are its title alone; each prompt is said when the game
  // waits there, and the answer given follows it.
  const written = await transcript(page);
  const afterPassword = written.slice(written.indexOf(PASSWORD_PROMPT) + PASSWORD_PROMPT.length);
  assert.deepEqual(spoken, ['ZANTROVELL', 'What is your name?', 'Al', PASSWORD_PROMPT, 'grumbelo',
    ...spokenLines(afterPassword)]);
  assert.ok(await page.isHidden('#game-text') || (await log.boundingBox()).width <= 1,
    'sighted players do not see it twice');

  // "1", Tab, "2" is two answers, as the terminal program reads them: the airport, then Paris.
  await page.keyboard.type('1\t2');
  await page.keyboard.press('Enter');
  await expectOutput(page, "You're currently in: Paris", { from: at, timeout: 20000 });
  const later = (await log.locator('p').allTextContents()).slice(spoken.length);
  assert.equal(later[0], '1\t2', 'the answer, as typed, after the city menu');
  assert.deepEqual(problems, []);
  await page.close();
});

test('Backspace takes back wide characters, tabs and combining marks; Ctrl+U and Ctrl+W erase ' +
  'as a terminal does, also a line longer than the screen', async () => {
    const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=1');
    await expectOutput(page, NAME_PROMPT, { state: 'line' });
    // [keys, the row after them]
    const table = [
      [['你好', 'Backspace', 'x'], 'What is your name? 你x'],
      [['a\tb', 'Backspace', 'Backspace', 'c'], 'What is your name? 你xac'],
      [['Control+U', 'Al Bo'], 'What is your name? Al Bo'],
      [['Control+W'], 'What is your name? Al'],
      // e and a combining acute accent share a cell: Backspace leaves the e, as the line does.
      [['e\u0301', 'Backspace'], 'What is your name? Al e'],
    ];
    for (const [keys, row] of table) {
      for (const key of keys) {
        if (/^(Backspace|Control\+.)$/.test(key)) await page.keyboard.press(key);
        else await page.keyboard.type(key);
      }
      const escaped = row.replace(/[?]/g, '\\?');
      await expectScreen(page, new RegExp(`^${escaped}$`, 'm'));
    }
    // A paste of 63 rows: the line's start has scrolled out of the screen.
    await paste(page, 'x'.repeat(5000));
    await expectScreen(page, /^x{80}$/m);
    await page.keyboard.press('Control+U');
    await expectScreen(page, { test: (text) => !text.includes('x') &&
      /^What is your name\?$/m.test(text), toString: () => 'the prompt, and no x' });
    await page.keyboard.type('Al');
    await expectScreen(page, /^What is your name\? Al$/m);
    await page.keyboard.press('Enter');
    await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
    assert.deepEqual(problems, []);
    await page.close();
  });

// A phone is emulated as a touch device, so that the page shows its phone details.
const phone = { isMobile: true, hasTouch: true };
const windowChanges = [
  { load: [1280, 800], then: [640, 700] },
  { load: [390, 844], then: [844, 390], device: phone },
  { load: [844, 390], device: phone },
];

for (const { load, then, device = {} } of windowChanges) {
  const name = then ? `${load.join('x')} then ${then.join('x')}` : `a fresh ${load.join('x')} load`;
  test(`the terminal fits and shows the cursor's row: ${name}`, async () => {
    const context = await shared.browser.newContext({
      viewport: { width: load[0], height: load[1] }, ...device });
    const page = await context.newPage();
    await page.goto(shared.served.url + '?seed=1');
    await expectOutput(page, NAME_PROMPT, { state: 'line' });
    await page.keyboard.type('Al');
    if (then) await page.setViewportSize({ width: then[0], height: then[1] });
    // The terminal redraws on the next frame: waits until the page is still.
    const fits = () => page.evaluate(() => {
      const inside = (a, b) => a.left >= b.left - 0.5 && a.right <= b.right + 0.5 &&
        a.top >= b.top - 0.5 && a.bottom <= b.bottom + 0.5;
      const view = { left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight };
      const box = document.getElementById('terminal').getBoundingClientRect();
      const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
      const rows = [...document.querySelectorAll('.xterm-rows > div')];
      const cursor = rows.find((row) => row.textContent.includes('What is your name? Al'));
      return {
        screen: inside(screen, box) && inside(screen, view),
        cursor: cursor !== undefined && inside(cursor.getBoundingClientRect(), view),
        noSideways: document.documentElement.scrollWidth <= window.innerWidth,
        rowHeight: screen.height / 24,
      };
    });
    // The font follows the height too: a phone on its side gets more than 7-pixel text. The
    // smaller font of before the change fits as well, so the wait is for this one too.
    const [width, height] = then ?? load;
    const shortSideways = height < width && height < 500;
    const tallEnough = (rowHeight) => !shortSideways || rowHeight * 24 >= 0.85 * height;
    let result;
    for (let tries = 0; tries < 50; ++tries) {
      result = await fits();
      const { screen, cursor, noSideways, rowHeight } = result;
      if (screen && cursor && noSideways && tallEnough(rowHeight)) break;
      await page.waitForTimeout(20);
    }
    assert.deepEqual({ ...result, rowHeight: undefined },
      { screen: true, cursor: true, noSideways: true, rowHeight: undefined }, JSON.stringify(result));
    assert.ok(tallEnough(result.rowHeight), `rows of ${result.rowHeight} px`);

    // Touch: targets of 44 pixels, help that says "Tap", and a hint to turn a phone held upright.
    const buttons = await page.locator('button:visible').all();
    for (const button of buttons) {
      const { height: tall } = await button.boundingBox();
      assert.ok(tall >= 44, `${await button.textContent()} is ${tall} px tall`);
    }
    const help = await page.textContent('.help');
    const touch = device.hasTouch === true;
    assert.equal(await page.isVisible('.help .touch'), touch, help);
    assert.equal(await page.isVisible('.help .mouse'), !touch, help);
    assert.equal(await page.isVisible('.turn-hint'), touch && width < height);
    await context.close();
  });
}

test('a prompt brings its row back into view when the page was scrolled away', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 844, height: 390 },
    ...phone });
  const page = await context.newPage();
  await page.goto(shared.served.url + '?seed=1');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  await expectScreen(page, /^What is your name\?/m);
  // Room below the page to scroll into, as a phone's keyboard makes.
  await page.evaluate(() => {
    document.body.style.paddingBottom = '2000px';
    window.scrollTo(0, 1000);
  });
  const rowTop = () => page.evaluate(() => [...document.querySelectorAll('.xterm-rows > div')]
    .find((row) => row.textContent.startsWith('What is your name?')).getBoundingClientRect().top);
  assert.ok(await rowTop() < 0, 'the test scrolled the prompt out of view');
  // Pasted, so that the browser does not scroll to a caret of its own.
  await paste(page, 'Al\n');
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  // xterm.js draws nothing while the terminal is out of view: the row shows once it is back.
  await expectScreen(page, /^PASSWORD to activate cheats:$/m);
  const where = await page.evaluate(() => {
    const row = [...document.querySelectorAll('.xterm-rows > div')]
      .find((candidate) => candidate.textContent.includes('PASSWORD'));
    const rect = row.getBoundingClientRect();
    return { top: rect.top, bottom: rect.bottom, height: window.innerHeight };
  });
  assert.ok(where.top >= 0 && where.bottom <= where.height, JSON.stringify(where));
  await context.close();
});

for (const seed of ['-1', 'abc', '', '4294967296']) {
  test(`the refused seed "${seed}" explains itself, and "New game" starts a game without it`,
    async () => {
      const { page, problems } = await openGame(shared.browser, shared.served.url,
        `?seed=${encodeURIComponent(seed)}`);
      await expectOutput(page, `invalid seed '${seed}'`, { state: 'ended' });
      assert.match(await page.textContent('#status'),
        /the seed .* but a seed is a whole number from 0 to 4294967295/);
      await page.click('#new-game');
      await expectOutput(page, NAME_PROMPT, { state: 'line' });
      assert.equal(new URL(page.url()).search, '');
      assert.match(await page.textContent('#status'), /Playing/);
      assert.deepEqual(problems, []);
      await page.close();
    });
}

test('Ctrl+V pastes, each line an answer; Ctrl+C copies the selection', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await context.newPage();
  await page.goto(shared.served.url + '?seed=1');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  await page.evaluate(() => navigator.clipboard.writeText('Bob'));
  await page.keyboard.press('Control+V');
  await expectScreen(page, /^What is your name\? Bob$/m);
  await page.keyboard.press('Enter');
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });

  // A selection over the whole screen, with the mouse, then Ctrl+C.
  const screen = await page.locator('.xterm-screen').boundingBox();
  await page.mouse.move(screen.x + 2, screen.y + 2);
  await page.mouse.down();
  await page.mouse.move(screen.x + screen.width - 2, screen.y + screen.height - 2, { steps: 5 });
  await page.mouse.up();
  await page.keyboard.press('Control+C');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  const rows = await screenRows(page);
  assert.deepEqual(copied.split('\n').map((row) => row.replace(/\s+$/, '')).filter(Boolean),
    rows.filter(Boolean));
  assert.match(copied, /What is your name\? Bob/);

  // Without a selection Ctrl+C is not a key of the game; two lines pasted are two answers.
  await page.click('#terminal');
  await page.keyboard.press('Control+C');
  await page.evaluate(() => navigator.clipboard.writeText('grumbelo\n2\n'));
  await page.keyboard.press('Control+V');
  await expectOutput(page, 'CHEATS ACTIVATED');
  await page.waitForFunction(() => document.body.dataset.state === 'pause');
  await context.close();
});

test('lines typed ahead of a prompt with no pause before it are answers', async () => {
  const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=1');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  await paste(page, 'Al\ngrumbelo\n');
  await expectOutput(page, 'CHEATS ACTIVATED');
  assert.deepEqual(problems, []);
  await page.close();
});

// [answers before Ctrl+D, the prompt it is pressed at]: before the first answer nothing is
// kept, so there is nothing to continue; after one, "Continue" goes on from that prompt.
for (const [answers, prompt] of [[[], NAME_PROMPT], [['Al'], PASSWORD_PROMPT]]) {
  test(`Ctrl+D on an empty line ends the input, and the page says so: ${answers.length} answers`,
    async () => {
      const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=1');
      await expectOutput(page, NAME_PROMPT, { state: 'line' });
      for (const answer of answers) {
        await typeLine(page, answer);
      }
      await expectOutput(page, prompt, { state: 'line' });
      await page.keyboard.press('Control+D');
      await page.waitForFunction(() => document.body.dataset.state === 'ended');
      const said = await page.textContent('#status');
      assert.match(said, /You pressed Ctrl\+D on an empty line, which ends the input/);
      const kept = answers.length > 0 && await resumes();
      assert.equal(await page.evaluate(() => localStorage.getItem('zantrovell.journal')),
        kept ? `zantrovell journal 1\nseed 1\n${answers.map((answer) => `${answer}\n`).join('')}`
          : null);
      assert.equal(/Your game is kept/.test(said), kept, said);
      assert.equal(await page.isVisible('#status button:text("Continue")'), kept);
      if (kept) {
        await page.click('#status button:text("Continue")');
        await expectOutput(page, prompt, { state: 'line' });
        assert.match(await page.textContent('#status'), /Resumed your unfinished game \(seed 1\)/);
        // The screen the player left, answers and all.
        await expectScreen(page, /^What is your name\? Al\nPASSWORD to activate cheats:$/m);
      }
      assert.deepEqual(problems, []);
      await page.close();
    });
}

test('"New game" asks first when a game is unfinished', async () => {
  const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=1');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  await typeLine(page, 'Al');
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  await page.click('#new-game');
  assert.match(await page.textContent('#status'), /Start a new game\? Your unfinished game/);
  await page.click('#status button:text("No, go back")');
  assert.match(await page.textContent('#status'), /Playing/);
  await page.click('#new-game');
  await page.click('#status button:text("Yes, a new game")');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  assert.ok(!(await transcript(page)).includes(PASSWORD_PROMPT), 'the new game has begun');
  assert.deepEqual(problems, []);
  await page.close();
});

test('an address with a seed asks before it puts a kept game aside', async () => {
  const kept = 'zantrovell journal 1\nseed 5\nAl\n';
  const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=1');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  await page.evaluate((journal) => localStorage.setItem('zantrovell.journal', journal), kept);
  await page.goto(shared.served.url + '?seed=3');
  assert.match(await page.textContent('#status'), /asks for a new game with the seed .3.*kept/);
  await page.click('#status button:text("Start the new game")');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  assert.equal(await page.evaluate(() => localStorage.getItem('zantrovell.journal.previous')), kept);
  assert.equal(new URL(page.url()).search, '', 'a reload goes on with this game');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a kept game resumes on a reload, downloads and opens', async (t) => {
  if (!(await resumes())) {
    t.skip('the program has no --resume yet');
    return;
  }
  const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=1');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  await typeLine(page, 'Al');
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  await page.reload();
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  assert.match(await page.textContent('#status'), /Resumed/);
  await expectScreen(page, /PASSWORD to activate cheats:$/m);

  const [download] = await Promise.all([page.waitForEvent('download'),
    page.click('#download-game')]);
  const saved = await readFile(await download.path());
  assert.equal(saved.toString('latin1'), await page.evaluate(() =>
    localStorage.getItem('zantrovell.journal')));
  assert.match(saved.toString('latin1'), /^zantrovell journal 1\nseed 1\nAl\n/);

  await page.click('#new-game');
  await page.click('#status button:text("Yes, a new game")');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  assert.equal(await page.evaluate(() => localStorage.getItem('zantrovell.journal.previous')),
    saved.toString('latin1'));
  // A game with no answer yet is no loss: opening a file asks nothing.
  await page.setInputFiles('#open-file', { name: 'mine.journal', mimeType: 'application/octet-stream',
    buffer: saved });
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  assert.match(await page.textContent('#status'), /Opened mine.journal/);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a file that is no game explains itself', async () => {
  const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=1');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  await page.setInputFiles('#open-file', { name: 'notes.txt', mimeType: 'text/plain',
    buffer: Buffer.from('shopping list\n') });
  await page.waitForFunction(() => document.body.dataset.state === 'ended');
  assert.match(await page.textContent('#status'), (await resumes())
    ? /The game stopped on an error \(status 1\); the terminal shows its message/
    : /This build of the game cannot continue a saved game/);
  await page.click('#new-game');
  await page.click('#status button:text("Yes, a new game")');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  assert.deepEqual(problems, []);
  await page.close();
});

test('"Download game" and "Open game" keep every byte of a journal', async () => {
  const bytes = (first) => Buffer.from([...Buffer.from(`zantrovell journal 1\nseed ${first}\n`),
    ...Array.from({ length: 256 }, (_, at) => (at + first) % 256)]);
  const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=1');
  await expectOutput(page, NAME_PROMPT, { state: 'line' });
  await page.evaluate((text) => localStorage.setItem('zantrovell.journal', text),
    bytes(7).toString('latin1'));
  // Any bytes after the header are answers: the game goes on with them and waits for the next
  // one, and nothing is added to the journal before it.
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'line');
  assert.match(await page.textContent('#status'), /Resumed your unfinished game \(seed 7\)/);
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.click('#download-game')]);
  assert.equal(download.suggestedFilename(), 'zantrovell.journal');
  assert.deepEqual(await readFile(await download.path()), bytes(7));

  await page.setInputFiles('#open-file', { name: 'other.journal',
    mimeType: 'application/octet-stream', buffer: bytes(9) });
  await page.click('#status button:text("Yes, a new game")');
  await page.waitForFunction(() => document.body.dataset.state === 'line' &&
    document.getElementById('status').textContent.startsWith('Opened other.journal'));
  const kept = await page.evaluate(() => [localStorage.getItem('zantrovell.journal'),
    localStorage.getItem('zantrovell.journal.previous')]);
  assert.deepEqual(kept.map((text) => Buffer.from(text, 'latin1')), [bytes(9), bytes(7)]);
  // This game's screen shows its answers, every byte value among them, as the terminal program
  // writes them; xterm.js reports the escape sequences that make no sense, and only those are
  // let pass.
  assert.deepEqual(problems.filter((problem) => !/^console error: xterm\.js: Parsing error/
    .test(problem)), []);
  await page.close();
});
