// The site as a static host serves it: every request answered, no file named that is not there,
// and, after one visit, the game with no network, from a cache that a new build replaces.
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  expectOutput, expectScreen, launch, requireBrowser, serveSite, site, typeLine,
} from './browser.mjs';

requireBrowser();

const NAME_PROMPT = 'What is your name? ';

// Waits until the service worker of this build controls the page and holds its files.
async function cached(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let tries = 0; tries < 200 && !navigator.serviceWorker.controller; ++tries) {
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
    return caches.keys();
  });
}

test('the site names only files it has', async () => {
  const names = await readdir(site);
  for (const name of names.filter((file) => /\.(m?js|css|html)$/.test(file))) {
    const text = await readFile(join(site, name), 'utf8');
    for (const [, map] of text.matchAll(/sourceMappingURL=(\S+)/g)) {
      assert.ok(names.includes(map), `${name} names ${map}`);
    }
  }
});

// PNG icons of the sizes the manifest names, a maskable one among them, and a description.
async function expectInstallable(page) {
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  const pngs = manifest.icons.filter((icon) => icon.type === 'image/png');
  assert.ok(pngs.some((icon) => parseInt(icon.sizes, 10) >= 192));
  assert.ok(pngs.some((icon) => icon.purpose === 'maskable'));
  for (const icon of pngs) {
    const size = await page.evaluate(async (src) => {
      const bytes = new DataView(await (await fetch(src)).arrayBuffer());
      return `${bytes.getUint32(16)}x${bytes.getUint32(20)}`; // the PNG header's width, height
    }, icon.src);
    assert.equal(size, icon.sizes, icon.src);
  }
  assert.ok((await page.getAttribute('meta[name="description"]', 'content')).length > 50);
}

// A new build beside the copy of the site: the same files, another title and cache name.
async function rebuild(root) {
  const index = await readFile(join(root, 'index.html'), 'utf8');
  await writeFile(join(root, 'index.html'),
    index.replace('<title>Zantrovell', '<title>Zantrovell, new build'));
  const worker = await readFile(join(root, 'sw.js'), 'utf8');
  await writeFile(join(root, 'sw.js'),
    worker.replace(/const BUILD = '[0-9a-f]+'/, "const BUILD = '0123456789abcdef'"));
}

test('a whole visit, then a reload with no network, and a new build', async () => {
  // A copy of the site, so that the test can put a new build in its place.
  const root = await mkdtemp(join(tmpdir(), 'zantrovell-site-'));
  await cp(site, root, { recursive: true });
  const { server, url } = await serveSite(root);
  const browser = await launch();
  try {
    const context = await browser.newContext();
    const answers = [];
    context.on('response', (response) => answers.push(`${response.status()} ${response.url()}`));
    context.on('requestfailed', (request) => answers.push(`failed ${request.url()}`));
    const page = await context.newPage();

    // A whole visit: the page, the game, the service worker's copies, a game and a new one.
    await page.goto(url + '?seed=1');
    await expectOutput(page, NAME_PROMPT, { state: 'line' });
    const [first] = await cached(page);
    assert.match(first, /^zantrovell-[0-9a-f]{16}$/);
    // Installable: a sound manifest, and nothing else missing (a test's browser is private).
    const cdp = await context.newCDPSession(page);
    assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.map((error) => error.errorId)
      .filter((id) => id !== 'in-incognito'), []);
    await expectInstallable(page);
    await typeLine(page, 'Al');
    await expectOutput(page, 'PASSWORD to activate cheats:', { state: 'line' });
    await page.click('#new-game');
    await page.click('#status button:text("Yes, a new game")');
    await expectOutput(page, NAME_PROMPT, { state: 'line' });
    const refused = answers.filter((answer) => !/^(200|304) /.test(answer));
    assert.deepEqual(refused, []);
    assert.ok(answers.some((answer) => answer.endsWith('/zantrovell.wasm')));

    // No network: the reload reaches the name prompt from the cache.
    await context.setOffline(true);
    await page.reload();
    await expectOutput(page, NAME_PROMPT, { state: 'line' });
    await typeLine(page, 'Al');
    await expectOutput(page, 'PASSWORD to activate cheats:', { state: 'line' });
    await context.setOffline(false);

    // A new build: its service worker takes over, its cache replaces the old one, and the next
    // load shows its files.
    await rebuild(root);
    await page.reload();
    const newCache = ['zantrovell-0123456789abcdef'];
    let names = [];
    for (let tries = 0; tries < 300 && names.join() !== newCache.join(); ++tries) {
      await page.waitForTimeout(50);
      names = await page.evaluate(() => caches.keys());
    }
    assert.deepEqual(names, newCache);
    await context.setOffline(true);
    await page.reload();
    await expectOutput(page, NAME_PROMPT, { state: 'line' });
    assert.match(await page.title(), /new build/);
    await context.close();
  } finally {
    await browser.close();
    server.close();
    await rm(root, { recursive: true, force: true });
  }
});

test('a new build: the page says so, keeps its own program, and its reload goes on with the game',
  async () => {
    const root = await mkdtemp(join(tmpdir(), 'zantrovell-site-'));
    await cp(site, root, { recursive: true });
    const { server, url } = await serveSite(root);
    const browser = await launch();
    try {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(url + '?seed=1');
      await expectOutput(page, NAME_PROMPT, { state: 'line' });
      await cached(page);
      await typeLine(page, 'Al');
      await expectOutput(page, 'PASSWORD to activate cheats:', { state: 'line' });

      // The reload after a deploy is still this build's page, from the cache; it goes on with
      // the game, and says that the new build is ready once that has installed itself.
      await rebuild(root);
      await page.reload();
      await expectOutput(page, 'PASSWORD to activate cheats:', { state: 'line' });
      assert.doesNotMatch(await page.title(), /new build/);
      await page.waitForFunction(() =>
        /new version of the game is ready/.test(document.getElementById('update').textContent),
      null, { timeout: 20000 });
      assert.ok(await page.evaluate(() =>
        document.activeElement.closest('#terminal') !== null), 'the notice takes no focus');

      // A new game in this page runs this page's program, not the new build's.
      const fetched = [];
      page.on('request', (request) => fetched.push(request.url()));
      await page.click('#new-game');
      await page.click('#status button:text("Yes, a new game")');
      await expectOutput(page, NAME_PROMPT, { state: 'line' });
      assert.deepEqual(fetched.filter((address) => address.endsWith('.wasm')), []);
      await typeLine(page, 'Bo');
      await expectOutput(page, 'PASSWORD to activate cheats:', { state: 'line' });
      const journal = await page.evaluate(() => localStorage.getItem('zantrovell.journal'));

      await page.click('#update button:text("Reload")');
      await page.waitForFunction(() => /new build/.test(document.title) &&
        document.body.dataset.state !== undefined);
      await expectOutput(page, 'PASSWORD to activate cheats:', { state: 'line' });
      await expectScreen(page, /^What is your name\? Bo$/m);
      assert.equal(await page.evaluate(() => localStorage.getItem('zantrovell.journal')), journal);
      assert.equal(await page.textContent('#update'), '');
      await context.close();
    } finally {
      await browser.close();
      server.close();
      await rm(root, { recursive: true, force: true });
    }
  });
