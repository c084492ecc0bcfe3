// Renders the page's PNG icons from icon.svg with headless Chromium (the browser tests' own),
// for installing: icon-192.png and icon-512.png as the icon is, and icon-maskable-512.png with
// the background to the edges and the icon inside the middle 70 %, which every mask shape keeps.
// The PNGs are committed; run again after a change to icon.svg:  node web/icons.mjs
import { readFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
const svg = await readFile(join(here, 'icon.svg'), 'utf8');
const browser = await chromium.launch({
  executablePath: process.env.ZANTROVELL_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu'],
});

async function render(file, size, inset, background) {
  const page = await browser.newPage({ viewport: { width: size, height: size } });
  const margin = (size * inset) / 2;
  await page.setContent(`<body style="margin:0;background:${background}">
    <div style="position:absolute;inset:${margin}px">${svg.replace('<svg ',
      '<svg width="100%" height="100%" ')}</div></body>`);
  await page.screenshot({ path: join(here, file), omitBackground: background === 'transparent' });
  await page.close();
}

await render('icon-192.png', 192, 0, 'transparent');
await render('icon-512.png', 512, 0, 'transparent');
await render('icon-maskable-512.png', 512, 0.3, '#15171c');
await browser.close();
