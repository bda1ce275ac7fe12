// SPDX-License-Identifier: GPL-3.0-or-later
// The adult's side of the page in Debian's headless chromium (or firefox-esr,
// SUITE_BROWSER=firefox): results.html
// drawing the games kept in the browser's IndexedDB (or those written into
// it), its CSV, a class gathered from several devices' CSVs, and the adult
// panel of the suite's page. Exits 77 (skipped) where it cannot run.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { serveFolder } from '../../scripts/web_server.mjs';
import { answerGate, openAdultPanel } from './grown_up.mjs';
import { childWeek, classGames, csvHeader, game, problemsHeader, windowRecord, withRecord } from './results_games.mjs';
import { inFirefox, launchBrowser, playOneProblem, webFolderOrSkip } from './suite_page.mjs';

const webDir = await webFolderOrSkip(`results tests${inFirefox ? ' in firefox-esr' : ''}`);

let browser, server, origin, scratch;
before(async () => {
  server = await serveFolder(webDir);
  origin = `http://127.0.0.1:${server.address().port}/`;
  scratch = mkdtempSync(join(tmpdir(), 'suite-results-'));
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

const deviceA = '0123456789abcdef0123456789abcdef';
const deviceB = 'fedcba9876543210fedcba9876543210';
// Names as a child or a teacher may type them, and as a spreadsheet or a page must never take them.
const tricky = [
  ['Zoë "Zee"', 'Mañana, Jr.'],
  ['=HYPERLINK("x")', '-1+2'],
  ['Two\nlines', '<b>bold</b> &amp;'],
  ['@home', '+plus'],
  ['\t=1+2', '\r@x'],
];

// A browser profile of its own (its own IndexedDB: a device of its own), downloads into `downloads`.
async function device(downloads = scratch) {
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: downloads } });
  const page = await context.newPage();
  page.faults = [];
  page.on('pageerror', (error) => page.faults.push(error.message));
  await page.setViewport({ width: 1000, height: 900 });
  return page;
}

// The results page of the origin with these games kept, drawn.
async function resultsWith(page, games, address = `${origin}results.html`) {
  await page.goto(address);
  if (games.length) {
    await withRecord(page, games);
    await page.reload();
  }
  await page.waitForSelector('body[data-results="ready"]');
}

const tableOf = (page) => page.$$eval('#games tbody tr', (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent)));
const namesInTable = async (page) => (await tableOf(page)).map((row) => row[1]);
const chartTitles = (page) => page.$$eval('#charts h2', (titles) => titles.map((t) => t.textContent));
const fullName = ([first, last]) => `${first} ${last}`;

async function choose(page, select, label) {
  const value = await page.$eval(select, (s, label) => [...s.options].find((o) => o.textContent === label)?.value, label);
  assert.notEqual(value, undefined, `${select} offers "${label}"`);
  await page.select(select, value);
}

test('the kept games show per child, a line a lesson and a cross a game left by ESC; the table newest first; the filters choose',
  async () => {
    const games = [
      game({ device: deviceA, first: tricky[0][0], last: tricky[0][1], lesson: 'PIVOLEN', at: 0, right: 6 }),
      game({ device: deviceA, first: tricky[0][0], last: tricky[0][1], lesson: 'PIVOLEN', at: 60, right: 8 }),
      game({ device: deviceA, first: tricky[0][0], last: tricky[0][1], lesson: 'TAMBEL', at: 90, tried: 4, right: 2, esc: true }),
      game({ device: deviceA, first: tricky[2][0], last: tricky[2][1], lesson: 'TAMSIK', at: 30, right: 10 }),
      game({ device: deviceA, first: tricky[2][0], last: tricky[2][1], lesson: 'PIVOSTA', at: 2000, tried: 3, right: 2, asked: 3 }),
    ];
    const page = await device();
    await resultsWith(page, games);
    assert.deepEqual(await chartTitles(page), [fullName(tricky[2]), fullName(tricky[0])].sort((a, b) => a.localeCompare(b)));
    const chartOf = (name) => page.evaluate((name) => {
      const section = [...document.querySelectorAll('#charts section')].find((s) => s.querySelector('h2').textContent === name);
      const lessons = (kind) => [...section.querySelectorAll(`path.${kind}`)].map((p) => p.dataset.lesson);
      return { lines: lessons('line'), crosses: section.querySelectorAll('path.left-by-esc').length ? lessons('left-by-esc') : [] };
    }, name);
    assert.deepEqual(await chartOf(fullName(tricky[0])), { lines: ['PIVOLEN', 'TAMBEL'], crosses: ['TAMBEL'] });
    assert.deepEqual(await chartOf(fullName(tricky[2])), { lines: ['PIVOSTA', 'TAMSIK'], crosses: [] });

    // Newest first, every name as typed, shown as text and never as the page's own markup.
    const table = await tableOf(page);
    assert.deepEqual(table.map((row) => [row[1], row[2], row[9], row[10]]), [
      [fullName(tricky[2]), 'Subtraction Facts (PIVOSTA)', '67%', ''],
      [fullName(tricky[0]), 'Long Addition (TAMBEL)', '50%', 'yes'],
      [fullName(tricky[0]), 'Addition Facts (PIVOLEN)', '80%', ''],
      [fullName(tricky[2]), 'Long Subtraction (TAMSIK)', '100%', ''],
      [fullName(tricky[0]), 'Addition Facts (PIVOLEN)', '60%', ''],
    ]);
    assert.deepEqual(table[0].slice(3, 9), ['Examples with help', '', '', '3', '3', '2']);
    assert.deepEqual(table[1].slice(3, 9), ['Examples with help', '3', '2', '10', '4', '2']);
    assert.equal(await page.$$eval('#charts b, #games b', (found) => found.length), 0, 'no name became markup');

    await choose(page, '#child', fullName(tricky[0]));
    assert.deepEqual(await chartTitles(page), [fullName(tricky[0])]);
    assert.deepEqual((await tableOf(page)).map((row) => row[2]),
      ['Long Addition (TAMBEL)', 'Addition Facts (PIVOLEN)', 'Addition Facts (PIVOLEN)']);
    await choose(page, '#lesson', 'Addition Facts (PIVOLEN)');
    assert.deepEqual((await tableOf(page)).map((row) => row[9]), ['80%', '60%']);
    assert.deepEqual(await chartOf(fullName(tricky[0])), { lines: ['PIVOLEN'], crosses: [] });
    await choose(page, '#child', 'All children');
    assert.deepEqual(await chartTitles(page), [fullName(tricky[0])], 'only the children who played the lesson');
    assert.deepEqual(page.faults, []);
    await page.browserContext().close();
  });

