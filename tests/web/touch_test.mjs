// SPDX-License-Identifier: GPL-3.0-or-later
// The web build played with a finger, in Debian's headless chromium with touch
// emulation: the key pad beside the picture from the start and the size of its
// buttons, whole PIVOLEN and TAMBEL games by taps alone with the pad following
// each question, the drawn caps of the banner, the way back after the end, and
// the address following the program. Exits 77 (skipped) where it cannot run.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { serveFolder } from '../../scripts/web_server.mjs';
import {
  difference, launchBrowser, onScreen, openPage, promptPatience, readScreen, screenOf, showsText, twinScreen,
  waitForScreen, waitForText, waitForTwin, webFolderOrSkip,
} from './suite_page.mjs';

// Only a page that never gets there fails, however busy the machine.
const patiently = { timeout: promptPatience * 1000 };

const webDir = await webFolderOrSkip('touch tests');
// A 10.1-inch tablet of 1280 x 800 CSS pixels, both ways up.
const tablet = { width: 1280, height: 800, inches: 10.1 };
const touch = { deviceScaleFactor: 1, hasTouch: true, isMobile: true };
// The pad beside a picture of 1600 x 1200, whole multiples 5 x 6, so the page
// can be held to the headless twin exactly while the pad is up.
const besidePad = { width: 1900, height: 1232, ...touch };

let browser, server, address;
before(async () => {
  server = await serveFolder(webDir);
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
});

const boxOf = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
});

// A finger on the pad's button for this key (a keydown's key value, or "letters", "digits", "shift").
async function tapKey(page, key) {
  const box = await boxOf(page, `#pad button[data-key="${key === ' ' ? ' ' : key}"]`);
  await page.touchscreen.tap(box.left + box.width / 2, box.top + box.height / 2);
}

async function tapKeys(page, ...keys) { for (const key of keys) await tapKey(page, key); }

// A finger on the picture's text row `row`, a third of the way across.
async function tapRow(page, row) {
  const box = await boxOf(page, '#screen');
  await page.touchscreen.tap(box.left + box.width / 3, box.top + (row - 0.5) * box.height / 25);
}

const padShown = (page) => page.$eval('#pad', (pad) => getComputedStyle(pad).display !== 'none');

const padPage = (page) => page.$eval('#pad', (pad) => pad.className);
const pictureBox = (page) => boxOf(page, '#screen');

// A finger on the picture at text row `row`, column `column` (1-40).
async function tapCell(page, row, column) {
  const box = await pictureBox(page);
  await page.touchscreen.tap(box.left + (column - 0.5) * box.width / 40, box.top + (row - 0.5) * box.height / 25);
}

// The pad on the page the question brings up, with no hand on its page buttons.
async function expectPage(page, want, question) {
  await page.waitForFunction((w) => document.getElementById('pad').className === w, patiently, want)
    .catch(() => {});
  assert.equal(await padPage(page), want, `the pad at "${question}"`);
}

const phone = { width: 390, height: 844 };
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

