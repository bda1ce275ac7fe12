// SPDX-License-Identifier: GPL-3.0-or-later
// The key pad for a screen with no keyboard: beside the picture, never over
// it, from the first touch until a real key is pressed, and from the start
// where a finger is the device's pointer. The pad itself (its two pages, the
// grid of each, the page each question brings up) is the suite's one pad, the
// window's too: the suite hands it over and the page makes a button of each
// cap. Each button is a keyboard key by its name, as a keydown gives it, so
// the suite reads the same key from either.
(function() {
  const pad = document.getElementById('pad');
  // Names for readers where a cap shows a sign. A cap that shows a word is
  // named by it, so a reader says what the child sees; the page caps say
  // after it what they bring up.
  const { trc } = globalThis.suiteWords;
  const spoken = {
    // TRANSLATORS: what a screen reader says for a cap of the key pad beside the picture.
    Backspace: trc('a key of the pad', 'Backspace'), ArrowUp: trc('a key of the pad', 'Up'),
    ArrowDown: trc('a key of the pad', 'Down'), ArrowLeft: trc('a key of the pad', 'Left'),
    shift: trc('a key of the pad', 'Capital letter'), letters: trc('a key of the pad', 'Letters'),
    digits: trc('a key of the pad', 'Digits'),
  };
  let gridOf = null;  // (letters, width, height) => the suite's grid of caps for a pad of that size
  let page = 'digits';
  let capital = false;  // the next letter only, as a phone's shift key does
  let shape = null;  // of the grid built, which the pad's size chose

  const gridNow = () => gridOf(page === 'letters', pad.clientWidth, pad.clientHeight);

  function build() {
    if (!gridOf) return;
    const grid = gridNow();
    shape = grid.shape;
    pad.textContent = '';
    pad.className = page;
    pad.style.gridTemplateColumns = `repeat(${grid.columns}, 1fr)`;
    pad.style.gridTemplateRows = `repeat(${grid.rows}, 1fr)`;
    for (const cap of grid.caps) {
      const button = document.createElement('button');
      button.type = 'button';
      const letter = /^[a-z]$/.test(cap.key);
      button.dataset.key = cap.key;
      button.textContent = letter && capital ? cap.label.toUpperCase() : cap.label;
      const name = spoken[cap.key];
      if (name) button.setAttribute('aria-label', /^\w+$/.test(cap.label) ? `${cap.label}, ${name}` : name);
      button.style.gridColumn = `${cap.column + 1} / span ${cap.columns}`;
      button.style.gridRow = `${cap.row + 1} / span ${cap.rows}`;
      if (cap.label.length > 2) button.classList.add('word');
      if (cap.key === 'shift' && capital) button.classList.add('held');
      pad.appendChild(button);
    }
  }

  function turnTo(next) {
    if (next === page) return;
    page = next;
    capital = false;
    build();
  }

  function press(key) {
    if (key === 'letters' || key === 'digits') return turnTo(key);
    if (key === 'shift') {
      capital = !capital;
      return build();
    }
    let typed = key;
    if (capital && /^[a-z]$/.test(key)) {
      typed = key.toUpperCase();
      capital = false;
      build();
    }
    if (window.Module && Module.pressKey) Module.pressKey(typed);
  }

  window.suitePad = {
    open(grids) {
      gridOf = grids;
      build();
    },
    // The page a question brings up; the child may still turn it by hand.
    show: turnTo,
  };
  // The pad's room decides its grid: a phone's square room takes another grid
  // than a tablet's tall one, so that every key stays a finger's size.
  if (window.ResizeObserver)
    new ResizeObserver(() => {
      if (gridOf && pad.clientWidth && gridNow().shape !== shape) build();
    }).observe(pad);

  // Pressed as the finger lands, so fast taps are not taken for a double tap
  // and the button never takes the focus (or SPACE would press it again); the
  // page's frame in a class's page takes the keyboard all the same.
  pad.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    window.focus();
    const button = event.target.closest('button');
    if (!button) return;
    button.classList.add('down');
    press(button.dataset.key);
  });
  const lift = () => pad.querySelectorAll('.down').forEach((b) => b.classList.remove('down'));
  pad.addEventListener('pointerup', lift);
  pad.addEventListener('pointercancel', lift);
  pad.addEventListener('contextmenu', (event) => event.preventDefault());

  // Where a finger is the pointer, index.html gives the pad its place from the
  // start, so that the picture never moves under the finger's first tap.
  // Elsewhere the pad comes at the first touch or click, and the picture
  // keeps the text row under the pointer there.
  const body = document.body;
  window.addEventListener('pointerdown', (event) => {
    if (event.target.closest('#bar') || body.classList.contains('touched')) return;
    if (window.Module && Module.padComesAt) Module.padComesAt(event);
    body.classList.add('touched');
  }, true);
  window.addEventListener('keydown', () => {
    if (!body.classList.contains('touched')) return;
    body.classList.remove('touched');
    if (window.Module && Module.padGoes) Module.padGoes();
  }, true);
})();
