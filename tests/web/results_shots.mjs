// SPDX-License-Identifier: GPL-3.0-or-later
// The README's pictures of the results page: a class of four children, one
// of them with every problem of a week kept, as the page keeps them in the
// browser; the class table, one child's part, and that child's printed page.
//   node tests/web/results_shots.mjs WEB-FOLDER DOCS-FOLDER   (after scripts/browser_setup.sh)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serveFolder } from '../../scripts/web_server.mjs';
import { childWeek, classGames, withRecord } from './results_games.mjs';
import { launchBrowser } from './suite_page.mjs';

const [webDir, docsDir] = process.argv.slice(2);
if (!webDir || !docsDir) {
  console.error('usage: node tests/web/results_shots.mjs WEB-FOLDER DOCS-FOLDER');
  process.exit(2);
}
const server = await serveFolder(webDir);
const address = `http://127.0.0.1:${server.address().port}/results.html`;
const browser = await launchBrowser();
const page = await browser.newPage();
await page.setViewport({ width: 1000, height: 1400, deviceScaleFactor: 1 });
await page.goto(address);
const children = [['Anne', 'Smith'], ['Björn', 'Ågren'], ['Chloé', "O'Neill"]];
const week = childWeek({ device: '8d2e4f6a1b3c5d7e9f0a2b4c6d8e0f1a' });
await withRecord(page, [...classGames({ children, perLesson: 5, device: '3f9c0e5ab1d24c7e8a06b2f4d91e7c53' }), ...week.games],
  week.problems);
await page.reload();
await page.waitForSelector('body[data-results="ready"]');
await (await page.$('#class-table')).screenshot({ path: `${docsDir}/results-class.png` });
const choose = (label) => page.$eval('#child', (select, label) => {
  select.value = [...select.options].find((o) => o.textContent === label).value;
  select.dispatchEvent(new Event('change'));
}, label);
await choose('Leo Park');
await (await page.$('section.child')).screenshot({ path: `${docsDir}/results-child.png` });
// Leo's page as printed on A4, drawn back from the PDF.
const scratch = mkdtempSync(join(tmpdir(), 'results-shots-'));
writeFileSync(join(scratch, 'printed.pdf'), await page.pdf({ format: 'A4' }));
execFileSync('pdftoppm', ['-png', '-r', '70', '-singlefile', join(scratch, 'printed.pdf'), `${docsDir}/results-printed`]);
rmSync(scratch, { recursive: true, force: true });
await browser.close();
server.close();
