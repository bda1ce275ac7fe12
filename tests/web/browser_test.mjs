// SPDX-License-Identifier: GPL-3.0-or-later
// The web build in Debian's headless chromium (or firefox-esr,
// SUITE_BROWSER=firefox), from a server on 127.0.0.1:
// each program's first screen, the whole circle of the real-window test, the
// right tune handed to Web Audio, and the page's keys kept from the browser.
// Exits 77 (skipped) where it cannot run.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serveFolder } from '../../scripts/web_server.mjs';
import { answerGate } from './grown_up.mjs';
import {
  inFirefox, launchBrowser, onScreen, openPage, promptPatience, readScreen, screenOf, showsText, titleOf, twinScreen,
  unevenPixels, viewport, waitForScreen, waitForText, waitForTwin, webFolderOrSkip,
} from './suite_page.mjs';

// Only a page that never gets there fails, however busy the machine.
const patiently = { timeout: promptPatience * 1000 };

const webDir = await webFolderOrSkip(`browser tests${inFirefox ? ' in firefox-esr' : ''}`);
const demonstrationPatience = 180;

// The files the page cannot start without (the pad and the adult panel it can).
const pageItself = ['index.html', 'suite_facts.js', 'suite.js', 'suite.wasm'];
let browser, server, address, bare, bareServer;
before(async () => {
  server = await serveFolder(webDir);
  address = `http://127.0.0.1:${server.address().port}/`;
  // The same page in a folder without MENU.DAT.
  bare = mkdtempSync(join(tmpdir(), 'suite-web-'));
  for (const file of pageItself) copyFileSync(join(webDir, file), join(bare, file));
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
      assert.equal(await page.title(), titleOf(program));
      assert.equal(await unevenPixels(page), 0, 'every pixel of the screen is 5 x 6 device pixels');
      assert.deepEqual(page.faults, []);
      await page.close();
    }
  });

// Layout shifts are chromium's measure; firefox-esr reports none to a page.
const noLayoutShifts = inFirefox && 'firefox-esr does not report layout shifts: checked in chromium';

test('the picture is in its place before its first frame: nothing on the page moves when it comes', { skip: noLayoutShifts },
  async () => {
    const phone = { width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true };
    for (const view of [viewport, phone]) {
      const page = await browser.newPage();
      await page.setViewport(view);
      await page.evaluateOnNewDocument(() => {
        window.shifts = [];
        // Each shift with what moved, so that a failure names it.
        const named = (node) => node ? `${node.nodeName}${node.id ? '#' + node.id : ''}${
          node.className ? '.' + node.className : ''}` : '?';
        const place = (r) => `${r.x},${r.y} ${r.width}x${r.height}`;
        new PerformanceObserver((list) => window.shifts.push(...list.getEntries().map(
          (e) => `${e.value} by ${e.sources.map((s) =>
            `${named(s.node)} from ${place(s.previousRect)} to ${place(s.currentRect)}`).join(', ')}`)))
          .observe({ type: 'layout-shift', buffered: true });
        const box = () => JSON.stringify(document.getElementById('screen').getBoundingClientRect());
        // As soon as the picture and the pad are parsed: a slow network can paint them then, before the
        // deferred scripts.
        new MutationObserver((changes, watch) => {
          if (!document.getElementById('pad')) return;
          window.boxBefore = box();
          watch.disconnect();
        }).observe(document, { childList: true, subtree: true });
        window.boxNow = box;
      });
      await page.goto(address);
      await page.waitForFunction(() => document.getElementById('screen').style.width !== '', { timeout: 20000 });
      // A shift is reported with the frame after it.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const { before, after, shifts } = await page.evaluate(() => ({
        before: JSON.parse(window.boxBefore), after: JSON.parse(window.boxNow()), shifts: window.shifts }));
      for (const side of ['left', 'top', 'width', 'height'])
        assert.ok(Math.abs(before[side] - after[side]) < 1, `${view.width} wide: the picture's ${side} ${before[side]} before, ${after[side]} after`);
      assert.deepEqual(shifts, [], `${view.width} wide: layout shifts`);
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

