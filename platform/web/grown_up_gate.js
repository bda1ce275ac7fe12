// SPDX-License-Identifier: GPL-3.0-or-later
// A question a grown-up answers at once and a young child cannot answer by
// chance: a two-digit number times a one-digit one, said in words, its answer
// of three digits typed on the gate's own digit buttons or on the keyboard.
// Taps at random hit a three-digit answer about once in a thousand tries, so
// each wrong answer makes the next question wait, twice as long each time up
// to a minute: a child tapping away gets a try or so a minute, never through.
// The adult's panel stands behind it.
(() => {
  const { tr, trc, trn, fill, html } = globalThis.suiteWords;
  // The numbers the question says, in words: one of them times the other.
  const words = {
    // TRANSLATORS: a number said in words in the question a grown-up answers ("What is twelve times seven?").
    6: trc('a number in words', 'six'), 7: trc('a number in words', 'seven'), 8: trc('a number in words', 'eight'),
    9: trc('a number in words', 'nine'), 12: trc('a number in words', 'twelve'),
    13: trc('a number in words', 'thirteen'), 14: trc('a number in words', 'fourteen'),
    15: trc('a number in words', 'fifteen'), 16: trc('a number in words', 'sixteen'),
    17: trc('a number in words', 'seventeen'), 18: trc('a number in words', 'eighteen'),
    19: trc('a number in words', 'nineteen'),
  };
  const digits = 3;
  const firstWait = 2, longestWait = 60;  // seconds

  // Never a product under 100: every answer has all three digits, so that a
  // digit or two typed at random is never one.
  function newQuestion() {
    for (;;) {
      const times = 6 + Math.floor(Math.random() * 4);
      const number = 12 + Math.floor(Math.random() * 8);
      if (times * number >= 100) {
        const text = fill(tr('What is {number} times {times}?'), { number: words[number], times: words[times] });
        return { text, answer: times * number };
      }
    }
  }

  const style = document.createElement('style');
  style.textContent = `
    .grown-up-gate .question { font-weight: bold; }
    .grown-up-gate input { box-sizing: border-box; width: 7.5em; min-height: 52px; padding: 0 12px; font: inherit;
      font-size: 26px; letter-spacing: 0.2em; border: 2px solid #555; border-radius: 8px; background: #fff; color: #1b1b1b; }
    .grown-up-gate .digits { display: grid; grid-template-columns: repeat(3, 64px); gap: 8px; }
    .grown-up-gate .digits button { min-width: 0; min-height: 48px; padding: 0; font-size: 24px; }
    .grown-up-gate:focus { outline: none; }
    .grown-up-gate fieldset { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 8px 24px; margin: 0; padding: 0;
                              border: 0; }
    .grown-up-gate .field { display: flex; flex-direction: column; gap: 6px; }
    .grown-up-gate fieldset:disabled { opacity: 0.5; }
    .grown-up-gate .wrong { min-height: 1.4em; color: #a00; }
  `;
  document.head.append(style);

  // The gate's form inside `host`, with `name` for its ids: `passed` is called
  // for the right answer; `enter` is the label of the button that answers.
  // ask() poses a new question, once any wait for it is over. The waits
  // outlast the gate's closing: they end only with a right answer.
  window.grownUpGate = (host, { name, enter, enterClass = '', passed }) => {
    const form = document.createElement('form');
    form.className = 'grown-up-gate';
    form.noValidate = true;
    // Holds the focus while the answer waits, so that keys stay the gate's and never reach the lesson.
    form.tabIndex = -1;
    form.innerHTML = `
      <p class="question" id="${name}-question"></p>
      <fieldset>
      <div class="field"><label for="${name}-answer">${html(tr('The answer, in digits'))}</label>
        <input id="${name}-answer" inputmode="none" autocomplete="off" spellcheck="false"
               maxlength="${digits}" aria-describedby="${name}-question ${name}-wrong"></div>
      <div class="digits" role="group" aria-label="${html(tr('Digits'))}">
        ${[1, 2, 3, 4, 5, 6, 7, 8, 9].map((d) => `<button type="button" data-digit="${d}">${d}</button>`).join('')}
        <button type="button" data-digit="back" aria-label="${html(tr('Delete a digit'))}">&#x232b;</button>
        <button type="button" data-digit="0">0</button>
        <button type="submit" class="${enterClass}" id="${name}-enter">${html(enter)}</button>
      </div>
      </fieldset>
      <p class="wrong" id="${name}-wrong" role="alert"></p>`;
    host.append(form);
    const field = form.querySelector('input');
    const wrongLine = form.querySelector('.wrong');
    const answering = form.querySelector('fieldset');
    let question, wrongInARow = 0, waiting = 0;

    const typed = (text) => {
      field.value = text.replace(/\D/g, '').slice(0, digits);
    };
    const key = (digit) => waiting || typed(digit === 'back' ? field.value.slice(0, -1) : field.value + digit);
    field.addEventListener('input', () => typed(field.value));
    form.querySelector('.digits').addEventListener('click', (event) => {
      const digit = event.target.closest('button[data-digit]')?.dataset.digit;
      if (digit) key(digit);
    });
    // Digits and BACKSPACE typed while a button has the focus are the field's too.
    form.addEventListener('keydown', (event) => {
      if (event.target === field || event.ctrlKey || event.altKey || event.metaKey) return;
      if (/^\d$/.test(event.key)) key(event.key);
      else if (event.key === 'Backspace') key('back');
      else return;
      event.preventDefault();
    });

    const pose = () => {
      question = newQuestion();
      form.querySelector('.question').textContent = question.text;
      field.value = '';
    };
    const ready = () => {
      waiting = 0;
      answering.disabled = false;
      pose();
      wrongLine.textContent = tr('Here is another question.');
      // The focus the wait took away comes back to the field, and nowhere else is taken from.
      const focus = document.activeElement;
      if (!focus || [document.body, form, host, host.closest('dialog')].includes(focus)) field.focus();
    };
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      if (waiting) return;
      if (field.value === String(question.answer)) {
        wrongInARow = 0;
        passed();
        return;
      }
      const seconds = Math.min(firstWait * 2 ** wrongInARow++, longestWait);
      if (form.contains(document.activeElement)) form.focus();
      answering.disabled = true;
      field.value = '';
      wrongLine.textContent = trn('That is not the answer. Another question comes in {count} second.',
        'That is not the answer. Another question comes in {count} seconds.', seconds);
      waiting = setTimeout(ready, seconds * 1000);
    });

    return {
      ask() {
        if (waiting) return;
        wrongLine.textContent = '';
        pose();
      },
      // While it waits the form holds the focus, to give it to the field when the question comes.
      focus: () => (waiting ? form : field).focus(),
    };
  };
})();
