// Games in the shape the suite keeps them (IndexedDB values and the results
// page's embedded data), made up for the results page's tests, pictures and
// benchmark; the same arguments always give the same games.
export const csvHeader =
    'device,game,began,ended,child,first_name,last_name,lesson,option,option_name,digits,numbers,asked,tried,right,percent,left_by_esc';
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
export function game({ device = 'a'.repeat(32), number = ++lastNumber, first = 'Anne', last = 'Smith', lesson = 'PIVOLEN',
                       option = 2, at = 0, asked = 10, tried = asked, right = tried, esc = false, minutes = 4 }) {
  return {
    device, game: number, began: localTime(at), ended: localTime(at + minutes), child: '', first_name: first,
    last_name: last, lesson, option, option_name: lessonOptions[lesson][option - 1], digits: long(lesson) ? 3 : null,
    numbers: long(lesson) ? 2 : null, asked, tried, right, percent: tried ? Math.round(100 * right / tried) : null,
    left_by_esc: esc,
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
    const open = indexedDB.open('arithmetic-suite', 2);
    open.onupgradeneeded = () => {
      const database = open.result;
      if (!database.objectStoreNames.contains('games')) database.createObjectStore('games', { autoIncrement: true });
      if (!database.objectStoreNames.contains('problems'))
        database.createObjectStore('problems', { keyPath: ['game', 'problem'] });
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