test('a game of a lesson the page was not told of shows under its program name, with a line of its own', async () => {
  // A newer suite's lesson, in a record added from another device.
  const newer = { ...game({ device: deviceB, first: 'Ada', lesson: 'TAMBEL', at: 60, right: 5 }), lesson: 'TAMDIV' };
  const page = await device();
  await resultsWith(page, [game({ device: deviceA, first: 'Ada', lesson: 'TAMBEL', at: 0 }), newer]);
  assert.deepEqual(await page.$$eval('#charts path.line', (lines) => lines.map((l) => l.dataset.lesson)),
    ['TAMBEL', 'TAMDIV']);
  const legend = await page.$$eval('#charts .legend li', (items) => items.map((i) => i.textContent));
  assert.ok(legend.includes('Long Addition (TAMBEL)') && legend.includes('TAMDIV'), legend.join(', '));
  assert.deepEqual((await tableOf(page)).map((row) => [row[2], row[9]]),
    [['TAMDIV', '50%'], ['Long Addition (TAMBEL)', '100%']]);
  await choose(page, '#lesson', 'TAMDIV');
  assert.deepEqual((await tableOf(page)).map((row) => row[2]), ['TAMDIV']);
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

test("a child's page: the facts by their last tries, the facts to practise first, the long lessons with and without " +
  'regrouping, the mistake named most often with two of the examples', async () => {
  const week = childWeek({ device: deviceA });
  const page = await device();
  await resultsWith(page, []);
  await withRecord(page, week.games, week.problems);
  await page.reload();
  await page.waitForSelector('body[data-results="ready"]');
  const facts = await page.$$eval('table.facts td', (cells) =>
    Object.fromEntries(cells.map((c) => [c.dataset.fact, [c.className, c.querySelector('.state').textContent]])));
  // Never tried, mostly wrong, slow (right, its middle time over 5 s) and right; each with a mark besides its colour.
  for (const [fact, state, mark] of [['1+1', 'never', ''], ['9+6', 'wrong', '\u2717'], ['8+4', 'wrong', '\u2717'],
    ['7+5', 'slow', '\u2026'], ['2+3', 'right', '\u2713'], ['13-5', 'wrong', '\u2717'],
    ['15-8', 'slow', '\u2026'], ['7-2', 'right', '\u2713'], ['18-9', 'never', '']])
    assert.deepEqual(facts[fact], [state, mark], fact);
  assert.equal(Object.keys(facts).length, 2 * 81);
  const parts = await page.$$eval('.part[data-lesson]', (found) => Object.fromEntries(found.map((part) => [part.dataset.lesson, {
    title: part.querySelector('h3').textContent,
    practise: part.querySelector('.practise')?.textContent,
    regrouping: [...part.querySelectorAll('table.regrouping tr')].map((r) => [...r.cells].map((c) => c.textContent)),
    mistake: part.querySelector('.mistake')?.dataset.mistake,
    said: part.querySelector('.mistake p')?.textContent,
    examples: [...part.querySelectorAll('.mistake li')].map((li) => li.textContent),
  }])));
  assert.equal(parts.PIVOLEN.title, 'Addition Facts (PIVOLEN)');
  assert.equal(parts.PIVOLEN.practise, 'To practise: 4+7 (wrong at its only try), 6+7 (wrong at its only try), ' +
  '8+3 (wrong at its only try), 8+4 (wrong at its only try), 9+3 (wrong at its only try), ' +
  '9+6 (wrong 2 of the last 2 tries), 7+5 (right, slowly (8.0 s)).');
  assert.deepEqual(parts.TAMBEL.regrouping, [['Digits', 'With carrying', 'Without carrying'],
    ['2', '0 of 2 right (0%)', '2 of 2 right (100%)'],
    ['3', '1 of 2 right (50%)', '1 of 1 right (100%)']]);
  assert.deepEqual(parts.TAMSIK.regrouping, [['Digits', 'With borrowing', 'Without borrowing'],
    ['2', '0 of 1 right (0%)', '1 of 1 right (100%)']]);
  assert.deepEqual([parts.TAMBEL.mistake, parts.TAMBEL.said, parts.TAMBEL.examples],
    ['forgot-carry', 'Leo forgets to carry (3 times), for example:',
      ['168 + 257 = 425: Leo wrote 315', '58 + 26 = 84: Leo wrote 74']]);
  assert.deepEqual([parts.TAMSIK.mistake, parts.TAMSIK.examples], ['smaller-from-larger', ['52 - 27 = 25: Leo wrote 35']]);
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

test("the chart marks each game's setting, says a point's game when it is tapped, and names each day under it", async () => {
  const week = childWeek({ device: deviceA });
  const page = await device();
  await resultsWith(page, []);
  await withRecord(page, week.games, week.problems);
  await page.reload();
  await page.waitForSelector('body[data-results="ready"]');
  assert.deepEqual(await page.$$eval('.chart text.setting', (labels) => labels.map((l) => l.textContent)),
    ['2 digits, 2 numbers', '3 digits, 2 numbers', '2 digits, 2 numbers'], 'written where the setting changes');
  // The way of working by the mark's shape: a circle, a square, a diamond.
  const marks = await page.$$eval('.chart .mark', (found) => found.map((m) =>
    [m.dataset.lesson, m.dataset.option, m.getAttribute('d').split('M').length - 1]));
  assert.deepEqual(marks, [['PIVOLEN', '3', 1], ['PIVOLEN', '4', 1], ['PIVOSTA', '3', 1], ['TAMBEL', '3', 1], ['TAMBEL', '4', 1],
    ['TAMSIK', '3', 1]]);
  assert.deepEqual(await page.$$eval('.chart .mark', (found) => found.map((m) => m.getAttribute('d').search(/[ahl]/))
    .map((at, i) => found[i].getAttribute('d')[at])), ['h', 'l', 'h', 'h', 'l', 'h']);
  // A tap near the last game.
  const box = await page.$eval('.chart', (c) => {
    const { left, top, width } = c.getBoundingClientRect(), last = c.points.at(-1), scale = width / c.viewBox.baseVal.width;
    return { x: left + last.x * scale + 6, y: top + last.y * scale - 5 };
  });
  await page.touchscreen.tap(box.x, box.y);
  assert.match(await page.$eval('.point-note', (n) => n.textContent),
    /^\w+, Sep 4, 2026 08:44: Long Subtraction \(TAMSIK\), Step-by-Step Problems, 2 digits, 2 numbers; 1 of 2 right \(50%\)\.$/);
  await page.$eval('.chart', (chart) => chart.focus());
  // The arrow keys go on from the game tapped.
  await page.keyboard.press('ArrowLeft');
  assert.match(await page.$eval('.point-note', (n) => n.textContent),
    /Sep 4, 2026 08:04: Long Addition \(TAMBEL\), Answers only, 3 digits, 2 numbers; 2 of 3 right \(67%\)\.$/);
  // The label nearest each point, on the axis, is its day's.
  const nearest = await page.evaluate(() => {
    const labels = [...document.querySelectorAll('.chart text.tick')].map((t) => [+t.getAttribute('x'), t.textContent]);
    return document.querySelector('.chart').points.map((p) =>
      labels.reduce((best, l) => Math.abs(l[0] - p.x) < Math.abs(best[0] - p.x) ? l : best)[1]);
  });
  const dayOf = (g) => new Intl.DateTimeFormat('en-US', { day: 'numeric', month: 'short' }).format(new Date(g.ended));
  assert.deepEqual(nearest, [...week.games].sort((a, b) => a.ended < b.ended ? -1 : 1).map(dayOf));
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

// The pages of a PDF as text, or the test skips where poppler-utils is missing.
function pdfPages(t, pdf) {
  const file = join(scratch, `printed-${Date.now()}.pdf`);
  writeFileSync(file, pdf);
  try {
    // NFKC: a browser may print "ff" as one ligature.
    return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' }).normalize('NFKC').split('\f').slice(0, -1);
  } catch (error) {
    if (error.code === 'ENOENT') t.skip('pdftotext (poppler-utils) is not installed: scripts/browser_setup.sh installs it');
    else throw error;
    return null;
  }
}

test('printed, on A4 and Letter: a page a child with the chart, the grids, the mistakes and the latest games, no button',
  async (t) => {
    const leo = childWeek({ device: deviceA }), mia = childWeek({ device: deviceB, first: 'Mia', last: 'Hoffmann-Lindqvist' });
    const page = await device();
    await resultsWith(page, []);
    await withRecord(page, [...leo.games, ...mia.games], [...leo.problems, ...mia.problems]);
    await page.reload();
    await page.waitForSelector('body[data-results="ready"]');
    for (const format of ['A4', 'Letter']) {
      await choose(page, '#child', 'Leo Park');
      const pages = pdfPages(t, await page.pdf({ format }));
      if (!pages) return;
      assert.equal(pages.length, 1, `${format}: Leo's page fits one sheet`);
      for (const seen of ['Leo Park', 'Addition Facts (PIVOLEN)', '9+6', '18-9', 'Leo forgets to carry', 'Latest games',
        '5 of 8 (63%)', 'Sep 4'])
        assert.ok(pages[0].includes(seen), `${format}: "${seen}" printed`);
      for (const button of ['Download CSV', 'Add another device', 'Show more'])
        assert.ok(!pages[0].includes(button), `${format}: no "${button}"`);
    }
    await choose(page, '#child', 'All children');
    const pages = pdfPages(t, await page.pdf({ format: 'A4' }));
    // (The class table's narrow column may break a name at its hyphen.)
    assert.deepEqual(pages.map((text) => ['Leo Park', 'Mia Hoffmann-Lindqvist'].filter((name) => text.includes(name.split('-')[0]))),
      [['Leo Park', 'Mia Hoffmann-Lindqvist'], ['Leo Park'], ['Mia Hoffmann-Lindqvist']],
      'the class on a page, then a child a page');
    // The class table's last column, Long Subtraction, whole for each child.
    assert.ok(pages[0].includes('Long Subtraction'), pages[0]);
    assert.equal(pages[0].match(/latest 50%/g)?.length, 2, pages[0]);
    assert.deepEqual(page.faults, []);
    await page.browserContext().close();
  });

test('printed, a class of 25: the class table on one sheet, then a sheet a child', async (t) => {
  const children = Array.from({ length: 25 }, (_, i) => [`Child${i + 1}`, 'Lindqvist-Hoffmann']);
  const page = await device();
  await resultsWith(page, classGames({ children, perLesson: 6, device: deviceA }));
  const pages = pdfPages(t, await page.pdf({ format: 'Letter' }));
  if (!pages) return;
  assert.equal(pages.length, 26);
  assert.ok(pages[0].includes('Child25 Lindqvist'), pages[0]);
  assert.equal(pages[0].match(/last \w+ \d+, 2026/g)?.length, 25 * 4, 'every lesson of every child on the class sheet');
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

test("a teacher's class, kept in the browser until removed: a row a child, the children who struggle first, sortable, " +
  'a date range, the facts most missed', async () => {
  // Two tablets: Leo's week with its problems, Anna's two games all right.
  const tablets = [];
  for (const [deviceId, week] of [[deviceA, childWeek({ device: deviceA })],
    [deviceB, { games: [game({ device: deviceB, first: 'Anna', last: 'Berg', lesson: 'PIVOLEN', at: 0 }),
      game({ device: deviceB, first: 'Anna', last: 'Berg', lesson: 'TAMSIK',
        at: 3 * 24 * 60 })], problems: [] }]]) {
    const folder = mkdtempSync(join(scratch, 'tablet-'));
    const tablet = await device(folder);
    await resultsWith(tablet, []);
    await withRecord(tablet, week.games, week.problems);
    await tablet.reload();
    await tablet.waitForSelector('body[data-results="ready"]');
    await tablet.click('#download');
    tablets.push(...await downloadedPair(folder, deviceId));
    await tablet.browserContext().close();
  }
  const teacher = await device();
  await resultsWith(teacher, []);
  await (await teacher.$('#add')).uploadFile(...tablets);
  await teacher.waitForFunction(() => document.querySelectorAll('#kept li').length === 4);
  const classTable = () => teacher.$$eval('#class-table tr', (rows) => rows.map((r) =>
    [...r.cells].map((c) => c.innerText.replaceAll('\n', ', ')).concat(r.className === 'struggles' ? ['struggles'] : [])));
  const header = ['Child', 'Addition Facts (PIVOLEN)', 'Subtraction Facts (PIVOSTA)', 'Long Addition (TAMBEL)',
    'Long Subtraction (TAMSIK)'];
  const leo = ['Leo Park', 'latest 63%, average 56%, 2 games, last Sep 2, 2026', 'latest 75%, average 75%, 1 game, last Sep 2, 2026',
    'latest 67%, average 58%, 2 games, last Sep 4, 2026', 'latest 50%, average 50%, 1 game, last Sep 4, 2026', 'struggles'];
  const anna = ['Anna Berg', 'latest 100%, average 100%, 1 game, last Sep 1, 2026', '', '',
    'latest 100%, average 100%, 1 game, last Sep 4, 2026'];
  const atFirst = [header, leo, anna];
  assert.deepEqual(await classTable(), atFirst, 'the child who struggles first');
  assert.deepEqual(await teacher.$$eval('#class-table tbody tr:first-child td.struggles', (cells) => cells.length), 3);
  await teacher.click('#class-table th button[data-sort="name"]');
  assert.deepEqual((await classTable()).map((row) => row[0]), ['Child', 'Anna Berg', 'Leo Park']);
  await teacher.click('#class-table th button[data-sort="TAMSIK"]');
  assert.deepEqual((await classTable()).map((row) => row[0]), ['Child', 'Leo Park', 'Anna Berg'], 'the lowest latest first');
  // The facts most missed across the class: each with how many children get it mostly wrong.
  const classFact = (fact) => teacher.$eval(`.class-facts[data-lesson="PIVOLEN"] td[data-fact="${fact}"]`,
    (c) => [c.className, c.querySelector('.state').textContent]);
  assert.deepEqual([await classFact('9+6'), await classFact('2+3'), await classFact('1+1')],
    [['wrong', '1'], ['right', ''], ['never', '']]);

  // From the third day: only the long lessons' games.
  await teacher.$eval('#from', (input) => {
    input.value = '2026-09-03';
    input.dispatchEvent(new Event('change'));
  });
  assert.deepEqual((await classTable())[0], ['Child', 'Long Addition (TAMBEL)', 'Long Subtraction (TAMSIK)']);
  assert.deepEqual((await tableOf(teacher)).length, 4);

  // Opened again, the class is still there; a file removed stays removed.
  await teacher.reload();
  await teacher.waitForSelector('body[data-results="ready"]');
  assert.deepEqual(await classTable(), atFirst);
  const annasGames = tablets[2].split('/').at(-1);
  await teacher.click(`#kept button[aria-label="Remove ${annasGames}"]`);
  await teacher.waitForFunction(() => document.querySelectorAll('#kept li').length === 3);
  assert.ok((await teacher.$eval('#class', (c) => c.hidden)), 'one child left: no class table');
  assert.deepEqual(await chartTitles(teacher), ['Leo Park']);
  await teacher.reload();
  await teacher.waitForSelector('body[data-results="ready"]');
  assert.deepEqual(await chartTitles(teacher), ['Leo Park']);
  assert.equal(await teacher.$$eval('#kept li', (items) => items.length), 3);
  assert.deepEqual(teacher.faults, []);
  await teacher.browserContext().close();
});

// The pair "Download CSV" gives, named for the device and the day.
async function downloadedPair(folder, device) {
  const day = await new Date().toLocaleDateString('sv');
  const names = ['games', 'problems'].map((what) => join(folder, `arithmetic-suite-${device}-${day}-${what}.csv`));
  for (let waited = 0; waited < 10000 && !names.every(existsSync); waited += 100)
    await new Promise((wake) => setTimeout(wake, 100));
  assert.ok(names.every(existsSync), `${names.join(' and ')} downloaded (${readdirSync(folder).join(', ')})`);
  return names;
}

test('a device named in the adults\' panel: its games carry the name in the CSV and the class view, and the files\' names',
  async () => {
    const folder = mkdtempSync(join(scratch, 'named-'));
    const page = await device(folder);
    await page.goto(`${origin}index.html?program=pivolen`);
    await withRecord(page, [0, 1].map((i) => game({ device: deviceA, number: i + 1, first: 'Mia', at: i * 60 })));
    await openAdultPanel(page);
    const said = () => page.$eval('#device-name-said', (line) => line.textContent);
    const save = async (name) => {
      await page.$eval('#device-name', (box, name) => { box.value = name; }, name);
      await page.click('#device-name-save');
      await page.waitForFunction(() => document.getElementById('device-name-said').textContent !== '');
      const line = await said();
      await page.$eval('#device-name-said', (line) => { line.textContent = ''; });
      return line;
    };
    // Refused with the reason, and nothing kept.
    assert.equal(await save('x'.repeat(41)), "A device's name has at most 40 characters, and this one has 41.");
    assert.equal(await save('Tablet\t3'), "A device's name cannot hold a control character (a tab, a new line or the like).");
    assert.equal(await save('Tablet 3 (Zoë)'), 'This device\'s games carry the name "Tablet 3 (Zoë)".');

    await page.goto(`${origin}results.html`);
    await page.waitForSelector('body[data-results="ready"]');
    const deviceCells = await page.$$eval('#games tbody tr', (rows) => rows.map((row) => row.cells[11].textContent));
    assert.deepEqual(deviceCells, ['Tablet 3 (Zoë)', 'Tablet 3 (Zoë)']);
    await page.click('#download');
    const [gamesFile] = await downloadedPair(folder, 'Tablet-3-Zoe');
    const lines = readFileSync(gamesFile, 'utf8').split('\r\n');
    assert.equal(lines[0], csvHeader);
    assert.deepEqual(lines.slice(1, -1).map((line) => line.split(',').at(-1)), ['Tablet 3 (Zoë)', 'Tablet 3 (Zoë)']);

    // Taken away: the games carry none, and the files are named by the device's id again.
    await page.goto(`${origin}index.html?program=pivolen`);
    await openAdultPanel(page);
    // The panel shows the name kept.
    await page.waitForFunction(() => document.getElementById('device-name').value === 'Tablet 3 (Zoë)');
    assert.equal(await save(''), "This device's games carry no name now.");
    await page.goto(`${origin}results.html`);
    await page.waitForSelector('body[data-results="ready"]');
    await page.click('#download');
    const [unnamed] = await downloadedPair(folder, deviceA);
    assert.ok(readFileSync(unnamed, 'utf8').split('\r\n').slice(1, -1).every((line) => line.endsWith(',0,')));
    assert.deepEqual(page.faults, []);
    await page.browserContext().close();
  });

// Two problems of a game, as the page keeps them.
const problemsOf = (g) => [
  { device: g.device, game: g.game, problem: 1, numbers: '9 6', answer: '14', typed: '1:1 4:0', right: false,
    second_try: false, shown_answer: false, seconds: 4.2, crosses_ten: true, mistake: '' },
  { device: g.device, game: g.game, problem: 2, numbers: '3 4', answer: '7', typed: '7:0', right: true,
    second_try: false, shown_answer: false, seconds: 1.5, crosses_ten: false, mistake: '' },
];

test('"Download CSV" gives the games and their problems in RFC 4180 UTF-8 with their headers, formulas defused, the games shown newest first', async () => {
  const folder = mkdtempSync(join(scratch, 'download-'));
  const page = await device(folder);
  const games = [
    game({ device: deviceA, number: 1, first: tricky[0][0], last: tricky[0][1], lesson: 'TAMBEL', option: 4, at: 0, right: 7, esc: true, tried: 9 }),
    game({ device: deviceA, number: 2, first: tricky[1][0], last: tricky[1][1], lesson: 'PIVOLEN', at: 10, right: 2, tried: 3, asked: 3 }),
    game({ device: deviceA, number: 3, first: tricky[2][0], last: tricky[2][1], lesson: 'PIVOSTA', at: 20 }),
    game({ device: deviceA, number: 4, first: tricky[3][0], last: tricky[3][1], lesson: 'TAMSIK', at: 30, right: 0, tried: 0 }),
    // A spreadsheet passes over a leading tab or carriage return and reads the formula behind it.
    game({ device: deviceA, number: 5, first: '\t=SUM(A1)', last: '\r=1', lesson: 'PIVOLEN', at: 40 }),
  ];
  await page.goto(`${origin}results.html`);
  await withRecord(page, games, problemsOf(games[1]));
  await page.reload();
  await page.waitForSelector('body[data-results="ready"]');
  await page.click('#download');
  const [gamesFile, problemsFile] = await downloadedPair(folder, deviceA);
  assert.equal(readFileSync(gamesFile, 'utf8'), [
    csvHeader,
    `${deviceA},5,2026-09-01T08:40:00,2026-09-01T08:44:00,,'\t=SUM(A1),"'\r=1",PIVOLEN,2,Examples with help,,,10,10,10,100,0,`,
    `${deviceA},4,2026-09-01T08:30:00,2026-09-01T08:34:00,,'@home,'+plus,TAMSIK,2,Examples with help,3,2,10,0,0,,0,`,
    `${deviceA},3,2026-09-01T08:20:00,2026-09-01T08:24:00,,"Two\nlines",<b>bold</b> &amp;,PIVOSTA,2,Examples with help,,,10,10,10,100,0,`,
    `${deviceA},2,2026-09-01T08:10:00,2026-09-01T08:14:00,,"'=HYPERLINK(""x"")",'-1+2,PIVOLEN,2,Examples with help,,,3,3,2,67,0,`,
    `${deviceA},1,2026-09-01T08:00:00,2026-09-01T08:04:00,,"Zoë ""Zee""","Mañana, Jr.",TAMBEL,4,Answers only,3,2,10,9,7,78,1,`,
    '',
  ].join('\r\n'));
  assert.equal(readFileSync(problemsFile, 'utf8'), [
    problemsHeader,
    `${deviceA},2,1,9 6,14,1:1 4:0,0,0,0,4.2,1,`,
    `${deviceA},2,2,3 4,7,7:0,1,0,0,1.5,0,`,
    '',
  ].join('\r\n'));

  // The filters choose what is downloaded too.
  rmSync(gamesFile);
  rmSync(problemsFile);
  await choose(page, '#lesson', 'Subtraction Facts (PIVOSTA)');
  await page.click('#download');
  const shown = readFileSync((await downloadedPair(folder, deviceA))[0], 'utf8').split('\r\n');
  assert.deepEqual([shown.length, shown[1].split(',')[7]], [3, 'PIVOSTA']);
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

const csvFile = (name, lines, end = '\r\n') => {
  const path = join(scratch, name);
  writeFileSync(path, lines.join(end) + end);
  return path;
};
const csvLine = (g) => [g.device, g.game, g.began, g.ended, g.child, g.first_name, g.last_name, g.lesson, g.option,
  g.option_name, g.digits ?? '', g.numbers ?? '', g.asked, g.tried, g.right, g.percent ?? '', g.left_by_esc ? 1 : 0, g.device_name ?? ''].join(',');

test('a teacher adds two devices\' CSVs to this one\'s record: each game once, a file that is no record refused', async () => {
  const ownGames = [0, 1, 2].map((i) => game({ device: deviceA, first: 'Anne', at: i * 60 }));
  const otherGames = [0, 1, 2].map((i) => game({ device: deviceB, first: 'Ben', lesson: 'TAMBEL', at: i * 60 + 5 }));
  // The same times on another device are another game; a repeated row is not.
  const sameTimes = game({ device: deviceB, first: 'Anne', at: 0 });
  const page = await device();
  await resultsWith(page, ownGames);
  const input = await page.$('#add');
  await input.uploadFile(
    csvFile('tablet-b.csv', [csvHeader, ...otherGames.map(csvLine)]),
    // Saved by a spreadsheet: a byte-order mark, LF line ends, a row that is not a game.
    csvFile('class.csv', ['\uFEFF' + csvHeader, ...[...ownGames.slice(0, 2), otherGames[0], otherGames[0], sameTimes].map(csvLine),
      'not,a,game'], '\n'),
    csvFile('notes.csv', ['first,last', 'Anne,Smith']));
  await page.waitForFunction(() => document.querySelectorAll('#added li').length === 3);
  assert.deepEqual(await page.$$eval('#added li', (notes) => notes.map((n) => n.textContent)), [
    'tablet-b.csv: 3 games added.',
    'class.csv: 1 game added, 4 shown already, 1 line that is not a game left out (line 7: it has 3 cells, not 18).',
    `notes.csv was not added: its first line is not the header of the record's games (${csvHeader}) nor of its problems (${problemsHeader}).`,
  ]);
  assert.equal((await tableOf(page)).length, 7);
  assert.equal(await page.$eval('#source', (s) => s.textContent), 'The games kept in this browser on this device. 7 games from 2 devices.');
  assert.deepEqual(await chartTitles(page), ['Anne Smith', 'Ben Smith']);
  assert.deepEqual((await tableOf(page)).filter((row) => row[1] === 'Anne Smith').map((row) => row[11]),
    ['01234567', '01234567', 'fedcba98', '01234567']);
  assert.equal((await withRecord(page)).length, 3, 'what was added is shown, never kept as this device\'s');
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

// A record time as a spreadsheet re-saves it: 2026-09-01T08:04:00 as 01.09.2026 08:04 and the like.
function resavedTime(time, form) {
  const [, year, month, day, hour, minute, second] = /^(\d+)-(\d+)-(\d+)T(\d+):(\d+):(\d+)$/.exec(time);
  return { dotted: `${day}.${month}.${year} ${hour}:${minute}`, slashed: `${day}/${month}/${year} ${Number(hour)}:${minute}:${second}`,
    spaced: `${year}-${month}-${day} ${hour}:${minute}:${second}`, american: `${Number(month)}/${Number(day)}/${year} ${hour}:${minute}`,
  }[form];
}
// One game's cells as a spreadsheet writes them back: text cells quoted where `quoteAll`, the times in `form`.
const resavedLine = (g, separator, form, quoteAll = false) => {
  const q = (text) => quoteAll ? `"${String(text).replace(/"/g, '""')}"` : String(text);
  return [q(g.device), g.game, resavedTime(g.began, form), resavedTime(g.ended, form), q(g.child), q(g.first_name),
    q(g.last_name), q(g.lesson), g.option, q(g.option_name), g.digits ?? '', g.numbers ?? '', g.asked, g.tried,
    g.right, g.percent ?? '', g.left_by_esc ? 1 : 0, q(g.device_name)].join(separator);
};

test('a device\'s CSV as a spreadsheet saves it again is read, and one that differs in another way is refused naming how',
  async () => {
    const games = [0, 1].map((i) => game({ device: deviceB, deviceName: 'Tablet B', first: 'Zoë', last: 'Öz', lesson: 'TAMSIK', at: i * 65 + 3 }));
    const header = (separator, quoteAll) => quoteAll ? csvHeader.split(',').map((f) => `"${f}"`).join(separator)
      : csvHeader.replaceAll(',', separator);
    const resave = (separator, form, { bom = '', quoteAll = false, end = '\r\n', rows = games } = {}) =>
      bom + [header(separator, quoteAll), ...rows.map((g) => resavedLine(g, separator, form, quoteAll)),
        // Rows a spreadsheet leaves past the last, with separators alone.
        separator.repeat(17)].join(end) + end;
    const cases = [
      // name, text, the note
      ['own.csv', [csvHeader, ...games.map(csvLine)].join('\r\n') + '\r\n', 'own.csv: 2 games added.'],
      // Written before devices had names: the same games, with no name's column.
      ['unnamed.csv', [csvHeader, ...games.map(csvLine)].map((line) => line.replace(/,[^,]*$/, '')).join('\r\n') + '\r\n',
        'unnamed.csv: 0 games added, 2 shown already.'],
      ['semicolons.csv', resave(';', 'dotted', { bom: '\uFEFF', quoteAll: true }), 'semicolons.csv: 0 games added, 2 shown already.'],
      ['slashes.csv', resave(',', 'slashed', { end: '\n' }), 'slashes.csv: 0 games added, 2 shown already.'],
      ['spaced.csv', resave(';', 'spaced'), 'spaced.csv: 0 games added, 2 shown already.'],
      ['american.csv', resave(',', 'american'),
        'american.csv was not added: its line 2 is no game: its began "9/1/2026 08:03" is no date and time as the record ' +
        'writes them (2026-09-01T08:30:00) or as dd.mm.yyyy or dd/mm/yyyy with the time.'],
      ['tabs.csv', resave('\t', 'dotted'), 'tabs.csv was not added: its first line is not the header of the record\'s ' +
      `games (${csvHeader}) nor of its problems (${problemsHeader}).`],
      ['mixed.csv', resave(';', 'dotted', { rows: [games[0], { ...games[1], device: '1.23457E+31' }] }),
        'mixed.csv: 0 games added, 1 shown already, 1 line that is not a game left out (line 3: its device "1.23457E+31" ' +
        'is not one the record writes).'],
    ];
    const page = await device();
    await resultsWith(page, []);
    const input = await page.$('#add');
    // Saved in a Windows code page, not UTF-8: Zoë's ë is one byte.
    const ansi = join(scratch, 'ansi.csv');
    writeFileSync(ansi, Buffer.from([csvHeader, csvLine(games[0])].join('\r\n'), 'latin1'));
    await input.uploadFile(...cases.map(([name, text]) => csvFile(name, [text], '')), ansi);
    await page.waitForFunction((count) => document.querySelectorAll('#added li').length === count, {}, cases.length + 1);
    assert.deepEqual(await page.$$eval('#added li', (notes) => notes.map((n) => n.textContent)), [
      ...cases.map(([, , note]) => note),
      'ansi.csv was not added: it is not written in UTF-8; save it again as CSV in UTF-8.',
    ]);
    assert.deepEqual((await tableOf(page)).map((row) => [row[0], row[1]]), [
      ['2026-09-01\n09:08-09:12', 'Zoë Öz'],
      ['2026-09-01\n08:03-08:07', 'Zoë Öz'],
    ]);
    assert.deepEqual(page.faults, []);
    await page.browserContext().close();
  });

test('a CSV too large for the page is refused with its reason before it is read', async () => {
  // 300 MB on the disk at once, written as a hole: no time, no space.
  const folder = mkdtempSync(join(scratch, 'large-'));
  const large = join(folder, 'whole-school.csv');
  writeFileSync(large, csvHeader + '\r\n');
  truncateSync(large, 300 * 1024 * 1024);
  const page = await device();
  try {
    await resultsWith(page, [game({ device: deviceA })]);
    await (await page.$('#add')).uploadFile(large);
    await page.waitForFunction(() => document.querySelectorAll('#added li').length === 1, { timeout: 60000 });
    assert.equal(await page.$eval('#added li', (n) => n.textContent),
      'whole-school.csv was not added: at 300 MB it is larger than the 50 MB this page can read at once; ' +
      'download the record in parts, a child or a lesson at a time.');
    assert.equal((await tableOf(page)).length, 1, 'the page goes on with what it shows');
    // The heap is chromium's to tell (firefox-esr's WebDriver BiDi gives no figures).
    if (!inFirefox) {
      const { JSHeapUsedSize } = await page.metrics();
      assert.ok(JSHeapUsedSize < 100 * 1024 * 1024, `the page holds ${JSHeapUsedSize} bytes: it read the file`);
    }
    assert.deepEqual(page.faults, []);
  } finally {
    await page.browserContext().close();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('names with quotes, commas, line ends and other alphabets come back whole from one device\'s CSV on another', async () => {
  const folder = mkdtempSync(join(scratch, 'round-trip-'));
  const games = tricky.map(([first, last], i) => game({ device: deviceA, first, last, at: i * 30, right: i + 5, esc: i === 1, tried: 9 }));
  const first = await device(folder);
  await resultsWith(first, games);
  const shownThere = await tableOf(first);
  await first.click('#download');
  const [csv] = await downloadedPair(folder, deviceA);

  const second = await device();
  await resultsWith(second, []);
  assert.equal((await tableOf(second)).length, 0);
  await (await second.$('#add')).uploadFile(csv);
  await second.waitForFunction((count) => document.querySelectorAll('#games tbody tr').length === count, {}, tricky.length);
  assert.deepEqual(await tableOf(second), shownThere);
  // The table shows a name as the page shows it, spaces and tabs around it trimmed.
  assert.deepEqual(await namesInTable(second), tricky.map((name) => fullName(name).trim()).reverse());
  for (const page of [first, second]) await page.browserContext().close();
});

test('a class from a desktop\'s CSV pair, a page\'s pair and a first-version CSV: every game once by its key, its problems beside it', async () => {
  // The desktop: two games of the twin that end in the same second on one device, and their problems.
  const data = mkdtempSync(join(scratch, 'desktop-'));
  const env = { ...process.env, XDG_DATA_HOME: data };
  const shipped = fileURLToPath(new URL('../../data', import.meta.url));
  const record = join(data, 'arithmetic-suite', 'results.sqlite3');
  for (const keys of ['nAnne{enter}Lee{enter}3310 5 12 ', 'nAnne{enter}Lee{enter}3310 5 12 ']) {
    const played = spawnSync(process.env.SUITE_SIM, ['pivolen', '--dir', shipped, '--record', record, '--keys', keys], { env });
    assert.equal(played.status, 0, String(played.stderr));
  }
  const printed = (format) => {
    const ran = spawnSync(process.env.SUITE_QUORIX, [`--results=${format}`], { env, encoding: 'utf8' });
    assert.equal(ran.status, 0, ran.stderr);
    return ran.stdout;
  };
  const desktopGames = printed('csv'), desktopProblems = printed('problems-csv');
  const [, one, two] = desktopGames.split('\r\n').map((line) => line.split(','));
  assert.deepEqual([one[2], one[3]], [two[2], two[3]], 'the two games share their times to the second');
  writeFileSync(join(scratch, 'desktop-games.csv'), desktopGames);
  writeFileSync(join(scratch, 'desktop-problems.csv'), desktopProblems);

  // The page: its own two files, downloaded from its results page.
  const folder = mkdtempSync(join(scratch, 'tablet-'));
  const tablet = await device(folder);
  const tabletGames = [1, 2].map((number) => game({ device: deviceB, number, first: 'Ben', lesson: 'PIVOLEN', at: number * 60 }));
  await tablet.goto(`${origin}results.html`);
  await withRecord(tablet, tabletGames, tabletGames.flatMap(problemsOf));
  await tablet.reload();
  await tablet.waitForSelector('body[data-results="ready"]');
  await tablet.click('#download');
  const tabletFiles = await downloadedPair(folder, deviceB);
  await tablet.browserContext().close();

  const version1 = fileURLToPath(new URL('../record/fixtures/games-version-1.csv', import.meta.url));
  const teacher = await device();
  await resultsWith(teacher, []);
  await (await teacher.$('#add')).uploadFile(join(scratch, 'desktop-games.csv'), join(scratch, 'desktop-problems.csv'),
    ...tabletFiles, version1);
  await teacher.waitForFunction(() => document.querySelectorAll('#added li').length === 5);
  const [gamesName, problemsName] = tabletFiles.map((file) => file.split('/').at(-1));
  assert.deepEqual(await teacher.$$eval('#added li', (notes) => notes.map((n) => n.textContent)), [
    'desktop-games.csv: 2 games added.',
    'desktop-problems.csv: 6 problems added.',
    `${gamesName}: 2 games added.`,
    `${problemsName}: 4 problems added.`,
    // Its two games of one second on one device stay two.
    'games-version-1.csv: 4 games added.',
  ]);
  assert.equal(await teacher.$eval('body', (b) => [b.dataset.games, b.dataset.problems].join(' ')), '8 10');
  // Added again, nothing is added twice: the problems also as a spreadsheet saves them again, with
  // semicolons and decimal commas.
  writeFileSync(join(scratch, 'resaved-problems.csv'),
    desktopProblems.replaceAll(',', ';').replace(/(\d)\.(\d)/g, '$1,$2'));
  await (await teacher.$('#add')).uploadFile(join(scratch, 'desktop-games.csv'), version1, tabletFiles[1],
    join(scratch, 'resaved-problems.csv'));
  await teacher.waitForFunction(() => document.querySelectorAll('#added li').length === 9);
  assert.deepEqual((await teacher.$$eval('#added li', (notes) => notes.map((n) => n.textContent))).slice(5), [
    'desktop-games.csv: 0 games added, 2 shown already.',
    'games-version-1.csv: 0 games added, 4 shown already.',
    `${problemsName}: 0 problems added, 4 shown already.`,
    'resaved-problems.csv: 0 problems added, 6 shown already.',
  ]);
  assert.equal(await teacher.$eval('body', (b) => [b.dataset.games, b.dataset.problems].join(' ')), '8 10');
  assert.deepEqual(teacher.faults, []);
  await teacher.browserContext().close();
});

test('a browser\'s record of the first version keeps every game, numbered by its store, when results.html opens it', async () => {
  const page = await device();
  await page.goto(`${origin}results.html`);
  await page.waitForSelector('body[data-results="ready"]');
  // The first version's database, as the page kept it, with two games of one second.
  await page.evaluate(() => new Promise((done, failed) => {
    indexedDB.deleteDatabase('arithmetic-suite');
    const open = indexedDB.open('arithmetic-suite', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('games', { autoIncrement: true });
    open.onerror = () => failed(open.error);
    open.onsuccess = () => {
      const keeping = open.result.transaction('games', 'readwrite');
      const old = { device: '0123456789abcdef0123456789abcdef', began: '2026-09-01T08:00:00', ended: '2026-09-01T08:04:00',
        first_name: 'Anne', last_name: 'Lee', lesson: 'PIVOLEN', option: 3, option_name: 'Do it yourself',
        digits: null, numbers: null, asked: 3, tried: 3, right: 2, percent: '67', left_by_esc: false };
      for (let i = 0; i < 3; ++i) keeping.objectStore('games').add(old);
      keeping.oncomplete = () => {
        open.result.close();
        done();
      };
      keeping.onerror = () => failed(keeping.error);
    };
  }));
  await page.reload();
  await page.waitForSelector('body[data-results="ready"]');
  assert.equal((await tableOf(page)).length, 3);
  const kept = await withRecord(page);
  assert.deepEqual(kept.map((g) => [g.game, g.child, g.percent, Object.keys(g).slice(0, 5).join(',')]),
    [1, 2, 3].map((n) => [n, '', 67, 'device,game,began,ended,child']));
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

test('a page written with its games inside shows those, with no server and not the browser\'s own', async () => {
  const inside = [
    game({ device: deviceA, first: '</script><script>window.ran = 1</script>', last: '<!--', at: 0 }),
    game({ device: deviceA, first: 'Ümit', last: 'Öz', lesson: 'TAMSIK', at: 20, right: 3, esc: true, tried: 5 }),
  ];
  // Its problems as the writer leaves them, their key their game's; and as pages written before that repeat it.
  inside[0].problems = problemsOf(inside[0]).map(({ device, game, ...problem }) => problem);
  inside[1].problems = problemsOf(inside[1]);
  // As the window's --results-page writes it: the element's JSON, each < escaped.
  const empty = '<script type="application/json" id="results-data"></script>';
  const html = readFileSync(join(webDir, 'results.html'), 'utf8');
  assert.equal(html.split(empty).length, 2, 'the data element is in the page once, as the writer looks for it');
  const folder = mkdtempSync(join(scratch, 'written-'));
  writeFileSync(join(folder, 'results.html'),
    html.replace(empty, () => empty.replace('</script>', `${JSON.stringify(inside).replace(/</g, '\\u003c')}</script>`)));
  const own = await serveFolder(folder);
  try {
    for (const address of [pathToFileURL(join(folder, 'results.html')).href,
      `http://127.0.0.1:${own.address().port}/results.html`]) {
      const page = await device();
      await page.goto(address);
      // The browser's own record at that address is not what the page shows.
      await withRecord(page, [game({ device: deviceB, first: 'Kept', last: 'Here' })]);
      await page.reload();
      await page.waitForSelector('body[data-results="ready"]');
      assert.deepEqual(await namesInTable(page), ['Ümit Öz', '</script><script>window.ran = 1</script> <!--'], address);
      assert.equal(await page.$eval('body', (b) => b.dataset.problems), '4', 'every problem, keyed by its game');
      assert.equal(await page.evaluate(() => window.ran), undefined);
      assert.equal(await page.$eval('#back', (link) => link.hidden), true, 'no way back to a suite that is not there');
      assert.deepEqual(page.faults, []);
      await page.browserContext().close();
    }
  } finally {
    own.close();
  }
});

test('the adult panel, from the bar: the record switch, erasing the record, the way to the results', async () => {
  const page = await device();
  await page.goto(origin);
  const kept = [game({ device: deviceA }), game({ device: deviceA, at: 10 })];
  await withRecord(page, kept, problemsOf(kept[1]));
  await openAdultPanel(page);
  // Counted as the panel opens, while it reads the device's name too.
  await page.waitForFunction(() => document.getElementById('record-count').textContent !== '');
  assert.equal(await page.$eval('#record-count', (c) => c.textContent), '2 games are kept on this device.');
  const keep = () => page.$eval('#keep-record', (box) => box.checked);
  const stored = () => page.evaluate(() => localStorage.getItem('arithmetic-suite-record'));
  assert.deepEqual([await keep(), await stored()], [true, null], 'on by default');
  await page.click('#keep-record');
  assert.deepEqual([await keep(), await stored()], [false, 'off']);
  // Keys typed in the panel are the panel's: SPACE ticks the box again.
  await page.focus('#keep-record');
  await page.keyboard.press(' ');
  assert.deepEqual([await keep(), await stored()], [true, null]);
  assert.equal(await page.evaluate(() => document.body.classList.contains('touched')), false, 'no key pad for the panel');

  await page.click('#erase-record');
  await page.click('#erase-no');
  assert.equal((await withRecord(page)).length, 2, 'nothing erased without the second press');
  await page.click('#erase-record');
  await answerGate(page, 'erase');
  await page.waitForFunction(() => document.getElementById('record-count').textContent === 'No games are kept on this device.');
  assert.deepEqual(await withRecord(page, [], [], { withProblems: true }), { games: [], problems: [] });

  await Promise.all([page.waitForNavigation(), page.click('#results-link')]);
  assert.equal(new URL(page.url()).pathname, '/results.html');
  await page.waitForSelector('body[data-results="ready"]');
  assert.match(await page.$eval('#source', (s) => s.textContent), /No games are kept there yet/);
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

test('on a phone and a tablet, by touch: targets a finger finds, nothing wider than the screen but the table, text that reads',
  async () => {
    const games = [0, 1, 2, 3].flatMap((i) => ['PIVOLEN', 'TAMSIK'].map((lesson, l) =>
      game({ device: deviceA, first: i % 2 ? 'Anne' : 'Bartholomew-Maximilian', last: 'Featherstonehaugh', lesson,
        at: i * 24 * 60 + l, right: 5 + i })));
    // A third child with every problem kept: the facts grids and the long lessons' tables too.
    const week = childWeek({ device: deviceB });
    for (const view of [{ width: 360, height: 740 }, { width: 1280, height: 800 }, { width: 800, height: 1280 }]) {
      const page = await device();
      await page.setViewport({ ...view, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
      await resultsWith(page, games);
      await withRecord(page, week.games, week.problems);
      await page.reload();
      await page.waitForSelector('body[data-results="ready"]');
      const layout = await page.evaluate(() => ({
        overflow: document.documentElement.scrollWidth - window.innerWidth,
        smallest: Math.min(...[...document.querySelectorAll('button:not([hidden]), select')].map((e) => e.getBoundingClientRect().height)),
        charts: [...document.querySelectorAll('svg.chart')].map((c) => c.getBoundingClientRect().right <= window.innerWidth),
        chartText: Math.min(...[...document.querySelectorAll('svg.chart text')].map((t) => t.getBoundingClientRect().height)),
      }));
      const where = `${view.width} x ${view.height}`;
      assert.ok(layout.overflow <= 0, `${where}: the page is ${layout.overflow} px wider than the screen`);
      assert.ok(layout.smallest >= 44, `${where}: a control only ${layout.smallest} px high`);
      assert.deepEqual(layout.charts, [true, true, true], `${where}: each chart within the screen`);
      assert.ok(layout.chartText >= 12, `${where}: the charts' labels ${layout.chartText} px high`);
      // A finger chooses a child.
      const box = await page.$eval('#child', (s) => s.getBoundingClientRect().toJSON());
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      await choose(page, '#child', 'Anne Featherstonehaugh');
      assert.deepEqual(await chartTitles(page), ['Anne Featherstonehaugh'], where);
      assert.deepEqual(page.faults, []);
      await page.browserContext().close();
    }
  });

test('a game played on the page shows on results.html, reached from the adult panel', async () => {
  const page = await device();
  await page.setViewport({ width: 1600, height: 1232 });
  await page.goto(`${origin}index.html?program=pivolen`);
  await playOneProblem(page, { leave: false });
  await openAdultPanel(page);
  await page.waitForFunction(() => document.getElementById('record-count').textContent === '1 game is kept on this device.',
    { timeout: 20000 });
  await Promise.all([page.waitForNavigation(), page.click('#results-link')]);
  await page.waitForSelector('body[data-results="ready"]');
  const [row] = await tableOf(page);
  assert.deepEqual(row.slice(1, 11), ['Anne smith', 'Addition Facts (PIVOLEN)', 'Do it yourself', '', '', '3', '3', '3', '100%', '']);
  assert.equal(row[11], (await page.evaluate(() => localStorage.getItem('arithmetic-suite-device'))).slice(0, 8));
  assert.deepEqual(await chartTitles(page), ['Anne smith']);
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

test('the page the window writes (quorix --results-page) shows the games the window kept, from any folder', async () => {
  const data = mkdtempSync(join(scratch, 'window-'));
  const computer = windowRecord(data);
  // PIVOLEN, Do it yourself, 3 problems, all right; then one left with ESC after its first problem.
  computer.play('nAnne{enter}Lee{enter}3310 5 12 ');
  computer.play('nBo{enter}Li{enter}3310{esc}');
  const written = join(data, 'results.html');
  computer.quorix('--results-page', written);
  const page = await device();
  await page.goto(pathToFileURL(written).href);
  await page.waitForSelector('body[data-results="ready"]');
  const table = await tableOf(page);
  assert.deepEqual(table.map((row) => row.slice(1, 11)), [
    ['Anne Lee', 'Addition Facts (PIVOLEN)', 'Do it yourself', '', '', '3', '3', '3', '100%', ''],
    ['Bo Li', 'Addition Facts (PIVOLEN)', 'Do it yourself', '', '', '3', '1', '1', '100%', 'yes'],
  ]);
  assert.deepEqual(await chartTitles(page), ['Anne Lee', 'Bo Li']);
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});

// --- one child however the name is typed -----------------------------------------

const joinsKept = (page, count) => page.waitForFunction((n) => document.body.dataset.joins === String(n), {}, count);

test('two names joined on the page are one child there after a reload and, by the CSV, on another device; undone, two again', async () => {
  const folder = mkdtempSync(join(scratch, 'joined-'));
  const games = [
    game({ device: deviceA, first: 'Omar', last: 'Azis', at: 0 }),
    game({ device: deviceA, first: 'Mia', last: 'Berg', at: 10 }),
    game({ device: deviceA, first: 'Omar', last: 'Aziz', at: 30 }),
    // Capitals and spaces alone: the same child, named as last typed.
    game({ device: deviceA, first: ' MIA ', last: ' berg', at: 40 }),
  ];
  const tablet = await device(folder);
  await resultsWith(tablet, games);
  assert.deepEqual(await chartTitles(tablet), ['MIA berg', 'Omar Azis', 'Omar Aziz']);

  await tablet.click('#joining summary');
  await choose(tablet, '#join-from', 'Omar Azis');
  await choose(tablet, '#join-to', 'Omar Aziz');
  await tablet.click('#join');
  await joinsKept(tablet, 1);
  assert.deepEqual(await chartTitles(tablet), ['MIA berg', 'Omar Aziz']);
  await tablet.reload();
  await tablet.waitForSelector('body[data-results="ready"]');
  assert.deepEqual(await chartTitles(tablet), ['MIA berg', 'Omar Aziz']);
  assert.deepEqual(await tablet.$$eval('#joins li', (items) => items.map((i) => i.textContent)),
    ['Omar Azis is joined to Omar Aziz Separate']);

  // The games' CSV names the joined child; the games of names not joined have none.
  await tablet.click('#download');
  const [gamesCsv, problemsCsv] = await downloadedPair(folder, deviceA);
  const lines = readFileSync(gamesCsv, 'utf8').split('\r\n').filter(Boolean);
  const childAt = lines[0].split(',').indexOf('child');
  assert.deepEqual(lines.slice(1).map((line) => line.split(',')[childAt]), ['', 'Omar Aziz', '', 'Omar Aziz']);

  const teacher = await device();
  await resultsWith(teacher, []);
  await (await teacher.$('#add')).uploadFile(gamesCsv, problemsCsv);
  await teacher.waitForFunction(() => document.querySelectorAll('#games tbody tr').length === 4);
  assert.deepEqual(await chartTitles(teacher), ['MIA berg', 'Omar Aziz']);

  await tablet.click('#joining summary');
  await tablet.click('#joins button');
  await joinsKept(tablet, 0);
  assert.deepEqual(await chartTitles(tablet), ['MIA berg', 'Omar Azis', 'Omar Aziz']);
  await tablet.reload();
  await tablet.waitForSelector('body[data-results="ready"]');
  assert.deepEqual(await chartTitles(tablet), ['MIA berg', 'Omar Azis', 'Omar Aziz']);
  for (const page of [tablet, teacher]) {
    assert.deepEqual(page.faults, []);
    await page.browserContext().close();
  }
});

test('the page the window writes shows the desktop\'s join and gives the commands that join and separate there', async () => {
  const data = mkdtempSync(join(scratch, 'window-joined-'));
  const computer = windowRecord(data);
  for (const [first, last] of [['Omar', 'Azis'], ['Omar', 'Aziz'], ['Bo', 'Li']]) computer.play(`n${first}{enter}${last}{enter}3310 5 12 `);
  computer.quorix('--same-child', 'Omar Azis', 'omar aziz');
  const written = join(data, 'results.html');
  computer.quorix('--results-page', written);
  const page = await device();
  await page.goto(pathToFileURL(written).href);
  await page.waitForSelector('body[data-results="ready"]');
  assert.deepEqual(await chartTitles(page), ['Bo Li', 'Omar Aziz']);
  await page.click('#joining summary');
  await page.click('#joins button');
  assert.match(await page.$eval('#join-command', (p) => p.textContent), /Run there: quorix --separate-child "Omar Aziz"/);
  await choose(page, '#join-from', 'Bo Li');
  await choose(page, '#join-to', 'Omar Aziz');
  await page.click('#join');
  assert.match(await page.$eval('#join-command', (p) => p.textContent), /Run there: quorix --same-child "Bo Li" "Omar Aziz"/);
  assert.deepEqual(await chartTitles(page), ['Bo Li', 'Omar Aziz']);
  assert.deepEqual(page.faults, []);
  await page.browserContext().close();
});