test('where a finger is the pointer the pad is there from the start: the row under the first tap stays, two taps start a lesson, buttons of 9 mm',
  async () => {
    const pixelsPerMm = Math.hypot(tablet.width, tablet.height) / (tablet.inches * 25.4);
    for (const [way, width, height] of [['phone', phone.width, phone.height], ['landscape', tablet.width, tablet.height],
      ['portrait', tablet.height, tablet.width]]) {
      const page = await openPage(browser, address, { width, height, ...touch });
      // Smoothly scaled here, the screen cannot be read back: the menu is known by its title and its first frame.
      await page.waitForFunction(() => document.title.startsWith('QUORIX'), patiently);
      await waitForScreen(page, (s) => s.some((b) => b !== 0), promptPatience);
      await pause(500);
      assert.equal(await padShown(page), true, `${way}: the pad before a touch`);
      const before = await pictureBox(page);
      const pad = await boxOf(page, '#pad');
      if (way === 'landscape') assert.ok(before.right <= pad.left + 0.5, `${way}: the pad beside the picture`);
      else assert.ok(before.bottom <= pad.top + 0.5, `${way}: the pad below the picture`);
      assert.ok(Math.abs(before.width / before.height - 4 / 3) < 0.01, `${way}: the picture at 4:3`);
      // "Long Addition" is row 9: the first tap brings the hand, the second, on the same row, starts it.
      await tapRow(page, 9);
      await page.waitForFunction(() => window.handedSound.length >= 2, patiently)
        .catch(() => assert.fail(`${way}: the first tap moved no hand`));
      assert.deepEqual(await pictureBox(page), before, `${way}: the picture stays where the finger found it`);
      await tapRow(page, 9);
      await page.waitForFunction(() => document.title.startsWith('TAMBEL'), patiently)
        .catch(() => assert.fail(`${way}: the second tap on Long Addition did not start it`));
      if (way !== 'phone')
        for (const keys of ['digits', 'letters']) {
          if (keys === 'letters') await tapKey(page, 'letters');
          const buttons = await page.$$eval('#pad button', (all) => all.map((b) => {
            const r = b.getBoundingClientRect();
            return { key: b.dataset.key, width: r.width, height: r.height };
          }));
          for (const b of buttons)
            assert.ok(Math.min(b.width, b.height) >= 9 * pixelsPerMm,
              `${way}, ${keys}: "${b.key}" is ${(Math.min(b.width, b.height) / pixelsPerMm).toFixed(1)} mm`);
        }
      await page.keyboard.press('Shift');
      assert.equal(await padShown(page), false, `${way}: a real key puts the pad away`);
      assert.deepEqual(page.faults, []);
      await page.close();
    }
  });

// The pad's buttons as the finger finds them: the smallest side of any, and
// how far ESC stands from the nearest other, in CSS pixels.
const padFigures = (page) => page.$$eval('#pad button', (all) => {
  const boxes = all.map((b) => ({ key: b.dataset.key, r: b.getBoundingClientRect() }));
  const esc = boxes.find((b) => b.key === 'Escape');
  const apart = (a, b) => Math.hypot(Math.max(0, b.left - a.right, a.left - b.right),
    Math.max(0, b.top - a.bottom, a.top - b.bottom));
  const smallest = boxes.reduce((s, b) => (Math.min(b.r.width, b.r.height) < s.size
    ? { size: Math.min(b.r.width, b.r.height), key: b.key } : s), { size: Infinity, key: '' });
  return { smallest, esc: Math.min(esc.r.width, esc.r.height),
    gap: Math.min(...boxes.filter((b) => b !== esc).map((b) => apart(esc.r, b.r))) };
});

test('keys a finger can hit: on a phone and a 10-inch tablet, both ways up, every key 7 mm or 9 mm, ESC half a key apart',
  async () => {
    const shapes = [['phone upright', 390, 844, 44], ['phone on its side', 844, 390, 44],
      ['tablet upright', 800, 1280, 53], ['tablet on its side', 1280, 800, 53]];
    for (const [shape, width, height, least] of shapes) {
      const page = await openPage(browser, `${address}?program=tambel`, { width, height, ...touch });
      await waitForText(page, 'Do you want instructions (Y/N)? ').catch(() => {});
      await page.waitForFunction(() => document.querySelector('#pad button[data-key=Escape]'), patiently);
      for (const keys of ['digits', 'letters']) {
        if (keys === 'letters') await tapKey(page, 'letters');
        await expectPage(page, keys, `${shape}, the ${keys} turned by hand`);
        const { smallest, esc, gap } = await padFigures(page);
        console.log(`# ${shape} ${width} x ${height}, ${keys}: smallest key ${smallest.size.toFixed(1)} px ("${
          smallest.key}"), ESC ${gap.toFixed(1)} px from the nearest key (${(gap / esc).toFixed(2)} of a key)`);
        assert.ok(smallest.size >= least, `${shape}, ${keys}: "${smallest.key}" is ${smallest.size.toFixed(1)} px`);
        assert.ok(gap >= esc / 2, `${shape}, ${keys}: ESC only ${gap.toFixed(1)} px from a key of ${esc.toFixed(1)}`);
      }
      assert.deepEqual(page.faults, []);
      await page.close();
    }
  });

