// The key pad for a screen with no keyboard: beside the picture, never over
// it, from the first touch until a real key is pressed. Each button is a
// keyboard key by its name, as a keydown gives it, so the suite reads the
// same key from either. The letters for names are a second page of the pad.
(function() {
  // [label, key (a keydown's key value), place in the digits' grid]
  const digits = [
    ['7', '7', 'k7'], ['8', '8', 'k8'], ['9', '9', 'k9'], ['4', '4', 'k4'], ['5', '5', 'k5'], ['6', '6', 'k6'],
    ['1', '1', 'k1'], ['2', '2', 'k2'], ['3', '3', 'k3'], ['0', '0', 'k0'], ['Y', 'y', 'ky'], ['N', 'n', 'kn'],
    ['\u2191', 'ArrowUp', 'up'], ['\u2193', 'ArrowDown', 'dn'], ['\u2190', 'ArrowLeft', 'lt'],
    ['\u232b', 'Backspace', 'bs'], ['Esc', 'Escape', 'esc'], ['Enter', 'Enter', 'ent'], ['Space', ' ', 'sp'],
    ['ABC', 'letters', 'abc'],
  ];
  const letters = 'abcdefghijklmnopqrstuvwxyz'.split('').map((c) => [c.toUpperCase(), c]).concat([
    ['\u21e7', 'shift'], ['Space', ' '], ['\u2190', 'ArrowLeft'], ['\u232b', 'Backspace'], ['Esc', 'Escape'],
    ['Enter', 'Enter'], ['123', 'digits'],
  ]);

  const pad = document.getElementById('pad');
  let capital = false;  // the next letter only, as a phone's shift key does

  function build(page) {
    pad.textContent = '';
    pad.className = page;
    for (const [label, key, place] of page === 'digits' ? digits : letters) {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.key = key;
      button.textContent = page === 'letters' && key.length === 1 && key !== ' ' && !capital ? key : label;
      if (place) button.style.gridArea = place;
      if (label.length > 1) button.classList.add('word');
      if (key === 'shift' && capital) button.classList.add('held');
      pad.appendChild(button);
    }
  }

  function press(key) {
    if (key === 'letters' || key === 'digits') return build(key);
    if (key === 'shift') {
      capital = !capital;
      return build('letters');
    }
    let typed = key;
    if (capital && key.length === 1) {
      typed = key.toUpperCase();
      capital = false;
      build('letters');
    }
    if (window.Module && Module.pressKey) Module.pressKey(typed);
  }

  // Pressed as the finger lands, so fast taps are not taken for a double tap
  // and the button never takes the focus (or SPACE would press it again).
  pad.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    const button = event.target.closest('button');
    if (!button) return;
    button.classList.add('down');
    press(button.dataset.key);
  });
  const lift = () => pad.querySelectorAll('.down').forEach((b) => b.classList.remove('down'));
  pad.addEventListener('pointerup', lift);
  pad.addEventListener('pointercancel', lift);
  pad.addEventListener('contextmenu', (event) => event.preventDefault());

  window.addEventListener('pointerdown', (event) => {
    if (!event.target.closest('#bar')) document.body.classList.add('touched');
  }, true);
  window.addEventListener('keydown', () => document.body.classList.remove('touched'), true);

  build('digits');
})();
