// SPDX-License-Identifier: GPL-3.0-or-later
// How long results.html takes, in Debian's headless chromium served from
// 127.0.0.1, to draw 10,000 kept games (25 children, four lessons, 100 games
// each): from the navigation's start to the first frame after its charts and
// table are drawn, read from the browser's IndexedDB and from the data written
// into the page (as the window's --results-page writes it); at full speed and
// with the CPU slowed four times, as on a modest tablet; and another device's
// CSV of 10,000 games added to them; and the largest CSV the page takes.
//   node bench/results_bench.mjs [WEB_DIR [RUNS]]       (default build-web/web, 5 runs)
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serveFolder } from '../scripts/web_server.mjs';
import { classGames, csvHeader, withRecord } from '../tests/web/results_games.mjs';
import { launchBrowser, missingBrowser } from '../tests/web/suite_page.mjs';

const webDir = process.argv[2] ?? 'build-web/web';
const runs = Number(process.argv[3] ?? 5);
const why = await missingBrowser();
if (why) {
  console.error(`results_bench: ${why}`);
  process.exit(2);
}

const children = Array.from({ length: 25 }, (_, i) => [`Child${i + 1}`, `Family${i % 7}`]);
const games = classGames({ children, perLesson: 100 });

// The page as --results-page writes it, beside the served one.
const folder = mkdtempSync(join(tmpdir(), 'suite-results-bench-'));
const empty = '<script type="application/json" id="results-data"></script>';
const written = readFileSync(join(webDir, 'results.html'), 'utf8')
  .replace(empty, () => empty.replace('</script>', `${JSON.stringify(games).replace(/</g, '\\u003c')}</script>`));
writeFileSync(join(folder, 'results.html'), written);
writeFileSync(join(folder, 'index.html'), '');

