// The web build in Debian's headless chromium, from a server on 127.0.0.1:
// each program's first screen, the whole circle of the real-window test, the
// right tune handed to Web Audio, and the page's keys kept from the browser.
// Exits 77 (skipped) where it cannot run.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';

import { serveFolder } from '../../scripts/web_server.mjs';
import {
  launchBrowser, onScreen, openPage, promptPatience, readScreen, screenOf, showsText, twinScreen, unevenPixels,
  waitForScreen, waitForText, waitForTwin, webFolderOrSkip,
} from './suite_page.mjs';

// Only a page that never gets there fails, however busy the machine.
const patiently = { timeout: promptPatience * 1000 };

const webDir = await webFolderOrSkip('browser tests');
const demonstrationPatience = 180;

let browser, server, address, bare, bareServer;
before(async () => {
  server = await serveFolder(webDir);
  address = `http://127.0.0.1:${server.address().port}/`;
  // The same page in a folder without MENU.DAT.
  bare = mkdtempSync(join(tmpdir(), 'suite-web-'));
  for (const file of ['index.html', 'suite.js', 'suite.wasm']) symlinkSync(resolve(webDir, file), join(bare, file));
  bareServer = await serveFolder(bare);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
  bareServer?.close();
  if (bare) rmSync(bare, { recursive: true, force: true });
});

test('each program opens by its name in the address, its first screen the twin\'s, the page titled after it',
     async () => {
       for (const program of ['quorix', 'pivolen', 'pivosta', 'tambel', 'tamsik', 'TamBel']) {
         const page = await openPage(browser, `${address}index.html?program=${program}`);
         await waitForTwin(page, twinScreen(program), `${program}'s first screen`);
         assert.equal(await page.title(), program.toUpperCase());
         assert.equal(await unevenPixels(page), 0, 'every pixel of the screen is 5 x 6 device pixels');
         assert.deepEqual(page.faults, []);
         await page.close();
       }
     });

test('a name outside the suite, a folder without MENU.DAT and one without the program get messages on the page', async () => {
  const page = await openPage(browser, `${address}?program=command`);
  await waitForTwin(page, twinScreen('command'), 'the message for a name outside the suite');
  await page.close();

  const bareAddress = `http://127.0.0.1:${bareServer.address().port}/`;
  const missing = await openPage(browser, bareAddress);
  await waitForText(missing, 'MENU.DAT in the folder');
  const text = readScreen(await screenOf(missing)).rows.join(' ');
  assert.ok(text.includes(bareAddress), `the message names the page's address ${bareAddress}: ${text}`);
  await missing.close();

  // As on the desktop, the file's name may be in lower case.
  copyFileSync(join(webDir, 'MENU.DAT'), join(bare, 'menu.dat'));
  const lower = await openPage(browser, bareAddress);
  await waitForTwin(lower, twinScreen('quorix'), 'the menu from menu.dat');
  await lower.close();

  rmSync(join(bare, 'suite.wasm'));
  const broken = await openPage(browser, bareAddress);
  await broken.waitForFunction(() => document.body.getAttribute('data-suite') === 'fault', patiently);
  assert.match(await broken.$eval('#fault', (f) => f.textContent), /suite\.wasm could not be loaded/);
  await broken.close();
});

test('the suite\'s keys are kept from the browser, its shortcuts are not; F11, Alt+Enter and the button switch full screen',
     async () => {
       const page = await openPage(browser, address);
       await waitForTwin(page, twinScreen('quorix'), 'the menu');
       // A page long enough to scroll, to show that nothing does.
       await page.evaluate(() => {
         document.documentElement.style.overflow = document.body.style.overflow = 'auto';
         document.body.style.height = '5000px';
         window.keptKeys = [];
         window.addEventListener('keydown', (event) => window.keptKeys.push([event.key, event.defaultPrevented]));
       });
       for (const key of ['ArrowDown', 'ArrowUp', 'Space', 'PageDown', 'End', 'Tab', 'Shift', 'F12']) await page.keyboard.press(key);
       assert.deepEqual(await page.evaluate(() => window.keptKeys), [
         ['ArrowDown', true], ['ArrowUp', true], [' ', true], ['PageDown', true], ['End', true], ['Tab', true],
         ['Shift', false], ['F12', false],
       ]);
       assert.equal(await page.evaluate(() => window.scrollY), 0);

       await page.keyboard.press('F11');
       await page.waitForFunction(() => document.fullscreenElement !== null, patiently);
       await page.keyboard.down('Alt');
       await page.keyboard.press('Enter');
       await page.keyboard.up('Alt');
       await page.waitForFunction(() => document.fullscreenElement === null, patiently);
       await page.click('#full-screen');
       await page.waitForFunction(() => document.fullscreenElement !== null, patiently);
       await page.close();
     });

test('the right tune\'s five notes are handed to Web Audio at their pitches and lengths', async () => {
  const page = await openPage(browser, `${address}?program=tambel`);
  await waitForText(page, 'Do you want instructions (Y/N)? ');
  const before = await page.evaluate(() => window.handedSound.length);
  await page.keyboard.press('y');
  // The first page of instructions pauses on the clock, then shows the banner with the tune.
  const seen = await waitForScreen(page, (s) => readScreen(s).banner, 60);
  assert.ok(readScreen(seen).banner, `no continue banner after the first page of instructions${onScreen(seen)}`);
  const handed = await page.evaluate((from) => window.handedSound.slice(from), before);
  assert.equal(handed.length, 1, 'one tune at the banner');
  await page.waitForFunction(() => window.soundStates.includes('running'), patiently)
      .catch(() => assert.fail('the audio clock never ran for the tune'));
  const notes = soundingNotes(handed[0]);
  // B flat 2, E flat 3, A flat 3, E flat 3, A flat 3, 1/30 of a whole note at 120 a minute, sounding 7/8 of it.
  const pitches = [233.08, 311.13, 415.30, 311.13, 415.30];
  const noteSeconds = 2 / 30, soundSeconds = noteSeconds * 7 / 8;
  assert.equal(notes.length, pitches.length, JSON.stringify(notes));
  notes.forEach((note, i) => {
    assert.ok(Math.abs(note.frequency / pitches[i] - 1) < 0.01, `note ${i + 1} at ${note.frequency} Hz`);
    assert.ok(Math.abs(note.seconds - soundSeconds) < 0.003, `note ${i + 1} sounds ${note.seconds} s`);
    if (i > 0) assert.ok(Math.abs(note.start - notes[i - 1].start - noteSeconds) < 0.003, `note ${i + 1} starts late`);
  });
  await page.close();
});

