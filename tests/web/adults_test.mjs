// SPDX-License-Identifier: GPL-3.0-or-later
// The adults' things stay the adults': the panel of the suite's page opens
// only past a grown-up's question, which taps and keys at random do not pass
// and an adult passes by touch or by keyboard; erasing asks again; the panel
// says when the browser has not agreed to keep the record; and the results
// page the window writes offers no way back to a suite that is not beside it.
// In chromium, or firefox-esr where SUITE_BROWSER=firefox. Exits 77 (skipped)
// where it cannot run.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { serveFolder } from '../../scripts/web_server.mjs';
import { answerGate, answerTo, openAdultPanel, questionOf } from './grown_up.mjs';
import { game, windowRecord, withRecord } from './results_games.mjs';
import { inFirefox, launchBrowser, waitForText, webFolderOrSkip } from './suite_page.mjs';

const webDir = await webFolderOrSkip('adults tests');

let browser, server, origin, scratch;
before(async () => {
  server = await serveFolder(webDir);
  origin = `http://127.0.0.1:${server.address().port}/`;
  scratch = mkdtempSync(join(tmpdir(), 'suite-adults-'));
  // Firefox asks its user before it keeps a site's storage: here it is told to refuse.
  browser = await launchBrowser({ firefoxPrefs: { 'dom.storageManager.prompt.testing': true,
    'dom.storageManager.prompt.testing.allow': false } });
});
after(async () => {
  await browser?.close();
  server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// A small generator of its own, so that the same taps and keys come every run.
function seeded(seed) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The suite's page in a browser profile of its own, on a tablet; its questions from `seed` when given.
async function suitePage({ seed, program = 'pivolen' } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.faults = [];
  page.on('pageerror', (error) => page.faults.push(error.message));
  await page.setViewport({ width: 1024, height: 768, hasTouch: true });
  if (seed !== undefined) await page.evaluateOnNewDocument(`Math.random = (${seeded})(${seed});`);
  await page.goto(`${origin}index.html?program=${program}`);
  // The bar's keys and the panel's button answer once the suite runs, which
  // on a busy machine is well after the bar is drawn.
  await page.waitForSelector('#bar #adults');
  await waitForText(page, 'Do you want instructions (Y/N)? ');
  return page;
}

const isOpen = (page, id) => page.$eval(`#${id}`, (dialog) => dialog.open);

const waitLine = /^That is not the answer\. Another question comes in (\d+) seconds\.$/;
const wrongLine = (page, name) => page.$eval(`#${name}-wrong`, (w) => w.textContent);
const answerable = (page, name) => page.$eval(`#${name}-answer`, (f) => !f.closest('fieldset').disabled);

test('taps and keys at random never open the panel: each wrong answer makes the next question wait', async () => {
  const page = await suitePage({ seed: 7 });
  const random = seeded(35);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const keys = ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'Enter', 'Enter', 'Backspace', 'Escape', ' ',
    'Tab', 'a', 'x', 'ArrowUp', 'ArrowDown'];
  const waits = new Set();
  const opener = await page.$eval('#adults', (b) => b.getBoundingClientRect().toJSON());
  // All that is looked at after each tap or key, in one call.
  const state = () => page.evaluate(() => {
    const gate = document.getElementById('adult-gate');
    return { gate: gate.open, panel: document.getElementById('adult-panel').open, box: gate.getBoundingClientRect().toJSON(),
      wrong: document.getElementById('adult-gate-wrong').textContent };
  });
  let now = await state();
  for (let i = 0; i < 800; ++i) {
    if (!now.gate) {
      await page.touchscreen.tap(opener.x + opener.width / 2, opener.y + opener.height / 2);
      await page.waitForSelector('#adult-gate[open]');
      now = await state();
    }
    if (random() < 0.5) {
      // A finger anywhere on the gate, as a child taps what is shown.
      await page.touchscreen.tap(now.box.x + random() * now.box.width, now.box.y + random() * now.box.height);
    } else {
      await page.keyboard.press(pick(keys));
    }
    now = await state();
    assert.equal(now.panel, false, `the panel opened at the ${i + 1}th tap or key`);
    const wait = waitLine.exec(now.wrong);
    if (wait) waits.add(Number(wait[1]));
  }
  // The taps and keys did answer, and each wrong answer waited longer than the one before.
  assert.ok(waits.size >= 2, `waits seen: ${[...waits]}`);
  assert.deepEqual([...waits].sort((a, b) => a - b), [2, 4, 8, 16, 32, 60].slice(0, waits.size));
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

test('an adult gets past the gate by touch alone and by keyboard alone; a wrong answer waits, closed or not', async () => {
  for (const by of ['taps', 'keys']) {
    const page = await suitePage();
    const open = async () => {
      if (by === 'keys') {
        // The bar's own key for the panel, which no lesson reads.
        await page.keyboard.down('Alt');
        await page.keyboard.down('Shift');
        await page.keyboard.press('KeyA');
        await page.keyboard.up('Shift');
        await page.keyboard.up('Alt');
      } else {
        const box = await page.$eval('#adults', (b) => b.getBoundingClientRect().toJSON());
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      }
      await page.waitForSelector('#adult-gate[open]');
    };
    await open();
    // Keys typed in the gate are the gate's, and it has the focus from the start.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'adult-gate-answer', by);
    const first = await questionOf(page, 'adult-gate');
    const answer = answerTo(first);
    assert.ok(answer >= 100 && answer <= 999, `${first}: ${answer}`);
    await answerGate(page, 'adult-gate', { by, answer: answer === 999 ? 998 : answer + 1 });
    assert.equal(await isOpen(page, 'adult-panel'), false, by);
    assert.match(await wrongLine(page, 'adult-gate'), waitLine, by);
    assert.equal(await answerable(page, 'adult-gate'), false, `${by}: no answer taken while it waits`);
    // Closing the gate and opening it again does not end the wait.
    await page.keyboard.press('Escape');
    assert.equal(await isOpen(page, 'adult-gate'), false, by);
    await open();
    assert.equal(await answerable(page, 'adult-gate'), false, `${by}: the wait outlasts the gate's closing`);
    await page.waitForFunction(() => document.getElementById('adult-gate-wrong').textContent === 'Here is another question.',
      { timeout: 15000 });
    assert.equal(await page.$eval('#adult-gate-answer', (f) => f.value), '', `${by}: the field is emptied`);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'adult-gate-answer', `${by}: the focus is back`);
    await answerGate(page, 'adult-gate', { by });
    await page.waitForSelector('#adult-panel[open]');
    assert.equal(await isOpen(page, 'adult-gate'), false, by);
    assert.deepEqual(page.faults, [], by);
    await page.browserContext().close();
  }
});

test('erasing asks again: a wrong answer or "Keep them" erases nothing; the right one, by a finger, erases', async () => {
  const page = await suitePage();
  await withRecord(page, [game({}), game({ at: 10 })]);
  await openAdultPanel(page, { by: 'taps' });
  await page.waitForFunction(() => document.getElementById('record-count').textContent === '2 games are kept on this device.');
  // The question shows in place of the button that asked for it.
  const asked = async () => {
    const shown = (id) => page.$eval(id, (e) => e.checkVisibility());
    const [question, button] = [await shown('#erase-confirm'), await shown('#erase-record')];
    assert.notEqual(question, button, 'the question or the button, never both or neither');
    return question;
  };

  await page.click('#erase-record');
  assert.equal(await asked(), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'erase-answer');
  await page.click('#erase-no');
  assert.equal(await asked(), false);

  await page.click('#erase-record');
  const question = await questionOf(page, 'erase');
  await answerGate(page, 'erase', { answer: answerTo(question) - 1 });
  assert.match(await wrongLine(page, 'erase'), waitLine);
  await page.waitForFunction(() => document.getElementById('erase-wrong').textContent === 'Here is another question.',
    { timeout: 15000 });
  assert.equal(await asked(), true);
  await page.click('#erase-no');
  assert.equal((await withRecord(page)).length, 2, 'nothing erased without the right answer');

  await page.click('#erase-record');
  await answerGate(page, 'erase', { by: 'taps' });
  await page.waitForFunction(() => document.getElementById('record-count').textContent === 'No games are kept on this device.');
  assert.deepEqual(await withRecord(page), []);
  assert.equal(await asked(), false);
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

const refused = 'This browser has not agreed to keep this record: it may clear it when the device is short of space. ' +
  'Download the CSV from Results now and then to keep a copy.';

test('the panel asks the browser to keep the record, and says so when it has not agreed', async () => {
  const cases = [{ granted: false, says: refused }];
  // Chromium grants it on its own terms, which a test can set; firefox asks its user, told here to refuse.
  if (!inFirefox) cases.push({ granted: true, says: '' });
  for (const { granted, says } of cases) {
    const page = await suitePage();
    if (granted) await page.browserContext().overridePermissions(origin, ['persistent-storage']);
    await openAdultPanel(page);
    await page.waitForFunction((says) => document.getElementById('record-kept').textContent === says, { timeout: 10000 },
      says);
    assert.equal(await page.evaluate(() => navigator.storage.persisted()), granted);
    assert.equal(await page.$eval('#record-kept', (line) => line.checkVisibility()), Boolean(says));
    await page.browserContext().close();
  }
});

test('the results page the window writes shows no way back to the suite, with games or none; the served one does',
  async () => {
    const data = mkdtempSync(join(scratch, 'window-'));
    const computer = windowRecord(data);
    const none = join(data, 'none.html');
    computer.quorix('--results-page', none);
    computer.play('nAnne{enter}Lee{enter}3310 5 12 ');
    const some = join(data, 'some.html');
    computer.quorix('--results-page', some);
    const written = await serveFolder(data);
    try {
      const pages = [
        [pathToFileURL(none).href, false, /^The games kept on the computer this page was written on\. No games/],
        [pathToFileURL(some).href, false, /^The games kept on the computer this page was written on\. 1 game\.$/],
        [`http://127.0.0.1:${written.address().port}/some.html`, false, /written on\. 1 game\.$/],
        [`${origin}results.html`, true, /^The games kept in this browser on this device\./],
      ];
      for (const [address, back, source] of pages) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.goto(address);
        await page.waitForSelector('body[data-results="ready"]');
        assert.match(await page.$eval('#source', (s) => s.textContent), source, address);
        const link = await page.$eval('#back', (a) => ({ shown: a.checkVisibility(), display: getComputedStyle(a).display,
          height: a.getBoundingClientRect().height }));
        assert.equal(link.shown, back, `${address}: ${JSON.stringify(link)}`);
        assert.equal(link.display === 'none', !back, address);
        assert.equal(link.height > 0, back, address);
        await context.close();
      }
    } finally {
      written.close();
    }
  });
