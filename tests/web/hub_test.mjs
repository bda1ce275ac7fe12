// SPDX-License-Identifier: GPL-3.0-or-later
// The page and the class's hub that serves it:
// the adults' panel offers a class only where a hub served the page, takes
// the join code as an adult types it and says what the hub said; the games go
// in batches, each game once, the ones the hub holds never again; the panel
// says when the device last synced and how many games wait; a device removed
// from its class is told so, and its games are not pressed on the hub until it
// joins again, when the hub keeps each of them once.
// In chromium, or firefox-esr where SUITE_BROWSER=firefox. Exits 77 (skipped)
// where the browser, the web build or the hub cannot be had.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { serveFolder } from '../../scripts/web_server.mjs';
import { join, missingHub, panelSays, startHub, waitForLine, watchBatches } from './class_hub.mjs';
import { openAdultPanel } from './grown_up.mjs';
import { game, problems, withRecord } from './results_games.mjs';
import { launchBrowser, waitForText, webFolderOrSkip } from './suite_page.mjs';

const webDir = await webFolderOrSkip('hub tests');
if (missingHub()) {
  console.log(`hub tests skipped: ${missingHub()}`);
  process.exit(77);
}

let browser, hub, plain;
before(async () => {
  hub = await startHub({ page: webDir });
  plain = await serveFolder(webDir);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  plain?.close();
  await hub?.stop();
});

// The suite's page in a browser profile of its own, from `origin`.
async function tablet(origin) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.faults = [];
  page.on('pageerror', (error) => page.faults.push(error.message));
  await page.evaluateOnNewDocument(watchBatches);
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(`${origin}/index.html?program=pivolen`);
  // The panel's button answers once the page's scripts have run, which on a busy machine is well after the bar is drawn.
  await waitForText(page, 'Do you want instructions (Y/N)? ');
  return page;
}

test('the panel offers a class only where the hub served the page; a wrong code is refused, the right one joins as typed',
  async () => {
    const elsewhere = await tablet(`http://127.0.0.1:${plain.address().port}`);
    await openAdultPanel(elsewhere);
    await panelSays(elsewhere, 'nothing');
    assert.equal(await elsewhere.$eval('#hub', (section) => section.checkVisibility()), false);
    assert.match(await elsewhere.$eval('#record-where', (line) => line.textContent), /nothing is sent anywhere\.$/);
    await elsewhere.browserContext().close();

    const { id, code } = hub.addClass('Class 2B');
    assert.match(code, /^[A-Z2-9]{4}-[A-Z2-9]{4}$/);
    const page = await tablet(hub.origin);
    await openAdultPanel(page);
    const offered = await panelSays(page, 'join');
    assert.equal(offered.class, 'This page came from a class\'s hub. To send this device\'s games there, type the class\'s join code.');
    assert.equal(offered['record-where'],
      'The result of each game stays in this browser on this device: nothing is sent anywhere until it joins a class.');

    const wrong = code.startsWith('Z') ? 'YYYY-YYYY' : 'ZZZZ-ZZZZ';
    const refused = await join(page, wrong);
    assert.ok(refused && !/joined/.test(refused), `a wrong code: "${refused}"`);
    assert.equal((await panelSays(page, 'join')).class, offered.class, 'a wrong code joins nothing');

    // As an adult may type it: small letters, no dash, a space in between.
    const typed = `${code.slice(0, 4).toLowerCase()} ${code.slice(5)}`;
    assert.equal(await join(page, typed), 'This device has joined the class "Class 2B".');
    const joined = await panelSays(page, 'class');
    assert.deepEqual({ ...joined, said: undefined }, {
      'class': 'This device sends its games to the class "Class 2B".', 'last-sync': 'Last sync: never.',
      'waiting': 'Waiting to be sent: none.', 'trouble': '', 'refused': '', 'said': undefined,
      'record-where': 'The result of each game stays in this browser on this device, and is sent to the class\'s hub this page came from.',
    });
    // Kept beside the record, which the join leaves as it was.
    const kept = await page.evaluate(() => new Promise((done) => {
      const open = indexedDB.open('arithmetic-suite-hub');
      open.onsuccess = () => {
        const get = open.result.transaction('membership').objectStore('membership').get('class');
        get.onsuccess = () => done(get.result);
      };
    }));
    assert.equal(String(kept.class), id);
    assert.match(kept.token, /^[0-9a-f]{64}$/);
    assert.equal(kept.device, await page.evaluate(() => localStorage.getItem('arithmetic-suite-device')));
    assert.deepEqual(page.faults, []);
    await page.browserContext().close();
  });

