// The page keeps each scored game in the browser's IndexedDB with the
// record's fields, as the window keeps them in its file, and keeps nothing
// while the adult's switch is off. Exits 77 (skipped) where it cannot run.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { serveFolder } from '../../scripts/web_server.mjs';
import {
  launchBrowser, onScreen, openPage, promptPatience, readScreen, waitForScreen, waitForText, webFolderOrSkip,
} from './suite_page.mjs';

const webDir = await webFolderOrSkip('record tests');

let server, address;
before(async () => {
  server = await serveFolder(webDir);
  address = `http://127.0.0.1:${server.address().port}/index.html?program=pivolen`;
});
after(() => server?.close());

// Every game the page's origin keeps. The store is made as the suite and
// results.html make it, should this read come first.
function keptGames(page) {
  return page.evaluate(() => new Promise((done, fail) => {
    const opening = indexedDB.open('arithmetic-suite', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('games', { autoIncrement: true });
    opening.onerror = () => fail(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const all = db.transaction('games').objectStore('games').getAll();
      all.onsuccess = () => {
        db.close();
        done(all.result);
      };
      all.onerror = () => fail(all.error);
    };
  }));
}

// The browser writes in its own time: the games once there are `count` of them, or after a while.
async function waitForGames(page, count) {
  const until = Date.now() + promptPatience * 1000;
  for (;;) {
    const games = await keptGames(page);
    if (games.length >= count || Date.now() > until) return games;
    await new Promise((done) => setTimeout(done, 100));
  }
}

// PIVOLEN, Do it yourself, 3 problems answered right; or left with ESC at the first banner.
async function playOneProblem(page, { leave }) {
  const press = async (...keys) => { for (const key of keys) await page.keyboard.press(key); };
  await waitForText(page, 'Do you want instructions (Y/N)? ');
  await press('n');
  await waitForText(page, "What's your first name? ");
  await page.keyboard.type('anne');
  await press('Enter');
  await waitForText(page, 'And your last name? ');
  await page.keyboard.type('smith');
  await press('Enter');
  await waitForText(page, 'Your choice? (1-4) ');
  await press('3');
  await waitForText(page, 'How many problems? (');
  await press('3');
  for (let problem = 1; problem <= 3; ++problem) {
    const asked = await waitForText(page, 'Add!', 60);
    const [first, second] = readScreen(asked).fact;
    assert.ok(first >= 0 && second >= 0, `the equation's digits${onScreen(asked)}`);
    await page.keyboard.type(String(first + second));
    const banner = await waitForScreen(page, (s) => readScreen(s).banner, 60);
    assert.ok(readScreen(banner).banner, `the continue banner${onScreen(banner)}`);
    await press(leave ? 'Escape' : 'Space');
    if (leave) break;
    await waitForScreen(page, (s) => !readScreen(s).banner, promptPatience);
  }
  await waitForText(page, 'Do you want to play again? ');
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
    assert.deepEqual((await keptGames(page)).map((g) => [g.left_by_esc, g.tried, g.percent]), [[true, 1, '100']]);
    assert.equal(games.length, 1);
    await page.close();
  } finally {
    await browser.close();
  }
});
