// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a bad network, in Debian's headless chromium (or firefox-esr,
// SUITE_BROWSER=firefox), each case on a server of its own (its own origin,
// so its own service worker and copies): starting with the server gone, a
// server that keeps still, a first visit whose files never come or come
// slowly, a MENU.DAT that never comes, and a new build on the server that must
// never be mixed with the old one. Exits 77 (skipped) where
// it cannot run.
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { sealBuild } from '../../platform/web/seal_build.mjs';
import {
  inFirefox, launchBrowser, onScreen, openPage, readScreen, showsText, twinScreen, waitForScreen, waitForText,
  waitForTwin, webFolderOrSkip,
} from './suite_page.mjs';
import { trickle, troubledServer } from './troubled_server.mjs';

const webDir = await webFolderOrSkip(`network tests${inFirefox ? ' in firefox-esr' : ''}`);
const workerTemplate = resolve(fileURLToPath(import.meta.url), '../../../platform/web/service_worker.js');
// Far more than the page's own bounds (3 s a file, 10 s for MENU.DAT), far
// less than the minute and more that a page without them waited.
const boundedPatience = 45;

let browser;
const made = [];
before(async () => { browser = await launchBrowser(); });
after(async () => {
  await browser?.close();
  for (const folder of made) rmSync(folder, { recursive: true, force: true });
});

// A copy of the web build (copies, not links: the server serves nothing from out of its folder).
function copyOfBuild() {
  const folder = mkdtempSync(join(tmpdir(), 'suite-network-'));
  made.push(folder);
  cpSync(webDir, folder, { recursive: true });
  return folder;
}

async function keptByWorker(page) {
  await page.waitForFunction(() => navigator.serviceWorker?.controller, { timeout: 30000 })
    .catch(() => assert.fail('no service worker keeps the page'));
}

test('after one visit the page starts with its server gone, with the MENU.DAT it last had, and its results page too', async () => {
  const folder = copyOfBuild();
  const server = await troubledServer(folder);
  try {
    const page = await openPage(browser, server.address);
    await waitForTwin(page, twinScreen('quorix'), 'the menu on the first visit');
    await keptByWorker(page);
    if (!inFirefox) {
      // What chromium asks of a page before it offers to install it: a manifest with its icons, a worker.
      const { installabilityErrors } = await (await page.createCDPSession()).send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'the page can be installed');
    }

    // A teacher edits the menu: the next visit with the network shows it.
    writeFileSync(join(folder, 'MENU.DAT'), 'Our Sums\r\n2.0\r\n1\r\nAdding up,tambel\r\n');
    await page.reload();
    await waitForText(page, 'Adding up');

    server.close();
    await page.reload();
    await waitForText(page, 'Adding up');
    assert.ok(showsText(await waitForScreen(page, () => true, 0), 'Our Sums'));
    await page.goto(new URL('results.html', page.url()).href);
    await page.waitForSelector('body[data-results="ready"]', { timeout: 10000 });
    assert.deepEqual(page.faults, []);
    await page.close();
  } finally {
    server.close();
  }
});

test('a server that accepts and never answers: the page starts from its copies, the menu at once', async () => {
  const server = await troubledServer(copyOfBuild());
  try {
    const page = await openPage(browser, server.address);
    await waitForTwin(page, twinScreen('quorix'), 'the menu on the first visit');
    await keptByWorker(page);

    server.trouble('*', 'stall');
    const asked = server.asked.length;
    await page.reload();
    const seen = await waitForScreen(page, (s) => showsText(s, 'Exit to DOS'), boundedPatience);
    assert.ok(showsText(seen, 'Exit to DOS'), `no menu while the server keeps still${onScreen(seen)}`);
    await waitForTwin(page, twinScreen('quorix'), 'the menu from the kept MENU.DAT');
    assert.ok(server.asked.slice(asked).includes('/MENU.DAT'), 'the server was asked for the menu first');
    assert.deepEqual(page.faults, []);
    await page.close();
  } finally {
    server.close();
  }
});

