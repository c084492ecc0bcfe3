// The browser edition's figures: the site's weight, the time from opening the page to the
// name prompt, the tab's processor use while the game pauses, and a reload with no network. Run after the web preset's
// build:  node web/measure.mjs [build-web/site]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { expectOutput, launch, serveSite, typeLine } from './tests/browser.mjs';

const site = process.argv[2] || 'build-web/site';
const KiB = 1024;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

let raw = 0;
let gzip = 0;
for (const name of readdirSync(site)) {
  const body = readFileSync(join(site, name));
  raw += body.length;
  gzip += gzipSync(body, { level: 9 }).length;
}
const wasm = statSync(join(site, 'zantrovell.wasm')).size;
console.log(`site: ${(raw / KiB).toFixed(0)} KiB raw, ${(gzip / KiB).toFixed(0)} KiB gzip; ` +
  `wasm ${(wasm / KiB).toFixed(0)} KiB (${(gzipSync(readFileSync(join(site, 'zantrovell.wasm')),
    { level: 9 }).length / KiB).toFixed(0)} KiB gzip)`);

const { server, url } = await serveSite(site);
const browser = await launch();

// Each run in a new context: an empty cache, as on a first visit.
const starts = [];
for (let run = 0; run < 7; ++run) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url + '?seed=1');
  await expectOutput(page, 'What is your name? ', { state: 'line' });
  starts.push(await page.evaluate(() =>
    performance.getEntriesByName('zantrovell-first-wait')[0].startTime));
  await context.close();
}
console.log(`open to name prompt: median ${median(starts).toFixed(0)} ms, ` +
  `max ${Math.max(...starts).toFixed(0)} ms over ${starts.length} runs`);

// Processor time of every browser process over a 5-second message pause: the loan shark's,
// well after the page has loaded (the one after the cheat password still overlaps the start).
const page = await browser.newPage();
const cdp = await browser.newBrowserCDPSession();
const cpu = async () => {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  const byType = {};
  for (const p of processInfo) byType[p.type] = (byType[p.type] || 0) + p.cpuTime;
  return byType;
};
await page.goto(url + '?seed=1');
await expectOutput(page, 'What is your name? ', { state: 'line' });
await typeLine(page, 'Al');
await expectOutput(page, 'PASSWORD to activate cheats:', { state: 'line' });
await typeLine(page, 'grumbelo');
let at = await expectOutput(page, 'Where would you like to go? ', { state: 'line', timeout: 20000 });
await typeLine(page, '5');
await expectOutput(page, 'thats 200000!\n', { from: at, state: 'pause' });
const before = await cpu();
const started = Date.now();
await new Promise((resolve) => setTimeout(resolve, 4500));
const spent = await cpu();
const wall = (Date.now() - started) / 1000;
const share = (type) => (100 * ((spent[type] || 0) - (before[type] || 0)) / wall).toFixed(2);
console.log(`processor during a pause (${wall.toFixed(1)} s): renderer (the tab) ` +
  `${share('renderer')} %, browser ${share('browser')} %, gpu ${share('GPU')} %`);
await expectOutput(page, 'I have $', { from: at });

// After one visit, reloads with no network: the service worker's cache alone.
const offline = await browser.newContext();
const visit = await offline.newPage();
await visit.goto(url);
await expectOutput(visit, 'What is your name? ', { state: 'line' });
await visit.evaluate(async () => {
  await navigator.serviceWorker.ready;
  while (!navigator.serviceWorker.controller) await new Promise((resolve) => setTimeout(resolve, 25));
});
await offline.setOffline(true);
const reloads = [];
for (let run = 0; run < 7; ++run) {
  await visit.reload();
  await expectOutput(visit, 'What is your name? ', { state: 'line' });
  reloads.push(await visit.evaluate(() =>
    performance.getEntriesByName('zantrovell-first-wait')[0].startTime));
}
console.log(`reload with no network to name prompt: median ${median(reloads).toFixed(0)} ms, ` +
  `max ${Math.max(...reloads).toFixed(0)} ms over ${reloads.length} runs`);

await browser.close();
server.close();
