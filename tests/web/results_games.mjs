// Games in the shape the suite keeps them (IndexedDB values and the results
// page's embedded data), made up for the results page's tests, pictures and
// benchmark; the same arguments always give the same games.
export const csvHeader =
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

// One game; `at` in minutes from the first day, `right` of `tried`.
export function game({ device = 'a'.repeat(32), first = 'Anne', last = 'Smith', lesson = 'PIVOLEN', option = 2, at = 0,
                       asked = 10, tried = asked, right = tried, esc = false, minutes = 4 }) {
  return {
    device, began: localTime(at), ended: localTime(at + minutes), first_name: first, last_name: last, lesson, option,
    option_name: lessonOptions[lesson][option - 1], digits: long(lesson) ? 3 : null, numbers: long(lesson) ? 2 : null,
    asked, tried, right, percent: String(Math.round(100 * right / tried)), left_by_esc: esc,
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

// Adds games straight into the page origin's IndexedDB, as the suite keeps
// them, and gives back everything kept there then.
export function withRecord(page, games = []) {
  return page.evaluate((games) => new Promise((done, failed) => {
    const open = indexedDB.open('arithmetic-suite', 1);
    open.onupgradeneeded = () => {
      if (!open.result.objectStoreNames.contains('games')) open.result.createObjectStore('games', { autoIncrement: true });
    };
    open.onerror = () => failed(open.error);
    open.onsuccess = () => {
      const database = open.result;
      const keeping = database.transaction('games', 'readwrite');
      for (const g of games) keeping.objectStore('games').add(g);
      const read = keeping.objectStore('games').getAll();
      keeping.oncomplete = () => done(read.result);
      keeping.onerror = () => failed(keeping.error);
      database.close();
    };
  }), games);
}
