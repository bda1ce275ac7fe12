// SPDX-License-Identifier: GPL-3.0-or-later
// Games in the shape the suite keeps them (IndexedDB values and the results
// page's embedded data), made up for the results page's tests, pictures and
// benchmark; the same arguments always give the same games. And the
// window's own record, which the headless twin plays games into.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const csvHeader =
  'device,game,began,ended,child,first_name,last_name,lesson,option,option_name,digits,numbers,asked,tried,right,percent,left_by_esc,device_name';
export const problemsHeader =
  'device,game,problem,numbers,answer,typed,right,second_try,shown_answer,seconds,crosses_ten,mistake';
// The first version's games' CSV, which the class merge still takes.
export const csvHeaderVersion1 =
  'device,began,ended,first_name,last_name,lesson,option,option_name,digits,numbers,asked,tried,right,percent,left_by_esc';

const factsOptions = ['Demonstration', 'Examples with help', 'Do it yourself', 'Speed Drill'];
const longOptions = ['Demonstration', 'Examples with help', 'Step-by-Step Problems', 'Answers only'];
export const lessonOptions = { PIVOLEN: factsOptions, PIVOSTA: factsOptions, TAMBEL: longOptions, TAMSIK: longOptions };
const long = (lesson) => lesson.startsWith('TAM');

const two = (n) => String(n).padStart(2, '0');
// A local time `minutes` after 2026-09-01 08:00, as the record writes it.
export function localTime(minutes) {
  const at = new Date(2026, 8, 1, 8, 0, 0);
  at.setMinutes(at.getMinutes() + minutes);
  return `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}T${two(at.getHours())}:` +
    `${two(at.getMinutes())}:${two(at.getSeconds())}`;
}

// Each made-up game has a number of its own, as on a device.
let lastNumber = 0;

// One game; `at` in minutes from the first day, `right` of `tried`.
export function game({ device = 'a'.repeat(32), deviceName = '', number = ++lastNumber, first = 'Anne', last = 'Smith', lesson = 'PIVOLEN',
  option = 2, at = 0, asked = 10, tried = asked, right = tried, esc = false, minutes = 4 }) {
  return {
    device, game: number, began: localTime(at), ended: localTime(at + minutes), child: '', first_name: first,
    last_name: last, lesson, option, option_name: lessonOptions[lesson][option - 1], digits: long(lesson) ? 3 : null,
    numbers: long(lesson) ? 2 : null, asked, tried, right, percent: tried ? Math.round(100 * right / tried) : null,
    left_by_esc: esc, device_name: deviceName,
  };
}

// A class: each child plays each lesson `perLesson` times, a game a school day,
// getting better as the weeks go by, now and then leaving by ESC.
export function classGames({ children, lessons = Object.keys(lessonOptions), perLesson, device = 'a'.repeat(32) }) {
  const games = [];
  let seed = 7;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  children.forEach(([first, last], c) => {
    lessons.forEach((lesson, l) => {
      for (let i = 0; i < perLesson; ++i) {
        const asked = 10, esc = random() < 0.12;
        const tried = esc ? 3 + Math.floor(random() * 6) : asked;
        const skill = Math.min(0.98, 0.35 + 0.1 * c + 0.5 * i / Math.max(1, perLesson - 1) + 0.15 * (random() - 0.5));
        const right = Math.max(0, Math.min(tried, Math.round(tried * skill)));
        const at = (i * 7 + l) * 24 * 60 + 60 * c + 10 * l + Math.floor(i / 50);
        games.push(game({ device, first, last, lesson, option: 2 + (i % 3), at, asked, tried, right, esc }));
      }
    });
  });
  return games;
}

// Adds games (and problems) straight into the page origin's IndexedDB, as
// the suite keeps them, and gives back every game kept there then (with
// `problems`, every problem).
export async function withRecord(page, games = [], problems = [], { withProblems = false } = {}) {
  const kept = await page.evaluate((games, problems) => new Promise((done, failed) => {
    const open = indexedDB.open('arithmetic-suite', 3);
    open.onupgradeneeded = () => {
      const database = open.result;
      if (!database.objectStoreNames.contains('games')) database.createObjectStore('games', { autoIncrement: true });
      if (!database.objectStoreNames.contains('problems'))
        database.createObjectStore('problems', { keyPath: ['game', 'problem'] });
      if (!database.objectStoreNames.contains('same_child')) database.createObjectStore('same_child', { keyPath: 'name' });
      if (!database.objectStoreNames.contains('device')) database.createObjectStore('device');
    };
    open.onerror = () => failed(open.error);
    open.onsuccess = () => {
      const database = open.result;
      const keeping = database.transaction(['games', 'problems'], 'readwrite');
      for (const g of games) keeping.objectStore('games').put(g, g.game);
      for (const p of problems) keeping.objectStore('problems').put(p);
      const read = keeping.objectStore('games').getAll(), readProblems = keeping.objectStore('problems').getAll();
      keeping.oncomplete = () => done({ games: read.result, problems: readProblems.result });
      keeping.onerror = () => failed(keeping.error);
      database.close();
    };
  }), games, problems);
  return withProblems ? kept : kept.games;
}

