// SPDX-License-Identifier: GPL-3.0-or-later
// How long results.html takes to draw a year of a class, as a teacher sees it:
// 10,000 games of 25 children (four lessons, 100 games each, 15 problems a
// game) kept in a record file by build/bench/class_record, written into the
// page by `quorix --results-page`, and opened in Debian's headless chromium
// served from 127.0.0.1. Two times: from the navigation's start to the first
// frame after the class view is drawn, and from a child chosen to the first
// frame after that child's view is drawn; "drawn" is the page's own word for
// it (body's data-drawn, set with a performance mark when a view is done).
//   node bench/class_view_bench.mjs [BUILD_DIR [RUNS]]      (default build, 5 runs)
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serveFolder } from '../scripts/web_server.mjs';
import { launchBrowser, missingBrowser } from '../tests/web/suite_page.mjs';

const buildDir = process.argv[2] ?? 'build';
const runs = Number(process.argv[3] ?? 5);
const why = await missingBrowser();
if (why) {
  console.error(`class_view_bench: ${why}`);
  process.exit(2);
}

const folder = mkdtempSync(join(tmpdir(), 'suite-class-view-bench-'));
const data = join(folder, 'data'), site = join(folder, 'site');
mkdirSync(site);
execFileSync(join(buildDir, 'bench/class_record'), [join(data, 'arithmetic-suite/results.sqlite3'), '10000']);
execFileSync(join(buildDir, 'quorix'), ['--results-page', join(site, 'results.html')],
  { env: { ...process.env, XDG_DATA_HOME: data } });
writeFileSync(join(site, 'index.html'), '');
// Beside it the same page as it was written before each problem left its key
// to its game, for the difference that made.
const written = readFileSync(join(site, 'results.html'), 'utf8');
const element = /(<script type="application\/json" id="results-data">)([^]*?)(<\/script>)/;
const [, open, json, close] = written.match(element);
const keyed = JSON.parse(json).map((g) => ({ ...g, problems: g.problems.map((p) => ({ device: g.device, game: g.game, ...p })) }));
writeFileSync(join(site, 'keyed.html'),
  written.replace(element, () => open + JSON.stringify(keyed).replace(/</g, '\\u003c') + close));
const megabytes = (name) => `${(statSync(join(site, name)).size / 1024 / 1024).toFixed(1)} MB`;

// The first frame after the page says the view `view` is drawn, in ms of the page's clock.
function watchDrawn() {
  window.frameAfterDrawn = (view) => new Promise((done) => {
    const look = () => {
      if (document.body?.dataset.drawn === view) setTimeout(() => done(performance.now()));
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  window.classDrawn = window.frameAfterDrawn('class');
}

// One child's view, chosen as the teacher chooses it: from the change to its frame.
function chooseChild(index) {
  const choice = document.getElementById('child');
  document.body.dataset.drawn = '';
  const chosenAt = performance.now();
  choice.selectedIndex = index;
  const drawn = window.frameAfterDrawn('child');
  choice.dispatchEvent(new Event('change', { bubbles: true }));
  return drawn.then((at) => at - chosenAt);
}

const server = await serveFolder(site);
const browser = await launchBrowser();
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const figure = (values) => `median ${median(values).toFixed(0)} ms (${Math.min(...values).toFixed(0)}-` +
  `${Math.max(...values).toFixed(0)})`;

console.log(`10,000 games of 25 children, 150,000 problems; ${runs} loads each`);
for (const [what, name] of [['results.html written by quorix --results-page', 'results.html'],
  ['the same, each problem with its game\'s key as before', 'keyed.html']]) {
  for (const slowdown of [1, 4]) {
    const classTimes = [], childTimes = [];
    let shown;
    for (let run = 0; run < runs; ++run) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 1280, height: 800 });
      await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: slowdown });
      await page.evaluateOnNewDocument(watchDrawn);
      await page.goto(`http://127.0.0.1:${server.address().port}/${name}`);
      classTimes.push(await page.evaluate(() => window.classDrawn));
      childTimes.push(await page.evaluate(chooseChild, 1 + (run * 7) % 25));
      shown = await page.evaluate(() => [document.body.dataset.games, document.body.dataset.problems]);
      await context.close();
    }
    const cpu = slowdown === 1 ? 'CPU at full speed' : `CPU slowed ${slowdown} times`;
    console.log(`${what} (${megabytes(name)}), ${cpu}: navigation to the class view drawn ${figure(classTimes)}; ` +
      `a child chosen to their view drawn ${figure(childTimes)} (${shown[0]} games, ${shown[1]} problems)`);
  }
}
await browser.close();
server.close();
rmSync(folder, { recursive: true, force: true });
