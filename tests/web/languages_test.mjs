// SPDX-License-Identifier: GPL-3.0-or-later
// The page in the child's language: a browser set to German gets the page,
// its bar, the adults' panel and its question, and the suite's own screens in
// German; the languages a browser lists choose as a user expects; the adult's
// choice in the panel is kept over a reload and reaches the results page; the
// results page the window writes speaks the window's language. In chromium,
// or firefox-esr where SUITE_BROWSER=firefox. Exits 77 (skipped) where it
// cannot run.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { serveFolder } from '../../scripts/web_server.mjs';
import { openAdultPanel } from './grown_up.mjs';
import { windowRecord } from './results_games.mjs';
import { inFirefox, launchBrowser, openPage, twinScreen, viewport, waitForTwin, webFolderOrSkip } from './suite_page.mjs';

const webDir = await webFolderOrSkip(`languages tests${inFirefox ? ' in firefox-esr' : ''}`);

let english, server, origin, scratch;
before(async () => {
  server = await serveFolder(webDir);
  origin = `http://127.0.0.1:${server.address().port}/`;
  scratch = mkdtempSync(join(tmpdir(), 'suite-languages-'));
  english = await launchBrowser();
});
after(async () => {
  await english?.close();
  server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

async function suitePage(browser, address = `${origin}index.html?program=pivolen`, { languages } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.faults = [];
  page.on('pageerror', (error) => page.faults.push(error.message));
  await page.setViewport({ width: 1024, height: 768 });
  if (languages) {
    await page.evaluateOnNewDocument((list) => {
      Object.defineProperty(navigator, 'languages', { get: () => list });
      Object.defineProperty(navigator, 'language', { get: () => list[0] });
    }, languages);
  }
  await page.goto(address);
  await page.waitForSelector('#bar #adults .label:not(:empty)');
  return page;
}

const languageOf = (page) => page.evaluate(() => document.documentElement.lang);

// Each English text as the page shows it, beside the page's translation of it.
async function shownAndTranslated(page, texts) {
  return page.evaluate((texts) => texts.map(([selector, english, context]) => {
    const shown = document.querySelector(selector)?.textContent;
    return { english, shown, translated: context ? suiteWords.trc(context, english) : suiteWords.tr(english) };
  }), texts);
}

function assertTranslated(seen, language) {
  for (const { english, shown, translated } of seen) {
    assert.notEqual(translated, english, `no ${language} for "${english}"`);
    assert.equal(shown, translated, `"${english}" in ${language}`);
  }
}

test('a browser set to German (de-DE) gets the page in German: the suite\'s screens, the bar, the question before the panel, ' +
  'the panel', async () => {
  const german = await launchBrowser({ languages: 'de-DE,de' });
  try {
    // The suite itself speaks German: its first screen is the German twin's
    // (the fit tests hold the German screens to their translations).
    const shown = await openPage(german, `${origin}index.html?program=pivolen`, viewport);
    await waitForTwin(shown, twinScreen('pivolen', '', 'de'), 'PIVOLEN\'s first screen in German');
    await shown.close();

    const page = await suitePage(german);
    assert.equal(await languageOf(page), 'de');
    assertTranslated(await shownAndTranslated(page, [
      ['#adults .label', 'For adults'], ['#mute', 'Sound on'], ['#full-screen', 'Full screen'],
      ['#message', 'Type or touch to play. F11: full screen.'],
    ]), 'German');
    await openAdultPanel(page);
    assertTranslated(await shownAndTranslated(page, [
      ['#adult-panel-title', 'For adults'], ['#results-link', 'Results'], ['#adult-panel-close', 'Close'],
    ]), 'German');
    const choice = await page.$eval('#page-language', (box) => ({ value: box.value, shown: box.selectedOptions[0].textContent }));
    assert.deepEqual(choice, { value: '', shown: await page.evaluate(() => suiteWords.fill(suiteWords.tr("The browser's ({language})"),
      { language: 'Deutsch' })) });
    assert.deepEqual(page.faults, []);
  } finally {
    await german.close();
  }
});

test("the browser's list of languages chooses the first the suite speaks, by its region's language too, else English",
  async () => {
    const cases = [
      [['de-DE', 'de'], 'de'], [['fr-CA'], 'fr'], [['pt-BR', 'es-419', 'de'], 'es'], [['en-GB', 'de'], 'en'],
      [['ja'], 'en'], [['DE'], 'de'], [['de_AT'], 'de'],
    ];
    const chosen = [];
    for (const [languages] of cases) {
      const own = await suitePage(english, `${origin}index.html?program=pivolen`, { languages });
      chosen.push([languages, await languageOf(own)]);
      await own.browserContext().close();
    }
    assert.deepEqual(chosen, cases);
  });

test("the adult's choice of language is kept over a reload, and reaches the results page; the browser's gives it back",
  async () => {
    const page = await suitePage(english);
    assert.equal(await languageOf(page), 'en');
    await openAdultPanel(page);
    const french = await page.$eval('#page-language option[value="fr"]', (option) => option.textContent);
    assert.equal(french, 'Français');
    await Promise.all([page.waitForNavigation(), page.select('#page-language', 'fr')]);
    await page.waitForSelector('#bar #adults .label:not(:empty)');
    assert.equal(await languageOf(page), 'fr');
    await page.reload();
    await page.waitForSelector('#bar #adults .label:not(:empty)');
    assert.equal(await languageOf(page), 'fr');
    assertTranslated(await shownAndTranslated(page, [['#full-screen', 'Full screen']]), 'French');

    await page.goto(`${origin}results.html`);
    await page.waitForSelector('body[data-results="ready"]');
    assert.equal(await languageOf(page), 'fr');
    assertTranslated(await shownAndTranslated(page, [['h1', 'Results'], ['#download', 'Download CSV']]), 'French');

    await page.goto(`${origin}index.html?program=pivolen`);
    await page.waitForSelector('#bar #adults .label:not(:empty)');
    await openAdultPanel(page);
    await Promise.all([page.waitForNavigation(), page.select('#page-language', '')]);
    await page.waitForSelector('#bar #adults .label:not(:empty)');
    assert.equal(await languageOf(page), 'en');
    assert.deepEqual(page.faults, []);
    await page.browserContext().close();
  });

test('the results page a German suite writes (quorix --language de --results-page) is German in an English browser', async () => {
  const data = mkdtempSync(join(scratch, 'window-'));
  const computer = windowRecord(data);
  computer.play('nAnne{enter}Lee{enter}3310 5 12 ');
  const written = join(data, 'results.html');
  computer.quorix('--language', 'de', '--results-page', written);
  const context = await english.createBrowserContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(written).href);
  await page.waitForSelector('body[data-results="ready"]');
  assert.equal(await languageOf(page), 'de');
  assertTranslated(await shownAndTranslated(page, [
    ['h1', 'Results'], ['#games-title', 'Games', 'a heading of the results'], ['#games thead th:nth-child(1)', 'When', 'a column of the table of games'],
    ['#games thead th:nth-child(2)', 'Child', 'a column of the table of games'],
  ]), 'German');
  assert.equal(await page.title(), await page.evaluate(() => `${suiteWords.tr('Results')} - ${suiteWords.tr('Arithmetic Suite')}`));
  await context.close();
});