// The first frame after the page says it has drawn, in ms from the navigation's start.
function watchDrawn() {
  const look = () => {
    if (document.body?.dataset.results === 'ready') setTimeout(() => { window.drawnAt = performance.now(); });
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

const servedPage = await serveFolder(webDir), writtenPage = await serveFolder(folder);
const browser = await launchBrowser();
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(address, seeded, slowdown) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.evaluateOnNewDocument(watchDrawn);
  await page.goto(address);
  if (seeded) await withRecord(page, games);
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  const times = [];
  for (let run = 0; run < runs; ++run) {
    await page.reload();
    await page.waitForFunction(() => window.drawnAt, { timeout: 60000 });
    times.push(await page.evaluate(() => window.drawnAt));
  }
  const shown = await page.evaluate(() => [document.body.dataset.games, document.querySelectorAll('#charts svg.chart').length,
    document.querySelectorAll('#games tbody tr').length]);
  await context.close();
  return { times, shown };
}

console.log(`results.html, ${games.length} games (${children.length} children, four lessons), ${runs} runs each`);
for (const [what, address, seeded] of [
  ['from IndexedDB', `http://127.0.0.1:${servedPage.address().port}/results.html`, true],
  [`written into the page (${(written.length / 1024 / 1024).toFixed(1)} MB)`,
    `http://127.0.0.1:${writtenPage.address().port}/results.html`, false],
]) {
  for (const slowdown of [1, 4]) {
    const { times, shown } = await measure(address, seeded, slowdown);
    console.log(`${what}, CPU ${slowdown === 1 ? 'at full speed' : `slowed ${slowdown} times`}: navigation to drawn ` +
      `median ${median(times).toFixed(0)} ms (${Math.min(...times).toFixed(0)}-${Math.max(...times).toFixed(0)}); ` +
      `${shown[0]} games, ${shown[1]} charts, ${shown[2]} table rows drawn`);
  }
}

// A teacher adds another device's 10,000 games to these: from choosing the file to the frame that shows them.
const other = games.map((g) => ({ ...g, device: 'b'.repeat(32) }));
const cell = (v) => (v === null ? '' : v === true ? '1' : v === false ? '0' : String(v));
writeFileSync(join(folder, 'other.csv'), [csvHeader, ...other.map((g) => Object.values(g).map(cell).join(','))].join('\r\n'));
for (const slowdown of [1, 4]) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(`http://127.0.0.1:${servedPage.address().port}/results.html`);
  await withRecord(page, games);
  await page.reload();
  await page.waitForSelector('body[data-results="ready"]');
  await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  const times = [];
  for (let run = 0; run < runs; ++run) {
    await page.reload();
    await page.waitForSelector('body[data-results="ready"]');
    await page.evaluate(() => {
      document.getElementById('add').addEventListener('input', () => { window.chosenAt = performance.now(); }, true);
      new MutationObserver(() => {
        if (document.body.dataset.games === '20000')
          requestAnimationFrame(() => setTimeout(() => { window.addedAt = performance.now(); }));
      }).observe(document.body, { attributes: true, attributeFilter: ['data-games'] });
    });
    await (await page.$('#add')).uploadFile(join(folder, 'other.csv'));
    await page.waitForFunction(() => window.addedAt, { timeout: 60000 });
    times.push(await page.evaluate(() => window.addedAt - window.chosenAt));
  }
  console.log(`another device's CSV of ${other.length} games added to ${games.length}, CPU ` +
    `${slowdown === 1 ? 'at full speed' : `slowed ${slowdown} times`}: file chosen to drawn median ` +
    `${median(times).toFixed(0)} ms (${Math.min(...times).toFixed(0)}-${Math.max(...times).toFixed(0)})`);
  await context.close();
}
// The largest CSV the page takes (50 MB): from choosing it to the frame that
// shows its games, and the page's JavaScript heap then.
const largest = [], largestLines = [csvHeader];
let largestBytes = csvHeader.length + 2;
for (const g of classGames({ children, perLesson: 5000, device: 'c'.repeat(32) })) {
  const line = Object.values(g).map(cell).join(',');
  largestBytes += Buffer.byteLength(line) + 2;
  if (largestBytes > 50 * 1024 * 1024) break;
  largest.push(g);
  largestLines.push(line);
}
writeFileSync(join(folder, 'largest.csv'), largestLines.join('\r\n') + '\r\n');
{
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(`http://127.0.0.1:${servedPage.address().port}/results.html`);
  await page.waitForSelector('body[data-results="ready"]');
  await page.evaluate((count) => {
    document.getElementById('add').addEventListener('input', () => { window.chosenAt = performance.now(); }, true);
    new MutationObserver(() => {
      if (document.body.dataset.games === String(count))
        requestAnimationFrame(() => setTimeout(() => { window.addedAt = performance.now(); }));
    }).observe(document.body, { attributes: true, attributeFilter: ['data-games'] });
  }, largest.length);
  await (await page.$('#add')).uploadFile(join(folder, 'largest.csv'));
  await page.waitForFunction(() => window.addedAt || document.querySelector('#added li.refused'), { timeout: 300000 });
  const refused = await page.$eval('#added', (notes) => notes.querySelector('li.refused')?.textContent);
  if (refused) throw new Error(refused);
  const took = await page.evaluate(() => window.addedAt - window.chosenAt);
  const { JSHeapUsedSize, JSHeapTotalSize } = await page.metrics();
  const size = (bytes) => `${(bytes / 1024 / 1024).toFixed(0)} MB`;
  console.log(`a CSV of ${size(statSync(join(folder, 'largest.csv')).size)} (${largest.length} games) added: file chosen to ` +
    `drawn ${took.toFixed(0)} ms; JavaScript heap then ${size(JSHeapUsedSize)} used of ${size(JSHeapTotalSize)}`);
  await context.close();
}
await browser.close();
servedPage.close();
writtenPage.close();
rmSync(folder, { recursive: true, force: true });
