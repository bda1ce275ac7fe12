// SPDX-License-Identifier: GPL-3.0-or-later
// The page keeps each scored game in the browser's IndexedDB with the
// record's fields, as the window keeps them in its file, and keeps nothing
// while the adult's switch is off. Exits 77 (skipped) where it cannot run.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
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
async function waitForGames(page, count, options) {
  const until = Date.now() + promptPatience * 1000;
  for (;;) {
    const record = await withRecord(page, [], [], options);
    if ((record.games ?? record).length >= count || Date.now() > until) return record;
    await new Promise((done) => setTimeout(done, 100));
  }
}

// What the window keeps for a game, as its CSVs print it: the games' and the
// problems' headers and the first rows, from the twin's record.
function windowsRecord() {
  const data = mkdtempSync(join(tmpdir(), 'suite-window-record-'));
  try {
    const env = { ...process.env, XDG_DATA_HOME: data };
    const record = join(data, 'arithmetic-suite', 'results.sqlite3');
    const shipped = fileURLToPath(new URL('../../data', import.meta.url));
    const played = spawnSync(process.env.SUITE_SIM, ['pivolen', '--dir', shipped, '--record', record, '--keys',
      'nanne{enter}smith{enter}3310 5 12 '], { env });
    assert.equal(played.status, 0, String(played.stderr));
    const lines = (format) => spawnSync(process.env.SUITE_QUORIX, [`--results=${format}`], { env, encoding: 'utf8' })
      .stdout.split('\r\n');
    return { games: lines('csv'), problems: lines('problems-csv') };
  } finally {
    rmSync(data, { recursive: true, force: true });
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
    assert.deepEqual(Object.keys(game), ['device', 'game', 'began', 'ended', 'child', 'first_name', 'last_name',
      'lesson', 'option', 'option_name', 'digits', 'numbers', 'asked', 'tried', 'right', 'percent', 'left_by_esc',
      'device_name']);
    assert.match(game.began, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$/);
    assert.ok(game.began <= game.ended, `${game.began} to ${game.ended}`);
    assert.deepEqual({ ...game, began: undefined, ended: undefined }, {
      device, game: 1, began: undefined, ended: undefined, child: '', first_name: 'Anne', last_name: 'smith',
      lesson: 'PIVOLEN', option: 3, option_name: 'Do it yourself', digits: null, numbers: null, asked: 3, tried: 3,
      right: 3, percent: 100, left_by_esc: false, device_name: '',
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
    assert.deepEqual((await withRecord(page)).map((g) => [g.left_by_esc, g.tried, g.percent]), [[true, 1, 100]]);
    assert.equal(games.length, 1);
    await page.close();
  } finally {
    await browser.close();
  }
});

test('the page keeps the same rows as the window: the games\' and the problems\' columns, each problem under its game\'s key', async () => {
  const window = windowsRecord();
  const browser = await launchBrowser();
  try {
    const page = await openPage(browser, address);
    await playOneProblem(page, { leave: false });
    const { games, problems } = await waitForGames(page, 1, { withProblems: true });
    const device = await page.evaluate(() => localStorage.getItem('arithmetic-suite-device'));
    // Cell for cell as the window's CSV line, where the two games are alike.
    const header = window.games[0].split(','), windowGame = window.games[1].split(',');
    assert.deepEqual(Object.keys(games[0]), header);
    const same = ['game', 'child', 'first_name', 'last_name', 'lesson', 'option', 'option_name', 'digits', 'numbers',
      'asked', 'tried', 'right', 'percent', 'left_by_esc'];
    assert.deepEqual(same.map((f) => String(games[0][f] === null ? '' : games[0][f] === false ? 0 : games[0][f])),
      same.map((f) => windowGame[header.indexOf(f)]));
    // Three problems, each answered right: the sum typed, the tens first.
    const problemHeader = window.problems[0].split(',');
    assert.equal(window.problems.filter(Boolean).length, 4, window.problems.join('\n'));
    assert.equal(problems.length, 3);
    problems.forEach((p, i) => {
      assert.deepEqual(Object.keys(p), problemHeader);
      const [first, second] = p.numbers.split(' ').map(Number), sum = String(first + second);
      assert.deepEqual({ ...p, seconds: undefined }, {
        device, game: 1, problem: i + 1, numbers: p.numbers, answer: sum,
        typed: [...sum].map((d, at) => `${d}:${sum.length - 1 - at}`).join(' '), right: true, second_try: false,
        shown_answer: false, seconds: undefined, crosses_ten: first + second > 10, mistake: '',
      });
      assert.ok(p.seconds >= 0 && p.seconds < 600, `${p.seconds} seconds`);
    });
    await page.close();
  } finally {
    await browser.close();
  }
});
