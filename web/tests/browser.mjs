// What the browser tests share: a static server over the built site, headless Chromium from
// the system (never a downloaded browser), and helpers that read the page's terminal.
import { createServer } from 'node:http';
import { existsSync } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

export const site = process.env.ZANTROVELL_SITE;
export const chromiumPath = process.env.ZANTROVELL_CHROMIUM || '/usr/bin/chromium';
export const native = process.env.ZANTROVELL_NATIVE;

// Exit status 77 tells CTest the test was skipped.
export function requireBrowser() {
  if (!site || !existsSync(join(site, 'index.html'))) {
    console.log(`skipped: no built site (ZANTROVELL_SITE=${site}); build the web preset first`);
    process.exit(77);
  }
  if (!existsSync(chromiumPath)) {
    console.log(`skipped: Chromium not found at ${chromiumPath} (apt-get install chromium)`);
    process.exit(77);
  }
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

export async function serveSite(root = site) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const file = join(root, normalize(path === '/' ? '/index.html' : path));
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': types[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export async function launch() {
  await stat(chromiumPath);
  return chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// One server and one browser for a whole test file: started before its first test, closed after
// its last. The fields are filled in by then.
export function sharedBrowser() {
  const shared = { served: null, browser: null };
  before(async () => {
    shared.served = await serveSite();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    shared.served?.server.close();
  });
  return shared;
}

// A page with its uncaught errors, console errors and requests that left the site collected.
export async function openGame(browser, url, query = '') {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`${response.status()} for ${response.url()}`);
  });
  page.on('request', (request) => {
    if (!request.url().startsWith(url)) problems.push(`request outside the site: ${request.url()}`);
  });
  await page.goto(url + query);
  return { page, problems };
}

// The terminal's screen as the page shows it, one string per row, trailing blanks dropped.
export async function screenRows(page) {
  return page.evaluate(() => [...document.querySelectorAll('.xterm-rows > div')]
    .map((row) => row.textContent.replace(/\u00a0/g, ' ').replace(/\s+$/, '')));
}

export async function screenText(page) {
  return (await screenRows(page)).join('\n');
}

// The screen is drawn on the next animation frame: waits until it shows the pattern.
export async function expectScreen(page, pattern, timeout = 5000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const text = await screenText(page);
    if (pattern.test(text)) return text;
    if (Date.now() > deadline) {
      throw new Error(`the screen does not show ${pattern}:\n${text}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

export async function transcript(page) {
  return page.evaluate(() => window.zantrovellTranscript());
}

// Waits until what the game wrote contains the text (after `from` characters) and the game
// waits in the given state ('line', 'key' or 'ended'; any state when null).
export async function expectOutput(page, text, { from = 0, state = null, timeout = 15000 } = {}) {
  try {
    await page.waitForFunction(([wanted, start, wantedState]) =>
      window.zantrovellTranscript().indexOf(wanted, start) >= 0 &&
        (wantedState === null || document.body.dataset.state === wantedState),
    [text, from, state], { timeout, polling: 20 });
  } catch (error) {
    const all = await transcript(page);
    const state = await page.evaluate(() => document.body.dataset.state);
    throw new Error(`waited for ${JSON.stringify(text)}: state ${state}, the game wrote last:\n` +
      all.slice(-800));
  }
  const all = await transcript(page);
  return all.indexOf(text, from) + text.length;
}

export async function typeLine(page, line) {
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
}

// A paste reaches the terminal as one piece, as when a player pastes from the clipboard.
export async function paste(page, text) {
  await page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    document.querySelector('.xterm-helper-textarea').dispatchEvent(
      new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}
