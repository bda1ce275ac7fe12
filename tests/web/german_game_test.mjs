// SPDX-License-Identifier: GPL-3.0-or-later
// A German child's game on the page, the language chosen by the browser's
// own (de-DE): PIVOLEN from its first question through Do it yourself to its
// report and J, the German yes, for another game, each screen held to the
// German twin's. In chromium, or firefox-esr where SUITE_BROWSER=firefox.
// Exits 77 (skipped) where it cannot run.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { serveFolder } from '../../scripts/web_server.mjs';
import {
  difference, inFirefox, launchBrowser, onScreen, openPage, readScreen, twinScreen, viewport, waitForScreen, waitForTwin,
  webFolderOrSkip,
} from './suite_page.mjs';

const webDir = await webFolderOrSkip(`German game tests${inFirefox ? ' in firefox-esr' : ''}`);

let server, browser;
before(async () => {
  server = await serveFolder(webDir);
  browser = await launchBrowser({ languages: 'de-DE,de' });
});
after(async () => {
  await browser?.close();
  server?.close();
});

// The problems follow from the clock, the page's and the twin's alike; the
// twin's game at noon is 1 + 9, 3 + 2 and 4 + 8.
const names = 'nanne{enter}lee{enter}';
const twinGame = `${names}3310 5 12 `;

test('a browser set to German plays PIVOLEN in German to its report, and J plays again', async () => {
  const german = (keys) => twinScreen('pivolen', keys, 'de');
  const page = await openPage(browser, `http://127.0.0.1:${server.address().port}/index.html?program=pivolen`, viewport);
  const press = async (...keys) => { for (const key of keys) await page.keyboard.press(key); };

  await waitForTwin(page, german(''), 'the German question for instructions');
  await press('n');
  await waitForTwin(page, german('n'), 'the German question for the first name');
  await page.keyboard.type('anne');
  await press('Enter');
  await page.keyboard.type('lee');
  await press('Enter');
  await waitForTwin(page, german(names), 'the German ways of working');
  await press('3');
  await waitForTwin(page, german(`${names}3`), 'the German question for the number of problems');
  // The twin waits for the first answer where the German "Add!" stands, on row 8.
  const add = readScreen(german(`${names}33`)).rows[7].trim().split(/\s+/).pop();
  assert.notEqual(add, 'Add!', 'the twin asks for the sum in German');
  await press('3');
  for (let problem = 1; problem <= 3; ++problem) {
    const asked = await waitForScreen(page, (s) => readScreen(s).rows[7].includes(add), 60);
    const [first, second] = readScreen(asked).fact;
    assert.ok(first >= 0 && second >= 0, `problem ${problem}'s digits${onScreen(asked)}`);
    await page.keyboard.type(String(first + second));
    const banner = await waitForScreen(page, (s) => readScreen(s).banner, 60);
    assert.ok(readScreen(banner).banner, `problem ${problem}'s continue banner${onScreen(banner)}`);
    await press(' ');
    await waitForScreen(page, (s) => !readScreen(s).banner, 20);
  }

  // Three right of three: the report is the twin's, which is not the English one.
  const report = german(twinGame);
  assert.notEqual(difference(report, twinScreen('pivolen', twinGame)), '', 'the twin\'s report is German');
  await waitForTwin(page, report, 'the German report of three right of three');
  await press('j');
  await waitForTwin(page, german(`${twinGame}j`), 'the ways of working again after J');
  assert.deepEqual(page.faults, []);
  await page.close();
});
