// SPDX-License-Identifier: GPL-3.0-or-later
// A class's two tablets and its hub, over HTTPS with a certificate of the
// school's own authority (made here with openssl, and trusted in each
// tablet's certificate store, as a school sets its tablets up): each tablet, a browser profile of its own, opens the suite from the hub,
// its service worker installed, joins the class with its code, loses the
// network (DevTools' network emulation), starts the suite again and plays a
// game offline, and gets the network back: the hub then holds each child's
// game, once. In Debian's headless chromium; exits 77 (skipped) where
// chromium, the web build, the hub, openssl or certutil cannot be had.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join as joinPath } from 'node:path';
import { after, before, test } from 'node:test';

import { homeTrusting, join, makeCertificates, missingHub, panelSays, startHub, waitForLine, watchBatches } from './class_hub.mjs';
import { openAdultPanel } from './grown_up.mjs';
import { withRecord } from './results_games.mjs';
import {
  inFirefox, launchBrowser, openPage, playOneProblem, promptPatience, waitForText, webFolderOrSkip,
} from './suite_page.mjs';

const webDir = await webFolderOrSkip('hub tablets tests');
const installed = (program, args) => spawnSync(program, args).status === 0;
const why = inFirefox ? 'they run in chromium, whose certificate store the test sets up'
  : missingHub() || (!installed('openssl', ['version']) ? 'openssl is not installed (Debian package openssl)'
    : !installed('sh', ['-c', 'command -v certutil']) ? 'certutil is not installed (Debian package libnss3-tools)' : '');
if (why) {
  console.log(`hub tablets tests skipped: ${why}`);
  process.exit(77);
}

let certificates, hub;
const browsers = [];
before(async () => {
  certificates = mkdtempSync(joinPath(tmpdir(), 'suite-hub-tls-'));
  const tls = makeCertificates(certificates);
  hub = await startHub({ page: webDir, tls });
  // A profile and a certificate store each: two tablets, nothing shared but the hub.
  for (let i = 0; i < 2; ++i) {
    const home = homeTrusting(mkdtempSync(joinPath(certificates, 'tablet-')), tls.ca);
    browsers.push(await launchBrowser({ env: { ...process.env, HOME: home } }));
  }
});
after(async () => {
  for (const browser of browsers) await browser.close();
  await hub?.stop();
  if (certificates) rmSync(certificates, { recursive: true, force: true });
});

// The browser's own word that the page came over HTTPS it trusts: no error let by, or no worker would keep it.
async function securely(page) {
  const security = await page.evaluate(() => ({ protocol: location.protocol, secure: window.isSecureContext }));
  assert.deepEqual(security, { protocol: 'https:', secure: true });
}

async function gamesKept(page, count) {
  const until = Date.now() + promptPatience * 1000;
  let games;
  do {
    games = await withRecord(page);
    if (games.length >= count) return games;
    await new Promise((done) => setTimeout(done, 100));
  } while (Date.now() < until);
  assert.fail(`${games.length} games kept, not ${count}`);
}

test('two tablets open the suite from the hub, join, play offline, come online: the hub holds both children\'s games once each',
  async () => {
    const { id, code } = hub.addClass('Class 2B');
    const children = [['Anne', 'Smith'], ['Ben', 'Jones']];
    const tablets = await Promise.all(browsers.map(async (browser, at) => {
      const page = await openPage(browser, `${hub.origin}/index.html?program=pivolen`);
      await securely(page);
      await waitForText(page, 'Do you want instructions (Y/N)? ');
      await page.waitForFunction(() => navigator.serviceWorker?.controller, { timeout: 30000 })
        .catch(() => assert.fail(`tablet ${at + 1}: no service worker keeps the page`));
      await openAdultPanel(page);
      await panelSays(page, 'join');
      assert.equal(await join(page, code), 'This device has joined the class "Class 2B".');
      await page.click('#adult-panel-close');
      return { page, child: children[at], device: await page.evaluate(() => localStorage.getItem('arithmetic-suite-device')) };
    }));
    assert.notEqual(tablets[0].device, tablets[1].device);

    // The network gone, the suite starts from the worker's copies and the game is kept on the tablet.
    await Promise.all(tablets.map(async ({ page, child: [first, last] }) => {
      await page.setOfflineMode(true);
      await page.evaluateOnNewDocument(watchBatches);
      await page.reload();
      await playOneProblem(page, { leave: false, first, last });
      await gamesKept(page, 1);
      await openAdultPanel(page);
      await waitForLine(page, 'hub-waiting', 'Waiting to be sent: 1 game.');
      await waitForLine(page, 'hub-trouble', /^The hub could not be reached/);
    }));
    assert.deepEqual(hub.exportGames(id), [], 'nothing reached the hub while the tablets were offline');
    // Tried at once, then less and less often: a tablet out of reach does not press on (a bound far past
    // the handful of tries that backing off leaves in any length of time a test takes).
    for (const { page } of tablets) {
      const tries = (await page.evaluate(() => window.postedBatches)).length;
      assert.ok(tries >= 1 && tries <= 20, `${tries} tries offline`);
    }

    // The network back: the games go by themselves.
    await Promise.all(tablets.map(async ({ page }) => {
      await page.setOfflineMode(false);
      await waitForLine(page, 'hub-waiting', 'Waiting to be sent: none.');
      await waitForLine(page, 'hub-last-sync', /^Last sync: (?!never)/);
      assert.equal(await page.$eval('#hub-trouble', (line) => line.textContent), '');
    }));
    const held = hub.exportGames(id).map((row) => [row.device, row.game, row.first_name, row.last_name]).sort();
    const answers = await Promise.all(tablets.map(({ page }) => page.evaluate(() => window.hubAnswers.join('\n'))));
    assert.deepEqual(held, tablets.map(({ device, child }) => [device, '1', ...child]).sort(),
      `the class's devices:\n${hub.hub('device', 'list', id)}the hub said:\n${hub.said()}the tablets heard:\n` +
      answers.join('\n'));

    for (const { page } of tablets) {
      // The worker keeps the suite's files and none of the hub's answers.
      const kept = await page.evaluate(async () => {
        const urls = [];
        for (const name of await caches.keys()) urls.push(...(await (await caches.open(name)).keys()).map((r) => r.url));
        return urls;
      });
      assert.ok(kept.some((url) => url.endsWith('/suite.wasm')), kept.join(' '));
      assert.deepEqual(kept.filter((url) => url.includes('/api/')), []);
      assert.deepEqual(page.faults, []);
    }
  });
