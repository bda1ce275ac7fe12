// The page keeps each scored game in the browser's IndexedDB with the
// record's fields, as the window keeps them in its file, and keeps nothing
// while the adult's switch is off. Exits 77 (skipped) where it cannot run.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { serveFolder } from '../../scripts/web_server.mjs';
import { withRecord } from './results_games.mjs';
import { launchBrowser, openPage, playOneProblem, promptPatience, webFolderOrSkip } from './suite_page.mjs';

const webDir = await webFolderOrSkip('record tests');

let server, address;
before(async () => {
  server = await serveFolder(webDir);
  address = `http://127.0.0.1:${server.address().port}/index.html?program=pivolen`;
});
after(() => server?.close());

// The browser writes in its own time: the games once there are `count` of them, or after a while.
async function waitForGames(page, count) {
  const until = Date.now() + promptPatience * 1000;
  for (;;) {
    const games = await withRecord(page);
    if (games.length >= count || Date.now() > until) return games;
    await new Promise((done) => setTimeout(done, 100));
  }
}

test('a game on the page lands in IndexedDB with the record\'s fields', async () => {
  const browser = await launchBrowser();
  try {
    const page = await openPage(browser, address);
    await playOneProblem(page, { leave: false });
    const games = await waitForGames(page, 1);
    assert.equal(games.length, 1);
    const [game] = games;
    const device = await page.evaluate(() => localStorage.getItem('arithmetic-suite-device'));
    assert.match(device, /^[0-9a-f]{32}$/);
    assert.deepEqual(Object.keys(game), ['device', 'began', 'ended', 'first_name', 'last_name', 'lesson', 'option',
      'option_name', 'digits', 'numbers', 'asked', 'tried', 'right', 'percent', 'left_by_esc']);
    assert.match(game.began, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$/);
    assert.ok(game.began <= game.ended, `${game.began} to ${game.ended}`);
    assert.deepEqual({ ...game, began: undefined, ended: undefined }, {
      device, began: undefined, ended: undefined, first_name: 'Anne', last_name: 'smith', lesson: 'PIVOLEN',
      option: 3, option_name: 'Do it yourself', digits: null, numbers: null, asked: 3, tried: 3, right: 3,
      percent: '100', left_by_esc: false,
    });
    assert.deepEqual(page.faults, []);
    await page.close();
  } finally {
    await browser.close();
  }
});

test('with the switch off nothing is kept; on again, a game left with ESC is kept as such', async () => {
  const browser = await launchBrowser();
  try {
    const page = await openPage(browser, address);
    await page.evaluate(() => localStorage.setItem('arithmetic-suite-record', 'off'));
    await playOneProblem(page, { leave: true });
    await page.evaluate(() => localStorage.setItem('arithmetic-suite-record', 'on'));
    await page.reload();
    await playOneProblem(page, { leave: true });
    const games = await waitForGames(page, 1);
    // A moment more, for a game the switch should have stopped.
    await new Promise((done) => setTimeout(done, 500));
    assert.deepEqual((await withRecord(page)).map((g) => [g.left_by_esc, g.tried, g.percent]), [[true, 1, '100']]);
    assert.equal(games.length, 1);
    await page.close();
  } finally {
    await browser.close();
  }
});
