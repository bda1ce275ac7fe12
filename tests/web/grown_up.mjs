// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-up's question before the adult's panel and before erasing: its
// answer worked out from the words it is asked in, in any of the page's
// languages, and given by keys or taps.
const small = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten', 'eleven',
  'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen', 'nineteen'];

export function answerTo(question) {
  const asked = /^What is (\w+) times (\w+)\?$/.exec(question);
  if (!asked) throw new Error(`not a question of the gate: "${question}"`);
  const [a, b] = [asked[1], asked[2]].map((word) => small.indexOf(word));
  if (a < 0 || b < 0) throw new Error(`a number the gate does not say: "${question}"`);
  return a * b;
}

export const questionOf = (page, name) => page.$eval(`#${name}-question`, (q) => q.textContent);

// The answer to a question asked in the page's language, worked out from the
// page's own words for the question and its numbers.
export async function answerOnPage(page, question) {
  const { pattern, numbers } = await page.evaluate((english) => ({
    pattern: suiteWords.tr('What is {number} times {times}?'),
    numbers: english.map((word) => suiteWords.trc('a number in words', word)),
  }), small);
  const place = (text) => text.replace(/[.*+?^${}()[\]\\|]/g, '\\$&');
  const asked = new RegExp(`^${place(pattern).replace('\\{number\\}', '(.+)').replace('\\{times\\}', '(.+)')}$`)
    .exec(question);
  if (!asked) throw new Error(`not a question of the gate: "${question}" (the page asks "${pattern}")`);
  const [a, b] = [asked[1], asked[2]].map((word) => numbers.indexOf(word));
  if (a < 0 || b < 0) throw new Error(`a number the gate does not say: "${question}"`);
  return a * b;
}

// The centre of an element, brought into view, for a finger.
async function tapOn(page, selector) {
  const box = await page.$eval(selector, (e) => {
    e.scrollIntoView({ block: 'nearest' });
    return e.getBoundingClientRect().toJSON();
  });
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// Answers the gate `name` ("adult-gate", "erase") with `answer`, or the right
// one: typed on the keyboard, or tapped on its digits by a finger.
export async function answerGate(page, name, { by = 'keys', answer } = {}) {
  const digits = String(answer ?? await answerOnPage(page, await questionOf(page, name)));
  const form = `form:has(#${name}-answer)`;
  if (by === 'keys') {
    await page.focus(`#${name}-answer`);
    await page.keyboard.type(digits);
    await page.keyboard.press('Enter');
    return;
  }
  for (const digit of digits) await tapOn(page, `${form} button[data-digit="${digit}"]`);
  await tapOn(page, `#${name}-enter`);
}

// The adult's panel opened from the bar as an adult opens it: past the gate.
export async function openAdultPanel(page, how = {}) {
  await page.waitForSelector('#bar #adults');
  await page.click('#adults');
  await page.waitForSelector('#adult-gate[open]');
  await answerGate(page, 'adult-gate', how);
  await page.waitForSelector('#adult-panel[open]');
}
