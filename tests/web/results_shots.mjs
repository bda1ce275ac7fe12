// The README's picture of the results page: three children, four lessons,
// five games each, kept in the browser as the page keeps them; the charts and
// the newest games of the table.
//   node tests/web/results_shots.mjs WEB-FOLDER DOCS-FOLDER   (after scripts/browser_setup.sh)
import { serveFolder } from '../../scripts/web_server.mjs';
import { classGames, withRecord } from './results_games.mjs';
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
await withRecord(page, classGames({ children, perLesson: 5, device: '3f9c0e5ab1d24c7e8a06b2f4d91e7c53' }));
await page.reload();
await page.waitForSelector('body[data-results="ready"]');
// The charts and the table's first games.
const bottom = await page.$eval('#games tbody tr:nth-child(6)', (row) => row.getBoundingClientRect().bottom + scrollY);
await page.screenshot({ path: `${docsDir}/results-chart.png`, clip: { x: 0, y: 0, width: 1000, height: Math.ceil(bottom) + 8 },
                        captureBeyondViewport: true });
await browser.close();
server.close();
