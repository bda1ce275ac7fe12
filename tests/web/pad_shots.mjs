// SPDX-License-Identifier: GPL-3.0-or-later
// The README's pictures of the page with its key pad: a phone upright at the
// name question, the pad turned to its letters by the question itself, a
// 10-inch tablet on its side at the menu, and the way back after the end.
//   node tests/web/pad_shots.mjs WEB-FOLDER DOCS-FOLDER   (after scripts/browser_setup.sh)
import { serveFolder } from '../../scripts/web_server.mjs';
import { launchBrowser } from './suite_page.mjs';

const [webDir, docsDir] = process.argv.slice(2);
if (!webDir || !docsDir) {
  console.error('usage: node tests/web/pad_shots.mjs WEB-FOLDER DOCS-FOLDER');
  process.exit(2);
}
const server = await serveFolder(webDir);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser();
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

async function shot(name, program, view, taps, rowTaps = []) {
  const page = await browser.newPage();
  await page.setViewport({ ...view, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await page.goto(`${address}?program=${program}`);
  await pause(1500);
  for (const row of rowTaps) {
    const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    await page.touchscreen.tap(box.x + box.width / 3, box.y + (row - 0.5) * box.height / 25);
    await pause(500);
  }
  for (const key of taps) {
    await pause(300);
    const box = await page.$eval(`#pad button[data-key="${key}"]`, (b) => b.getBoundingClientRect().toJSON());
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }
  await pause(800);
  await page.screenshot({ path: `${docsDir}/${name}` });
  await page.close();
}

await shot('web-pad-phone.png', 'pivolen', { width: 390, height: 844 }, ['n', 'shift', 'a', 'n', 'n']);
await shot('web-pad-tablet.png', 'quorix', { width: 1280, height: 800 }, []);
// "Exit to DOS" is row 18: a tap brings the hand, a second takes it.
await shot('web-end.png', 'quorix', { width: 390, height: 844 }, [], [18, 18]);
await browser.close();
server.close();