test('each game goes once, in batches: what the hub holds is not sent again, and a device removed is told so', async () => {
  const { id, code } = hub.addClass('Class 3A');
  const page = await tablet(hub.origin);
  const posted = () => page.evaluate(() => window.postedBatches);
  await openAdultPanel(page);
  await panelSays(page, 'join');
  await join(page, code);
  await panelSays(page, 'class');
  const device = await page.evaluate(() => localStorage.getItem('arithmetic-suite-device'));

  // Twelve games kept while the hub was out of reach, each with its problems.
  const kept = (numbers) => numbers.map((number) => game({ device, number, first: `Child${number}`, at: number }));
  const addGames = async (numbers) => {
    const games = kept(numbers);
    await withRecord(page, games, games.flatMap((g) => problems(g, [['2 3', '5', true], ['9 6', '14', false]])));
  };
  const sync = () => page.evaluate(() => globalThis.suiteHub.sync());
  await addGames([...Array(12).keys()].map((n) => n + 1));
  await sync();
  assert.deepEqual(await posted(), [[1, 2, 3, 4, 5, 6, 7, 8, 9, 10], [11, 12]]);
  await waitForLine(page, 'hub-waiting', 'Waiting to be sent: none.');
  await waitForLine(page, 'hub-last-sync', /^Last sync: (?!never).+\d.+\.$/);

  // Synced again with nothing new: nothing is sent. A new game goes alone.
  await sync();
  assert.equal((await posted()).length, 2);
  await addGames([13]);
  await sync();
  await sync();
  assert.deepEqual((await posted()).slice(2), [[13]]);
  const exported = hub.exportGames(id);
  assert.deepEqual(exported.map((row) => [row.device, Number(row.game), row.first_name]),
    kept([...Array(13).keys()].map((n) => n + 1)).map((g) => [device, g.game, g.first_name]));
  assert.equal(hub.hub('export', id, '--problems').split(/\r?\n/).filter(Boolean).length, 1 + 13 * 2);

  // Removed from the class at the hub: the next game is refused, and the panel says why; nothing more is pressed on the hub.
  hub.hub('device', 'revoke', id, device);
  await addGames([14]);
  await sync();
  await waitForLine(page, 'hub-refused', 'This device was removed from its class at the hub: its games are not sent any more. ' +
  'To send them again, join with a new code from the class\'s teacher.');
  await waitForLine(page, 'hub-waiting', 'Waiting to be sent: 1 game.');
  await waitForLine(page, 'hub-class', 'This device joined the class "Class 3A".');
  await sync();
  await addGames([15]);
  await sync();
  assert.deepEqual((await posted()).slice(3), [[14]]);
  assert.equal(hub.exportGames(id).length, 13);

  // Joined again with the class's new code: every game goes again, and the hub, which holds the first
  // thirteen already, keeps each game once.
  const again = /\b([A-Z2-9]{4}-[A-Z2-9]{4})\b/.exec(hub.hub('class', 'join-code', id))?.[1];
  assert.equal(await join(page, again), 'This device has joined the class "Class 3A".');
  await waitForLine(page, 'hub-waiting', 'Waiting to be sent: none.');
  assert.equal(await page.$eval('#hub-refused', (line) => line.textContent), '');
  assert.deepEqual((await posted()).slice(4).flat(), [...Array(15).keys()].map((n) => n + 1));
  assert.deepEqual(hub.exportGames(id).map((row) => Number(row.game)), [...Array(15).keys()].map((n) => n + 1));
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

test('a hub whose store is held answers 503: the panel says the game waits, and it goes once the store is back', async () => {
  const { id, code } = hub.addClass('Class 4C');
  const page = await tablet(hub.origin);
  await openAdultPanel(page);
  await panelSays(page, 'join');
  await join(page, code);
  await panelSays(page, 'class');
  const device = await page.evaluate(() => localStorage.getItem('arithmetic-suite-device'));
  const release = await hub.holdStore();
  try {
    const kept = game({ device, number: 1, first: 'Dana' });
    await withRecord(page, [kept], problems(kept, [['4 4', '8', true]]));
    await page.evaluate(() => globalThis.suiteHub.sync());
    await waitForLine(page, 'hub-trouble', 'The hub is busy or in trouble (it answered 503): the games wait here until it takes them.');
    await waitForLine(page, 'hub-waiting', 'Waiting to be sent: 1 game.');
    assert.equal(await page.$eval('#hub-refused', (line) => line.textContent), '', 'a hub in trouble is not a refusal');
  } finally {
    await release();
  }
  // Tried again by itself, no sooner than the hub asked (Retry-After), and held once.
  await waitForLine(page, 'hub-waiting', 'Waiting to be sent: none.');
  assert.equal(await page.$eval('#hub-trouble', (line) => line.textContent), '');
  assert.deepEqual(hub.exportGames(id).map((row) => [row.device, row.game, row.first_name]), [[device, '1', 'Dana']]);
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});
