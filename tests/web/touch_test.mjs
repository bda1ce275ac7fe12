// The web build played with a finger, in Debian's headless chromium with touch
// emulation: the key pad beside the picture and the size of its buttons, a
// whole facts game and the menu by taps alone, and the page starting again
// with its server gone. Exits 77 (skipped) where it cannot run.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';

import { serveFolder } from '../../scripts/web_server.mjs';
import {
  launchBrowser, onScreen, openPage, promptPatience, readScreen, showsText, twinScreen, waitForScreen, waitForText,
  waitForTwin, webFolderOrSkip,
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

test('the pad comes at the first touch beside the picture, never over it, with buttons of 9 mm, and goes at a real key',
     async () => {
       const pixelsPerMm = Math.hypot(tablet.width, tablet.height) / (tablet.inches * 25.4);
       for (const [way, width, height] of [['landscape', tablet.width, tablet.height], ['portrait', tablet.height, tablet.width]]) {
         const page = await openPage(browser, address, { width, height, ...touch });
         await waitForText(page, 'Exit to DOS');
         assert.equal(await padShown(page), false, `${way}: no pad before a touch`);
         await page.touchscreen.tap(width / 2, 5);
         await page.waitForFunction(() => getComputedStyle(document.getElementById('pad')).display !== 'none');
         for (const keys of ['digits', 'letters']) {
           if (keys === 'letters') await tapKey(page, 'letters');
           // The picture follows the pad: wait for it to settle beside it.
           await page.waitForFunction(() => {
             const s = document.getElementById('screen').getBoundingClientRect();
             const p = document.getElementById('pad').getBoundingClientRect();
             return s.right <= p.left + 0.5 || s.bottom <= p.top + 0.5;
           }, patiently).catch(() => {});
           const picture = await boxOf(page, '#screen');
           const pad = await boxOf(page, '#pad');
           if (way === 'landscape') assert.ok(picture.right <= pad.left + 0.5, `${way}: the pad beside the picture`);
           else assert.ok(picture.bottom <= pad.top + 0.5, `${way}: the pad below the picture`);
           assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.01, `${way}: the picture at 4:3`);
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

test('PIVOLEN\'s Do it yourself played by taps alone reaches the report with the right score', async () => {
  const page = await openPage(browser, `${address}?program=pivolen`, besidePad);
  await waitForText(page, 'Do you want instructions (Y/N)? ');
  await page.touchscreen.tap(5, 5);
  await tapKey(page, 'n');
  await waitForText(page, "What's your first name? ");
  await tapKeys(page, 'letters', 'shift', 'a', 'n', 'n', 'e', 'Enter');
  await waitForText(page, "What's your first name? Anne");
  await tapKeys(page, 'shift', 's', 'm', 'i', 't', 'x', 'Backspace', 'h', 'Enter');
  await waitForText(page, 'And your last name? Smith');
  await tapKeys(page, 'digits', '3');
  await waitForText(page, 'How many problems? (');
  await tapKeys(page, '3', 'Enter');

  const problems = 3, wrongOne = 2;
  for (let problem = 1; problem <= problems; ++problem) {
    const seen = await waitForScreen(page, (s) => {
      const read = readScreen(s);
      return !read.banner && read.fact.every((d) => d >= 0) && read.rows.some((r) => r.includes('Add!'));
    }, promptPatience);
    const { fact } = readScreen(seen);
    assert.ok(fact.every((d) => d >= 0), `problem ${problem} never showed${onScreen(seen)}`);
    const total = String(fact[0] + fact[1]).split('');
    // One wrong digit, the last, in one problem.
    if (problem === wrongOne) total[total.length - 1] = String((Number(total.at(-1)) + 1) % 10);
    await tapKeys(page, ...total);
    const banner = await waitForScreen(page, (s) => readScreen(s).banner, 30);
    assert.ok(readScreen(banner).banner, `no continue banner after problem ${problem}${onScreen(banner)}`);
    await tapKey(page, ' ');
    await waitForScreen(page, (s) => !readScreen(s).banner, promptPatience);
  }
  const report = await waitForText(page, 'Do you want to play again? ');
  // The sentence is wrapped in its box, beside the pictures.
  assert.match(readScreen(report).rows.join(' '), /You got 2 right in .*\b3 tries, Anne\. .*That's 67%\./);
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('the menu by taps: one tap moves the hand with the arrows\' notes, a second starts TAMBEL', async () => {
  const page = await openPage(browser, address, besidePad);
  await waitForTwin(page, twinScreen('quorix'), 'the menu');
  await page.touchscreen.tap(5, 5);
  await page.waitForFunction(() => getComputedStyle(document.getElementById('pad')).display !== 'none');
  const notesBefore = await page.evaluate(() => window.handedSound.length);
  await tapRow(page, 9);
  await waitForTwin(page, twinScreen('quorix', '{down}{down}'), 'the hand beside Long Addition');
  assert.equal(await page.evaluate(() => window.handedSound.length) - notesBefore, 2, 'two down notes');
  await tapRow(page, 9);
  await waitForText(page, 'Do you want instructions (Y/N)? ');
  assert.equal(await page.title(), 'TAMBEL');
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('the page can be installed, and after one visit starts with its server gone, with the MENU.DAT it last had', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'suite-offline-'));
  for (const file of ['index.html', 'key_pad.js', 'service_worker.js', 'manifest.webmanifest', 'icon-192.png',
                      'icon-512.png', 'suite.js', 'suite.wasm'])
    symlinkSync(resolve(webDir, file), join(folder, file));
  copyFileSync(join(webDir, 'MENU.DAT'), join(folder, 'MENU.DAT'));
  const own = await serveFolder(folder);
  try {
    const page = await openPage(browser, `http://127.0.0.1:${own.address().port}/`);
    await waitForTwin(page, twinScreen('quorix'), 'the menu on the first visit');
    await page.waitForFunction(() => navigator.serviceWorker?.controller, patiently)
        .catch(() => assert.fail('no service worker keeps the page'));
    // What chromium asks of a page before it offers to install it: a manifest with its icons, a worker.
    const { installabilityErrors } = await (await page.createCDPSession()).send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'the page can be installed');

    // A teacher edits the menu: the next visit with the network shows it.
    writeFileSync(join(folder, 'MENU.DAT'), 'Our Sums\r\n2.0\r\n1\r\nAdding up,tambel\r\n');
    await page.reload();
    await waitForText(page, 'Adding up');

    own.close();
    own.closeAllConnections();
    await page.reload();
    await waitForText(page, 'Adding up');
    assert.ok(showsText(await waitForScreen(page, () => true, 0), 'Our Sums'));
    assert.deepEqual(page.faults, []);
    await page.close();
  } finally {
    own.close();
    rmSync(folder, { recursive: true, force: true });
  }
});