// Each tap moves the hand to another line, so that none is taken for ENTER:
// the blank rows between lines, and the rows of text, are each a line's.
test('a tap on any row of a menu line\'s band brings the hand to that line, as the twin does', async () => {
  const page = await openPage(browser, address, besidePad);
  await waitForTwin(page, twinScreen('quorix'), 'the menu');
  let script = '';
  for (const row of [8, 10, 12, 15, 6, 13, 16, 14, 17, 9, 7, 11, 18, 5]) {
    await tapRow(page, row);
    script += `{tap ${row}}`;
    await waitForTwin(page, twinScreen('quorix', script), `the hand after a tap on row ${row}`);
  }
  assert.deepEqual(page.faults, []);
  await page.close();
});

// The answers of a facts problem, read from its large digits.
async function answerFact(page, wrong) {
  const seen = await waitForScreen(page, (s) => {
    const read = readScreen(s);
    return !read.banner && read.fact.every((d) => d >= 0) && read.rows.some((r) => r.includes('Add!'));
  }, promptPatience);
  const { fact } = readScreen(seen);
  assert.ok(fact.every((d) => d >= 0), `no problem showed${onScreen(seen)}`);
  const total = String(fact[0] + fact[1]).split('');
  if (wrong) total[total.length - 1] = String((Number(total.at(-1)) + 1) % 10);
  await expectPage(page, 'digits', 'Add!');
  await tapKeys(page, ...total);
}

