// A game that survives a reload: the page keeps every answer in its storage (the journal) and
// comes back to the same screen at once, without the intro, at a prompt, a key wait or after a
// pause; the bytes it writes on resuming are the terminal program's for the same journal.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  expectOutput, expectScreen, native, openGame, requireBrowser, sharedBrowser, transcript,
  typeLine,
} from './browser.mjs';

requireBrowser();

const shared = sharedBrowser();

const CLEAR = '\x1b[H\x1b[2J';
const PASSWORD_PROMPT = 'PASSWORD to activate cheats:';
const CITY_MENU = 'Where would you like to go? ';
const BOOTH_MENU = '\t <6> Exit the game\n';
const HELP_END = 'Press any key to continues.....';
const MARKET_PROMPT = 'Do you wish to <1> buy or <2> sell fruit?';
const THANKS = '\t\t\t THANKS FOR PLAYING!!\n\n\n\n';

async function journalOf(page) {
  return page.evaluate(() => window.localStorage.getItem('zantrovell.journal'));
}

function lastCash(text) {
  const all = [...text.matchAll(/You have: \$(\d+)/g)];
  return all.length > 0 ? all[all.length - 1][1] : null;
}

// The terminal program resuming a journal on a pseudo-terminal that neither echoes nor turns
// line ends into CR LF, so that what it writes is the game's bytes alone, as the page's
// transcript is; the answers are typed there one line at a time.
function nativeResume(journal, answers) {
  const folder = mkdtempSync(join(tmpdir(), 'zantrovell-resume-'));
  try {
    const file = join(folder, 'given.journal');
    writeFileSync(file, Buffer.from(journal, 'latin1'));
    const driver = `
import os, pty, select, subprocess, sys, termios, time
master, slave = pty.openpty()
mode = termios.tcgetattr(slave)
mode[1] &= ~termios.OPOST
mode[3] &= ~termios.ECHO
termios.tcsetattr(slave, termios.TCSANOW, mode)
env = dict(os.environ, XDG_STATE_HOME=sys.argv[3])
game = subprocess.Popen([sys.argv[1], "--resume=" + sys.argv[2]], stdin=slave, stdout=slave,
                        stderr=subprocess.DEVNULL, env=env, start_new_session=True)
os.close(slave)
out = b""
answers = sys.stdin.buffer.read().split(b"\\n")[:-1]
while True:
    ready, _, _ = select.select([master], [], [], 0.3)
    if ready:
        try:
            data = os.read(master, 65536)
        except OSError:
            break
        if not data:
            break
        out += data
    elif answers:
        os.write(master, answers.pop(0) + b"\\n")
    elif game.poll() is not None:
        break
game.wait()
sys.stdout.buffer.write(out)
sys.exit(game.returncode)
`;
    const run = spawnSync('python3', ['-c', driver, native, file, join(folder, 'state')], {
      input: answers.map((answer) => answer + '\n').join(''),
      timeout: 60000,
    });
    return { status: run.status, output: run.stdout.toString('latin1') };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test('a reload at the market after a purchase brings back that market, and the game goes on', async () => {
  const { page, problems } = await openGame(shared.browser, shared.served.url, '?seed=5');
  let at = await expectOutput(page, 'What is your name? ', { state: 'line' });
  // Each answer at its prompt, as a player gives it: what is typed during the message pause
  // after the password is dropped.
  for (const [answer, prompt] of [['Ann', PASSWORD_PROMPT], ['grumbelo', CITY_MENU]]) {
    await typeLine(page, answer);
    at = await expectOutput(page, prompt, { from: at, state: 'line', timeout: 20000 });
  }
  await typeLine(page, '2');
  at = await expectOutput(page, MARKET_PROMPT, { from: at, state: 'line' });
  for (const [answer, prompt] of [['1', 'Which fruit? '], ['2', 'How many?'],
    ['5', 'Press <1> to confirm: '], ['1', MARKET_PROMPT]]) {
    await typeLine(page, answer);
    at = await expectOutput(page, prompt, { from: at, state: 'line' });
  }
  const before = await transcript(page);
  assert.match(before, /You just bought 5 Apples/);
  const cash = lastCash(before);
  const journal = await journalOf(page);
  assert.ok(journal.startsWith('zantrovell journal 1\nseed 5\nAnn\ngrumbelo\n2\n1\n2\n5\n1\n'),
    `the journal: ${JSON.stringify(journal)}`);

  // Reloaded, the address without its ?seed (which asks for a new game): the unfinished game
  // comes back.
  await page.evaluate(() => window.history.replaceState(null, '', window.location.pathname));
  const started = Date.now();
  await page.reload();
  at = await expectOutput(page, MARKET_PROMPT, { state: 'line' });
  const took = Date.now() - started;
  const resumed = await transcript(page);
  assert.ok(resumed.startsWith(CLEAR), 'the screen is cleared first');
  assert.equal(resumed.split(CLEAR).length, 2, 'one screen is drawn');
  assert.ok(!resumed.includes('What is your name?'), 'no name prompt');
  assert.equal(lastCash(resumed), cash, 'the same cash');
  assert.match(await expectScreen(page, /buy or <2> sell fruit\?$/m), /fruit market ---\*\*\*/);
  console.log(`the market came back ${took} ms after the reload`);

  await typeLine(page, '-1');
  at = await expectOutput(page, CITY_MENU, { from: at, state: 'line' });
  await typeLine(page, '3');
  at = await expectOutput(page, BOOTH_MENU, { from: at, state: 'line' });
  await typeLine(page, '6');
  await expectOutput(page, THANKS, { from: at, state: 'ended' });
  assert.equal(await journalOf(page), null, "the booth's exit removes the journal");
  const all = await transcript(page);
  assert.deepEqual(problems, []);

  if (native && existsSync(native)) {
    const there = nativeResume(journal, ['-1', '3', '6']);
    assert.equal(there.status, 0);
    assert.ok(there.output === all,
      `the terminal program resumed to other bytes:\n${JSON.stringify(there.output.slice(0, 400))}\n` +
      `${JSON.stringify(all.slice(0, 400))}`);
  } else {
    console.log('the native program is missing: its bytes are not compared');
  }
  await page.close();
});

test('a reload during a pause and at a key wait, and Back after leaving, come back at once', async () => {
  const { page, problems } = await openGame(shared.browser, shared.served.url);
  await expectOutput(page, 'What is your name? ', { state: 'line' });
  await typeLine(page, 'Bo');
  await expectOutput(page, PASSWORD_PROMPT, { state: 'line' });
  await typeLine(page, 'grumbelo');
  await expectOutput(page, 'CHEATS ACTIVATED\n', { state: 'pause' });

  // During the five-second message pause.
  const started = Date.now();
  await page.reload();
  let at = await expectOutput(page, CITY_MENU, { state: 'line' });
  const took = Date.now() - started;
  assert.ok(took < 3000, `the pause was sat through again: ${took} ms`);
  assert.ok(!(await transcript(page)).includes('What is your name?'), 'no name prompt');

  // At the help's key wait.
  await typeLine(page, '3');
  at = await expectOutput(page, BOOTH_MENU, { from: at, state: 'line' });
  await typeLine(page, '2');
  await expectOutput(page, HELP_END, { from: at, state: 'key' });
  await page.reload();
  at = await expectOutput(page, HELP_END, { state: 'key' });
  assert.match(await expectScreen(page, /Press any key to continues\.\.\.\.\.$/m), /How do I play|point of this game/);
  await page.keyboard.press('k');
  at = await expectOutput(page, BOOTH_MENU, { from: at, state: 'line' });

  // Away to another page and Back. A key press is not kept (any key does the same), so the
  // game comes back at the help's key wait, live again. The other page is a blank one: on a
  // file of the site such as page.css the browser asks for a favicon.ico the site has not.
  await page.goto('about:blank');
  await page.goBack();
  at = await expectOutput(page, HELP_END, { state: 'key' });
  await page.keyboard.press('k');
  at = await expectOutput(page, BOOTH_MENU, { from: at, state: 'line' });
  await typeLine(page, '6');
  await expectOutput(page, THANKS, { from: at, state: 'ended' });
  assert.equal(await journalOf(page), null);
  assert.deepEqual(problems, []);
  await page.close();
});