// A game's problems, one for each of `tries`: [numbers, answer, right,
// seconds, mistake], the numbers top to bottom as "9 6"; the typed digits
// are the answer's, the ones first.
export function problems(g, tries) {
  return tries.map(([numbers, answer, right, seconds = 3, mistake = ''], i) => ({
    device: g.device, game: g.game, problem: i + 1, numbers, answer,
    typed: [...answer].reverse().map((digit, column) => `${digit}:${column}`).join(' '), right, second_try: false,
    shown_answer: false, seconds, crosses_ten: long(g.lesson) ? null : crossesTen(g.lesson, numbers), mistake,
  }));
}

function crossesTen(lesson, numbers) {
  const [first, second] = numbers.split(' ').map(Number);
  return lesson === 'PIVOLEN' ? first + second > 10 : first > 10;
}

// One child's week with every problem kept: the sums over ten missed, slow
// at 7 + 5, long additions that forget the carry, a subtraction that takes
// the smaller digit from the larger.
export function childWeek({ device = 'a'.repeat(32), first = 'Leo', last = 'Park' } = {}) {
  const facts = (lesson, option, at, tries) => {
    const g = game({ device, first, last, lesson, option, at, asked: tries.length, right: tries.filter((t) => t[2]).length });
    return { g, p: problems(g, tries) };
  };
  const longGame = (lesson, option, at, digits, tries) => {
    const g = game({ device, first, last, lesson, option, at, asked: tries.length, right: tries.filter((t) => t[2]).length });
    Object.assign(g, { digits, numbers: 2 });
    return { g, p: problems(g, tries) };
  };
  const day = 24 * 60;
  const played = [
    facts('PIVOLEN', 3, 0, [['9 6', '13', false], ['2 3', '5', true], ['9 3', '11', false], ['4 7', '10', false],
      ['3 3', '6', true], ['8 3', '10', false], ['7 5', '12', true, 9.5], ['1 4', '5', true]]),
    facts('PIVOLEN', 4, day, [['9 6', '14', false], ['2 2', '4', true], ['6 7', '12', false], ['7 5', '12', true, 8],
      ['5 3', '8', true], ['8 4', '11', false], ['4 4', '8', true], ['2 6', '8', true]]),
    facts('PIVOSTA', 3, day + 30, [['13 5', '7', false], ['7 2', '5', true], ['9 4', '5', true], ['15 8', '7', true, 7]]),
    longGame('TAMBEL', 3, 2 * day, 2, [['45 37', '72', false, 20, 'forgot-carry'], ['23 14', '37', true, 15],
      ['58 26', '74', false, 22, 'forgot-carry'], ['31 25', '56', true, 12]]),
    longGame('TAMBEL', 4, 3 * day, 3, [['345 237', '582', true, 30], ['168 257', '315', false, 31, 'forgot-carry'],
      ['412 135', '547', true, 20]]),
    longGame('TAMSIK', 3, 3 * day + 40, 2, [['52 27', '35', false, 25, 'smaller-from-larger'], ['86 43', '43', true, 14]]),
  ];
  return { games: played.map((x) => x.g), problems: played.flatMap((x) => x.p) };
}

// The window's record in `folder` (its XDG_DATA_HOME): `play` has the headless
// twin play a game into it by the keys given (suite-sim's key script), `quorix`
// runs the window's program on it (--results-page FILE, --same-child ...).
export function windowRecord(folder) {
  const run = (program, ...args) => {
    const ran = spawnSync(program, args, { env: { ...process.env, XDG_DATA_HOME: folder }, encoding: 'utf8' });
    assert.equal(ran.status, 0, `${program} ${args.join(' ')}: ${ran.stderr}`);
  };
  const shipped = fileURLToPath(new URL('../../data', import.meta.url));
  const record = join(folder, 'arithmetic-suite', 'results.sqlite3');
  return {
    play: (keys, program = 'pivolen') => run(process.env.SUITE_SIM, program, '--dir', shipped, '--record', record, '--keys', keys),
    quorix: (...args) => run(process.env.SUITE_QUORIX, ...args),
  };
}