test('PIVOLEN by taps alone: the pad turns to each question\'s page, names with a hyphen and an apostrophe, the drawn caps are keys',
  async () => {
    const page = await openPage(browser, `${address}?program=pivolen`, besidePad);
    await waitForText(page, 'Do you want instructions (Y/N)? ');
    await expectPage(page, 'digits', 'instructions (Y/N)');
    await tapKey(page, 'y');
    // The instructions' banner: a tap on "or" is nothing, one on the SPACE bar turns the page.
    const first = await waitForScreen(page, (s) => readScreen(s).banner, promptPatience);
    await tapCell(page, 24, 32);
    await tapCell(page, 24, 10);
    await waitForScreen(page, (s) => readScreen(s).banner && difference(s, first), promptPatience);
    assert.notEqual(difference(await screenOf(page), first), '', 'the SPACE bar turned the page');
    // Its Esc cap leaves the game, as ESC does.
    await tapCell(page, 24, 38);
    await waitForText(page, 'Do you want to play again? ');
    await tapKey(page, 'y');
    await waitForText(page, "What's your first name? ");
    await expectPage(page, 'letters', "What's your first name?");
    await tapKeys(page, 'j', 'o', '-', 'a', 'n', 'n', 'Enter');
    await waitForText(page, 'And your last name? ');
    await tapKeys(page, 'shift', 'o', "'", 'shift', 'n', 'e', 'i', 'l', 'l', 'Enter');
    await waitForText(page, "And your last name? O'Neill");
    await waitForText(page, 'Your choice? (1-4)');
    await expectPage(page, 'digits', 'Your choice?');
    await tapKey(page, '3');
    await waitForText(page, 'How many problems? (');
    await expectPage(page, 'digits', 'How many problems?');
    await tapKeys(page, '3');
    for (let problem = 1; problem <= 3; ++problem) {
      await answerFact(page, problem === 2);
      const banner = await waitForScreen(page, (s) => readScreen(s).banner, 30);
      assert.ok(readScreen(banner).banner, `no continue banner after problem ${problem}${onScreen(banner)}`);
      await tapCell(page, 24, 10);
      await waitForScreen(page, (s) => !readScreen(s).banner, promptPatience);
    }
    const report = await waitForText(page, 'Do you want to play again? ');
    assert.match(readScreen(report).rows.join(' '), /You got 2 right in .*\b3 tries, Jo-ann\. .*That's 67%\./);
    await expectPage(page, 'digits', 'Do you want to play again?');
    assert.deepEqual(page.faults, []);
    await page.close();
  });

test('TAMBEL by taps alone, the pad following each question, and a reload after the hand-over opens the menu',
  async () => {
    const page = await openPage(browser, `${address}?program=tambel`, besidePad);
    await waitForText(page, 'Do you want instructions (Y/N)? ');
    await page.touchscreen.tap(5, 5);
    await tapKey(page, 'n');
    await waitForText(page, "What's your first name? ");
    await expectPage(page, 'letters', "What's your first name?");
    await tapKeys(page, 's', 'a', 'm', 'Enter', 'l', 'e', 'e', 'Enter');
    for (const [question, key] of [['How many digits do you want?', '2'], ['How many addends?', '2'],
      ['Your choice? (1-4)', '3'], ['How many problems? (', '3']]) {
      await waitForText(page, question);
      await expectPage(page, 'digits', question);
      await tapKey(page, key);
    }
    // Step by step: a digit for each column, right or wrong, until the banner.
    for (let problem = 1; problem <= 3; ++problem) {
      let screen = await screenOf(page);
      for (let digit = 0; digit < 8 && !readScreen(screen).banner; ++digit) {
        await waitForScreen(page, (s) => readScreen(s).banner || showsText(s, 'column'), promptPatience);
        if (readScreen(await screenOf(page)).banner) break;
        await expectPage(page, 'digits', 'Add the column');
        await tapKey(page, '1');
        screen = await waitForScreen(page, (s) => readScreen(s).banner, 3);
      }
      screen = await waitForScreen(page, (s) => readScreen(s).banner, 30);
      assert.ok(readScreen(screen).banner, `no continue banner after problem ${problem}${onScreen(screen)}`);
      await tapCell(page, 24, 10);
      await waitForScreen(page, (s) => !readScreen(s).banner, promptPatience);
    }
    await waitForText(page, 'Do you want to play again? ');
    await expectPage(page, 'digits', 'Do you want to play again?');
    await tapKey(page, 'n');
    await waitForText(page, 'Does anyone else want to play?');
    await tapKey(page, 'n');
    await waitForTwin(page, twinScreen('quorix'), 'the menu after the hand-over');
    assert.equal(new URL(page.url()).searchParams.get('program'), 'quorix', 'the address follows the program');
    await page.reload();
    await waitForTwin(page, twinScreen('quorix'), 'the menu after a reload');
    assert.deepEqual(page.faults, []);
    await page.close();
  });

test('after Exit to DOS or an error a large Start again, by a tap, ENTER or SPACE, starts the menu again in the same page', async () => {
  const page = await openPage(browser, address, besidePad);
  await waitForTwin(page, twinScreen('quorix'), 'the menu');
  for (const how of ['tap', 'Enter', ' ']) {
    await tapRow(page, 18);
    await tapRow(page, 18);
    await page.waitForFunction(() => document.body.getAttribute('data-suite') === 'ended', patiently);
    assert.equal(await padShown(page), false, 'no pad at the end');
    const again = await boxOf(page, '#again');
    assert.ok(again.width >= 150 && again.height >= 50, `a large Start again: ${again.width} x ${again.height}`);
    if (how === 'tap') await page.touchscreen.tap(again.left + again.width / 2, again.top + again.height / 2);
    else await page.keyboard.press(how === ' ' ? 'Space' : how);
    await waitForTwin(page, twinScreen('quorix'), `the menu again after ${how === ' ' ? 'SPACE' : how}`);
    await page.touchscreen.tap(5, 5);
  }
  // A program's error: its message waits for a key, then the same way back.
  await page.goto(`${address}?program=command`);
  await waitForTwin(page, twinScreen('command'), 'the message for a name outside the suite');
  await page.keyboard.press('x');
  await page.waitForFunction(() => document.body.getAttribute('data-suite') === 'failed', patiently);
  await page.keyboard.press('Enter');
  await waitForTwin(page, twinScreen('quorix'), 'the menu again after the error');
  assert.deepEqual(page.faults, []);
  await page.close();
});