test('a menu file saved as UTF-8 shows on the page as the same menu written in the PC\'s own characters', async () => {
  const fixtures = resolve(fileURLToPath(import.meta.url), '../../menu/fixtures');
  const folder = mkdtempSync(join(tmpdir(), 'suite-utf8-'));
  for (const file of pageItself) copyFileSync(join(webDir, file), join(folder, file));
  const own = await serveFolder(folder);
  try {
    const screens = [];
    for (const fixture of ['utf8_menu.dat', 'pc_menu.dat']) {
      copyFileSync(join(fixtures, fixture), join(folder, 'MENU.DAT'));
      const page = await openPage(browser, `http://127.0.0.1:${own.address().port}/`);
      screens.push(await waitForText(page, 'Klasse 2b - Mme M'));
      // A reader hears the letters as they are, not a blank for each above 127.
      await page.waitForFunction(() => document.getElementById('spoken').textContent.includes('Mme M\u00fcller'),
        patiently)
        .catch(async () => assert.fail(`the live region said: ${await spokenOf(page)}`));
      assert.match(await spokenOf(page), /f\u00fcr Anf\u00e4nger/);
      await page.keyboard.press('ArrowDown');
      await waitToHear(page, /^Z\u00e4hlen, \u00bd und \u00bc$/, 'the hand at the second line');
      await page.close();
    }
    assert.ok(screens[0].equals(screens[1]), 'the two menus differ on the page');
  } finally {
    own.close();
    rmSync(folder, { recursive: true, force: true });
  }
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
    for (const key of ['ArrowDown', 'ArrowUp', ' ', 'PageDown', 'End', 'Tab', 'Shift', 'F12']) await page.keyboard.press(key);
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

// The bar's buttons by Alt+Shift and a letter, which no lesson reads: the sound, full screen, the adults' panel.
test('an adult reaches the bar\'s buttons by Alt+Shift+S, Alt+Shift+F and Alt+Shift+A; Tab stays the suite\'s', async () => {
  const page = await openPage(browser, `${address}?program=pivolen`);
  await waitForText(page, 'Do you want instructions (Y/N)? ');
  const chord = async (letter) => {
    await page.keyboard.down('Alt');
    await page.keyboard.down('Shift');
    await page.keyboard.press(`Key${letter}`);
    await page.keyboard.up('Shift');
    await page.keyboard.up('Alt');
  };
  const pressed = () => page.$eval('#mute', (b) => b.getAttribute('aria-pressed'));
  await chord('S');
  await page.waitForFunction(() => document.getElementById('mute').getAttribute('aria-pressed') === 'true', patiently);
  await chord('S');
  assert.equal(await pressed(), 'false', 'Alt+Shift+S again turns the sound on');
  await chord('F');
  await page.waitForFunction(() => document.fullscreenElement !== null, patiently);
  await chord('F');
  await page.waitForFunction(() => document.fullscreenElement === null, patiently);
  // Past the grown-up's question, answered on the keyboard too.
  await chord('A');
  await page.waitForFunction(() => document.getElementById('adult-gate')?.open, patiently);
  await answerGate(page, 'adult-gate');
  await page.waitForFunction(() => document.getElementById('adult-panel')?.open, patiently);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('adult-panel').open, patiently);
  // None of it reached the lesson, which still asks its question, and Tab is still the suite's.
  assert.ok(showsText(await screenOf(page), 'Do you want instructions (Y/N)? '), 'the question still stands');
  await page.evaluate(() => {
    window.keptKeys = [];
    window.addEventListener('keydown', (event) => window.keptKeys.push([event.key, event.defaultPrevented]));
  });
  await page.keyboard.press('Tab');
  assert.deepEqual(await page.evaluate(() => window.keptKeys), [['Tab', true]], 'Tab is taken by the suite');
  assert.deepEqual(page.faults, []);
  await page.close();
});

const spokenOf = (page) => page.$eval('#spoken', (region) => region.textContent.replace(/\s+/g, ' ').trim());

async function waitToHear(page, pattern, what) {
  await page.waitForFunction((source) => new RegExp(source).test(
    document.getElementById('spoken').textContent.replace(/\s+/g, ' ').trim()), patiently, pattern.source)
    .catch(async () => assert.fail(`${what}: the live region said "${await spokenOf(page)}"`));
  return spokenOf(page);
}

// What a child who listens hears at a facts problem, at a long one and in the menu.
test('a reader hears what the child must answer: "4 plus 7", a long sum as its numbers, the banner, the report, the menu\'s line',
  async () => {
    const page = await openPage(browser, `${address}?program=pivolen`);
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
    const asked = await waitForText(page, 'Add!', 60);
    const [first, second] = readScreen(asked).fact;
    const heard = await waitToHear(page, new RegExp(`^${first} plus ${second}\\b`), `at ${first} + ${second}`);
    assert.match(heard, /Add!/);
    await page.keyboard.type(String(first + second));
    await waitToHear(page, /Push SPACE bar or Esc/, 'at the banner');
    await press('Escape');
    await waitForText(page, 'Do you want to play again? ');
    await waitToHear(page, /You got 1 right in 1 tries, Anne\. That's 100%\. .*Do you want to play again\?/, 'at the report');
    await page.close();

    const long = await openPage(browser, `${address}?program=tambel`);
    await waitForText(long, 'Do you want instructions (Y/N)? ');
    await long.keyboard.press('n');
    await waitForText(long, "What's your first name? ");
    await long.keyboard.type('anne');
    await long.keyboard.press('Enter');
    await waitForText(long, 'And your last name? ');
    await long.keyboard.type('smith');
    await long.keyboard.press('Enter');
    for (const [question, key] of [['How many digits do you want?', '3'], ['How many addends?', '3'],
      ['Your choice? (1-4)', '3'], ['How many problems? (', '3']]) {
      await waitForText(long, question);
      await long.keyboard.press(key);
    }
    await waitForText(long, 'Add the ones column.', 60);
    await waitToHear(long, /^[1-9]\d\d plus [1-9]\d\d plus [1-9]\d\d .*Add the ones column\./, 'at a long sum');
    await long.close();

    const menu = await openPage(browser, address);
    await waitForTwin(menu, twinScreen('quorix'), 'the menu');
    await waitToHear(menu, /Addition Facts .*Exit to DOS/, 'the menu\'s lines');
    for (const [key, line] of [['ArrowDown', 'Subtraction Facts'], ['ArrowDown', 'Long Addition'],
      ['ArrowUp', 'Subtraction Facts']]) {
      await menu.keyboard.press(key);
      assert.equal(await waitToHear(menu, new RegExp(`^${line}$`), `the hand at ${line}`), line);
    }
    assert.deepEqual(menu.faults, []);
    await menu.close();
  });

// Firefox runs no audio clock without a sound server, which these runs have none of.
const noAudioClock = inFirefox && 'firefox-esr plays nothing without a sound server: the tune is checked in chromium';

test('the right tune\'s five notes are handed to Web Audio at their pitches and lengths', { skip: noAudioClock }, async () => {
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
    assert.equal(await page.title(), titleOf(lesson.program), 'the page titled after the lesson');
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
      await press(' ');
      await waitForScreen(page, (s) => !readScreen(s).banner, promptPatience);
    }
    assert.equal(banners > 0, twinBanner, `${lesson.program}: ${banners} continue banners on the page`);
    await press('n');
    await waitForText(page, 'Does anyone else want to play?');
    await press('n');
    await waitForTwin(page, menu, `the menu after ${lesson.program} handed back`);
    assert.equal(await page.title(), titleOf('quorix'));
  }

  await press(...repeated('ArrowDown', lessons.length));
  await waitForTwin(page, twinScreen('quorix', '{down}'.repeat(lessons.length)), 'the hand at the exit line');
  await press('Enter');
  await page.waitForFunction(() => document.body.getAttribute('data-suite') === 'ended', patiently);
  assert.match(await page.$eval('#message', (m) => m.textContent), /ended/);
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('in a class\'s page the suite sits in a frame: a click on its picture or its pad gives it the keyboard', async () => {
  // The class's page comes from a server of its own, as a school's site would.
  const classFolder = mkdtempSync(join(tmpdir(), 'suite-class-'));
  // With the pad up or not, the frame holds the picture at whole multiples, 1600 x 1200.
  writeFileSync(join(classFolder, 'index.html'),
    `<!doctype html><p>Our class</p><iframe src="${address}" width="1900" height="1232"></iframe>`);
  const classServer = await serveFolder(classFolder);
  after(() => {
    classServer.close();
    rmSync(classFolder, { recursive: true, force: true });
  });
  for (const target of ['#screen', '#pad']) {
    const page = await openPage(browser, `http://127.0.0.1:${classServer.address().port}/`,
      { width: 2000, height: 1400, deviceScaleFactor: 1 });
    await page.waitForSelector('iframe');
    const frame = await (await page.$('iframe')).contentFrame();
    await waitForTwin(frame, twinScreen('quorix'), 'the menu in the frame');
    // Row 1 holds no line of the menu, so the click itself moves nothing.
    const box = await (await page.$('iframe')).boundingBox();
    const inFrame = await frame.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    await page.mouse.click(box.x + inFrame.x + 20, box.y + inFrame.y + 3);
    if (target === '#pad') {
      const pad = await frame.$eval('#pad', (p) => p.getBoundingClientRect().toJSON());
      // The pad's own margin, off every button.
      await page.mouse.click(box.x + pad.x + 2, box.y + pad.y + 2);
    }
    await page.keyboard.press('ArrowDown');
    await waitForTwin(frame, twinScreen('quorix', '{down}'), `the arrow after a click on ${target} moved the hand`);
    await page.close();
  }
});

test('with a mouse the pad comes at the first click and the text row under the pointer stays under it', async () => {
  for (const [width, height] of [[1280, 800], [800, 1280], [1600, 1232]]) {
    const page = await openPage(browser, address, { width, height, deviceScaleFactor: 1 });
    await page.waitForFunction(() => document.title.startsWith('QUORIX'), patiently);
    await waitForScreen(page, (s) => s.some((b) => b !== 0), promptPatience);
    const box = () => page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    const rowAt = (b, y) => Math.floor((y - b.y) * 25 / b.height) + 1;
    const before = await box();
    // "Long Addition", row 9, at the start of its text.
    const x = before.x + 6 * before.width / 40, y = before.y + 8.5 * before.height / 25;
    await page.mouse.click(x, y);
    await page.waitForFunction((b) => {
      const now = document.getElementById('screen').getBoundingClientRect();
      return now.width !== b.width || now.height !== b.height;
    }, patiently, before).catch(() => {});
    const after = await box();
    const pad = await page.$eval('#pad', (p) => p.getBoundingClientRect().toJSON());
    assert.ok(pad.width > 0, `${width} x ${height}: the pad came`);
    assert.equal(rowAt(after, y), 9, `${width} x ${height}: the row under the pointer (the picture ${JSON.stringify(before)} then ${JSON.stringify(after)})`);
    await page.mouse.click(x, y);
    await page.waitForFunction(() => document.title.startsWith('TAMBEL'), patiently)
      .catch(() => assert.fail(`${width} x ${height}: the second click on Long Addition did not start it`));
    await page.close();
  }
});

test('the bar fits a phone: one line saying what fits the device, Full screen never wrapped, a mute button and Ctrl+M',
  async () => {
    for (const [width, height, touch] of [[360, 640, true], [333, 500, true], [1600, 1232, false]]) {
      const page = await openPage(browser, address, { width, height, deviceScaleFactor: 1, hasTouch: touch, isMobile: touch });
      await page.waitForFunction(() => document.title.startsWith('QUORIX'), patiently);
      const bar = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        const message = document.getElementById('message');
        return { message: message.textContent, fits: message.scrollWidth <= message.clientWidth,
          full: box('full-screen'), mute: box('mute'), width: innerWidth,
          lineHeight: parseFloat(getComputedStyle(document.getElementById('full-screen')).lineHeight) || 20 };
      });
      const at = `${width} x ${height}`;
      assert.ok(bar.fits, `${at}: the message "${bar.message}" fits its line`);
      assert.equal(/F11/.test(bar.message), !touch, `${at}: "${bar.message}" names F11 only where there is a keyboard`);
      for (const button of [bar.full, bar.mute]) {
        assert.ok(button.right <= bar.width && button.left >= 0, `${at}: a button hangs off the page`);
        assert.ok(button.height < 2 * bar.lineHeight, `${at}: a button wrapped`);
      }
      assert.ok(bar.mute.right <= bar.full.left, `${at}: the mute button beside Full screen`);
      await page.close();
    }
    const page = await openPage(browser, address);
    await waitForTwin(page, twinScreen('quorix'), 'the menu');
    const pressed = () => page.$eval('#mute', (b) => b.getAttribute('aria-pressed'));
    await page.keyboard.down('Control');
    await page.keyboard.press('m');
    await page.keyboard.up('Control');
    assert.equal(await pressed(), 'true', 'Ctrl+M mutes');
    await page.click('#mute');
    assert.equal(await pressed(), 'false', 'the button brings the sound back');
    await waitForTwin(page, twinScreen('quorix'), 'the menu untouched by Ctrl+M');
    await page.close();
  });