// The runs of sound between silences, each with its start, length and pitch
// (from the upward zero crossings of its square wave).
function soundingNotes({ rate, samples }) {
  const notes = [];
  const quiet = Math.round(rate * 0.002);  // a rest, not a zero crossing
  for (let i = 0; i < samples.length;) {
    while (i < samples.length && samples[i] === 0) ++i;
    if (i >= samples.length) break;
    let end = i, still = 0;
    for (let j = i; j < samples.length && still < quiet; ++j) {
      if (samples[j] === 0) ++still;
      else { still = 0; end = j + 1; }
    }
    let ups = 0, first = -1, last = -1;
    for (let j = i + 1; j < end; ++j)
      if (samples[j - 1] < 0 && samples[j] >= 0) {
        if (first < 0) first = j;
        last = j;
        ++ups;
      }
    notes.push({ start: i / rate, seconds: (end - i) / rate, frequency: ups > 1 ? (ups - 1) * rate / (last - first) : 0 });
    i = end;
  }
  return notes;
}

function repeated(key, times) { return Array(times).fill(key); }

test('the whole circle: each lesson from the menu and back, then out by the exit line', async () => {
  const lessons = [
    { program: 'pivolen', downs: 0, sizeQuestions: [] },
    { program: 'pivosta', downs: 1, sizeQuestions: [] },
    { program: 'tambel', downs: 2, sizeQuestions: [['How many digits do you want? (2-5)', '2'], ['How many addends? (2-4)', '2']] },
    { program: 'tamsik', downs: 3, sizeQuestions: [['How many digits do you want? (2-5)', '2']] },
  ];
  const page = await openPage(browser, address);
  const menu = twinScreen('quorix');
  await waitForTwin(page, menu, 'the menu at start');
  const press = async (...keys) => { for (const key of keys) await page.keyboard.press(key); };

  for (const lesson of lessons) {
    const downs = '{down}'.repeat(lesson.downs);
    if (lesson.downs) {
      await press(...repeated('ArrowDown', lesson.downs));
      await waitForTwin(page, twinScreen('quorix', downs), `the hand beside ${lesson.program}`);
    }
    await press('Enter');
    await waitForText(page, 'Do you want instructions (Y/N)? ');
    assert.equal(await page.title(), lesson.program.toUpperCase(), 'the page titled after the lesson');
    await press('n');
    await waitForText(page, "What's your first name? ");
    await page.keyboard.type('anne');
    await waitForText(page, "What's your first name? anne");
    await press('Enter');
    await waitForText(page, 'And your last name? ');
    await page.keyboard.type('smith');
    await waitForText(page, 'And your last name? smith');
    await press('Enter');
    let sizeKeys = '';
    for (let asked = 0; ;) {
      const question = lesson.sizeQuestions[asked];
      const seen = await waitForScreen(page, (s) => showsText(s, 'Your choice? (1-4) ') || (question && showsText(s, question[0])), promptPatience);
      if (showsText(seen, 'Your choice? (1-4) ')) break;
      assert.ok(question && showsText(seen, question[0]), `${lesson.program}: neither the option menu nor a size question${onScreen(seen)}`);
      await press(question[1]);
      sizeKeys += question[1];
      ++asked;
    }
    await press('1');
    await waitForText(page, 'How many problems? (');
    await press('1');

    // Whether one problem's demonstration ends at a banner is the lesson's business; the page does as the twin.
    const twinBanner = readScreen(twinScreen('quorix', `${downs}{enter}Nanne{enter}smith{enter}${sizeKeys}11`)).banner;
    let banners = 0;
    for (;;) {
      const seen = await waitForScreen(page, (s) => readScreen(s).banner || showsText(s, 'Do you want to play again? '), demonstrationPatience);
      if (showsText(seen, 'Do you want to play again? ')) break;
      assert.ok(readScreen(seen).banner, `${lesson.program}: neither a continue banner nor the report${onScreen(seen)}`);
      ++banners;
      await press('Space');
      await waitForScreen(page, (s) => !readScreen(s).banner, promptPatience);
    }
    assert.equal(banners > 0, twinBanner, `${lesson.program}: ${banners} continue banners on the page`);
    await press('n');
    await waitForText(page, 'Does anyone else want to play?');
    await press('n');
    await waitForTwin(page, menu, `the menu after ${lesson.program} handed back`);
    assert.equal(await page.title(), 'QUORIX');
  }

  await press(...repeated('ArrowDown', lessons.length));
  await waitForTwin(page, twinScreen('quorix', '{down}'.repeat(lessons.length)), 'the hand at the exit line');
  await press('Enter');
  await page.waitForFunction(() => document.body.getAttribute('data-suite') === 'ended', patiently);
  assert.match(await page.$eval('#message', (m) => m.textContent), /ended/);
  assert.deepEqual(page.faults, []);
  await page.close();
});