test('a MENU.DAT that never comes: the bar says the page waits for the server, then the suite says it kept still',
  async () => {
    const server = await troubledServer(copyOfBuild());
    try {
      server.trouble('/MENU.DAT', 'stall');
      server.trouble('/menu.dat', 'stall');
      const page = await openPage(browser, server.address);
      await page.waitForFunction(() => /Waiting for the server/.test(document.getElementById('message').textContent),
        { timeout: boundedPatience * 1000 })
        .catch(() => assert.fail('the bar never said that the page waits for the server'));
      // The message as the text screen wraps it, a line a row.
      const words = (screen) => readScreen(screen).rows.join(' ').replace(/\s+/g, ' ');
      const seen = await waitForScreen(page, (s) => words(s).includes('cannot be read'), boundedPatience);
      assert.match(words(seen), new RegExp(`The menu file MENU\\.DAT in the folder ${server.address.replace(/\./g, '\\.')
      } cannot be read: the web server sent nothing for 10 seconds\\.`),
      `the suite's message${onScreen(seen)}`);
      assert.doesNotMatch(await page.$eval('#message', (m) => m.textContent), /Waiting for the server/);

      // The server comes back: so does the menu.
      server.calm();
      await page.reload();
      await waitForTwin(page, twinScreen('quorix'), 'the menu once the server answers');
      await page.close();
    } finally {
      server.close();
    }
  });

// The bar's message, and the page's fault once there is one.
const barText = (page) => page.$eval('#message', (m) => m.textContent);
async function faultSaid(page, seconds) {
  await page.waitForFunction(() => document.body.getAttribute('data-suite') === 'fault', { timeout: seconds * 1000 })
    .catch(() => assert.fail(`no fault on the page after ${seconds} s`));
  return page.$eval('#fault', (f) => f.textContent);
}

test('a first visit whose server keeps still on a file the page starts with: the bar names it, the page says why, and "Try again" starts the suite',
  async () => {
    for (const file of ['suite.js', 'suite.wasm', 'key_pad.js']) {
      const server = await troubledServer(copyOfBuild());
      try {
        server.trouble(`/${file}`, 'stall');
        const page = await openPage(browser, server.address);
        await page.waitForFunction((file) => document.getElementById('message').textContent ===
          `Waiting for the server to send ${file}\u2026`, { timeout: boundedPatience * 1000 }, file)
          .catch(() => assert.fail(`${file}: the bar never said that the page waits for it`));
        assert.equal(await faultSaid(page, boundedPatience),
          `The suite cannot start: ${file} could not be loaded: the web server sent nothing for 10 seconds.\n` +
          'Try again once the network or the server is back.Try again', file);
        assert.doesNotMatch(await barText(page), /Waiting for the server/, file);

        // The server comes back while the page still waits on the first request, which it never answers.
        server.calm();
        // The button has the keyboard, for an adult at one.
        assert.equal(await page.evaluate(() => document.activeElement.id), 'try-again', file);
        await page.keyboard.press('Enter');
        await waitForTwin(page, twinScreen('quorix'), `the menu once ${file} comes`);
        assert.equal(await page.evaluate(() => document.body.hasAttribute('data-suite')), false, file);
        assert.equal(server.asked.filter((path) => path === `/${file}`).length >= 2, true, `${file} asked for again`);
        assert.deepEqual(page.faults, [], file);
        await page.close();
      } finally {
        server.close();
      }
    }
  });

test('a first visit over a server that sends the WebAssembly slowly, longer in all than the page\'s patience: the suite starts',
  async () => {
    const server = await troubledServer(copyOfBuild());
    try {
      server.trouble('/suite.wasm', 'trickle');
      const started = Date.now();
      const page = await openPage(browser, server.address);
      await waitForTwin(page, twinScreen('quorix'), 'the menu once all of suite.wasm has come');
      const took = (Date.now() - started) / 1000;
      assert.ok(took > (trickle.pieces - 1) * trickle.gap / 1000, `the menu after ${took} s, before all of suite.wasm was sent`);
      assert.equal(await page.evaluate(() => document.body.hasAttribute('data-suite')), false, 'no fault');
      assert.deepEqual(page.faults, []);
      await page.close();
    } finally {
      server.close();
    }
  });

test('after a MENU.DAT that never came, "Start again" reads it at once, and a tap closes the message as a key does',
  async () => {
    const server = await troubledServer(copyOfBuild());
    try {
      server.trouble('/MENU.DAT', 'stall');
      server.trouble('/menu.dat', 'stall');
      const page = await openPage(browser, server.address);
      await waitForScreen(page, (s) => showsText(s, 'Press any key to close.'), boundedPatience);
      // The first read of the menu is still held by the server when the suite is started again.
      server.calm();
      const box = await page.$eval('#screen', (s) => s.getBoundingClientRect().toJSON());
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      await page.waitForFunction(() => document.body.getAttribute('data-suite') === 'failed', { timeout: 20000 })
        .catch(() => assert.fail('a tap on the picture did not close the message'));
      await page.click('#again');
      // Read at once: the menu, not the message again once the server's patience is up.
      await waitForText(page, 'Exit to DOS', boundedPatience);
      assert.deepEqual(page.faults, []);
      await page.close();
    } finally {
      server.close();
    }
  });