test('a hidden tab hands over no tune and holds its sound; shown again, it plays', async () => {
  const page = await openPage(browser, `${address}?program=pivolen`);
  await waitForText(page, 'Do you want instructions (Y/N)? ');
  await page.keyboard.press('n');
  // Another tab brought to the front hides this one, as a child switching tabs does.
  const other = await browser.newPage();
  const hide = async (hidden) => {
    await (hidden ? other : page).bringToFront();
    await page.waitForFunction((h) => document.hidden === h, patiently, hidden);
  };
  await waitForText(page, "What's your first name? ");
  await page.keyboard.type('ann');
  await page.keyboard.press('Enter');
  await page.keyboard.type('lee');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Your choice? (1-4) ');
  await hide(true);
  const before = await page.evaluate(() => window.handedSound.length);
  // The demonstration plays tunes of its own accord.
  await page.keyboard.press('1');
  await page.keyboard.press('5');
  await waitForScreen(page, (s) => readScreen(s).banner, demonstrationPatience);
  await new Promise((done) => setTimeout(done, 2000));
  assert.equal(await page.evaluate(() => window.handedSound.length), before, 'no tune handed over while hidden');
  assert.notEqual(await page.evaluate(() => window.soundContext.state), 'running', 'the sound held while hidden');
  await hide(false);
  await page.keyboard.press(' ');
  await page.waitForFunction((n) => window.handedSound.length > n, { timeout: 60000 }, before)
    .catch(() => assert.fail('shown again, the tab hands over no tune'));
  await other.close();
  await page.close();
});

test('for every reader: the canvas labelled, the prompts spoken politely, pinch zoom allowed, the title names the suite',
  async () => {
    const page = await openPage(browser, `${address}?program=pivolen`);
    await waitForText(page, 'Do you want instructions (Y/N)? ');
    assert.ok(await page.$eval('#screen', (c) => c.getAttribute('aria-label')), 'the canvas has a label');
    await page.waitForFunction(() => document.querySelector('[aria-live=polite]').textContent.includes(
      'Do you want instructions (Y/N)?'), patiently)
      .catch(() => assert.fail('the live region never said the question'));
    assert.doesNotMatch(await page.$eval('meta[name=viewport]', (m) => m.content), /user-scalable|maximum-scale/);
    assert.equal(await page.title(), 'PIVOLEN \u2013 Arithmetic Suite');
    await page.close();
  });