// A second build of the suite: the same program with a mark in suite.js and
// an extra (empty, named) section in suite.wasm, and a worker sealed for it.
function secondBuild() {
  const folder = copyOfBuild();
  appendFileSync(join(folder, 'suite.js'), '\n// the second build\n');
  appendFileSync(join(folder, 'suite.wasm'), Buffer.from([0x00, 0x07, 0x06, ...Buffer.from('second')]));
  const worker = readFileSync(join(webDir, 'service_worker.js'), 'utf8');
  const files = Object.keys(JSON.parse(/^const buildFiles = (.*);$/m.exec(worker)[1]));
  assert.ok(files.includes('suite.js') && files.includes('suite.wasm') && files.includes('index.html'), files.join());
  sealBuild(workerTemplate, folder, files);
  return folder;
}

// Which build the page's own files come from now: its suite.js and its suite.wasm.
async function buildsServed(page) {
  const wasmSizes = [readFileSync(join(webDir, 'suite.wasm')).length, readFileSync(join(webDir, 'suite.wasm')).length + 9];
  const { js, wasm } = await page.evaluate(async () => ({
    js: (await (await fetch('suite.js')).text()).includes('// the second build'),
    wasm: (await (await fetch('suite.wasm')).arrayBuffer()).byteLength,
  }));
  assert.ok(wasmSizes.includes(wasm), `a suite.wasm of ${wasm} bytes`);
  return `suite.js of the ${js ? 'second' : 'first'} build, suite.wasm of the ${wasm === wasmSizes[1] ? 'second' : 'first'}`;
}

const whole = (which) => `suite.js of the ${which} build, suite.wasm of the ${which}`;

// The registration once its worker has settled: whether a new one waits.
async function settledWorkers(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    while (registration.installing) await new Promise((done) => setTimeout(done, 100));
    return { waiting: !!registration.waiting, caches: (await caches.keys()).filter((c) => c.includes('build')).length };
  });
}

test('a new build on the server: a page keeps to one build, and the new one takes over whole once all of it has come',
  async () => {
    const first = copyOfBuild(), second = secondBuild();
    const server = await troubledServer(first);
    try {
      let page = await openPage(browser, server.address);
      await waitForTwin(page, twinScreen('quorix'), 'the menu of the first build');
      await keptByWorker(page);
      assert.equal(await buildsServed(page), whole('first'));
      await page.close();

      // The school updates its server, and one load of suite.wasm fails.
      await server.serve(second);
      server.trouble('/suite.wasm', 'reset');
      page = await openPage(browser, server.address);
      await waitForTwin(page, twinScreen('quorix'), 'the menu while the new build cannot all be had');
      assert.deepEqual(await settledWorkers(page), { waiting: false, caches: 1 }, 'the new build is not kept in part');
      assert.equal(await buildsServed(page), whole('first'));
      assert.deepEqual(page.faults, []);

      // Now all of it comes: it is kept beside the old one, which the open page goes on with.
      server.calm();
      assert.deepEqual(await settledWorkers(page), { waiting: true, caches: 2 }, 'the new build kept whole');
      assert.equal(await buildsServed(page), whole('first'));
      await page.close();

      // The next visit is the new build's, whole, with the network and without it.
      // (The waiting worker takes over once the last page of the old build is gone, which may take a moment.)
      for (let visit = 0; ; ++visit) {
        page = await openPage(browser, server.address);
        if (visit === 10 || (await buildsServed(page)) === whole('second')) break;
        await page.close();
        await new Promise((done) => setTimeout(done, 500));
      }
      assert.equal(await buildsServed(page), whole('second'));
      await waitForTwin(page, twinScreen('quorix'), 'the menu of the second build');
      server.close();
      await page.reload();
      await waitForTwin(page, twinScreen('quorix'), 'the second build with its server gone');
      assert.equal(await buildsServed(page), whole('second'));
      assert.deepEqual(page.faults, []);
      await page.close();
    } finally {
      server.close();
    }
  });
