// SPDX-License-Identifier: GPL-3.0-or-later
// The adult's panel, behind a button of the bar and never on the picture,
// where a child's taps go, and past a grown-up's question (grown_up_gate.js):
// the page's language, whether this device keeps a record of the games,
// erasing that record (past another question), whether the browser has
// agreed to keep it, the class's hub that the page came from (joining its
// class, the last sync and the games waiting to be sent: hub_link.js), and
// the results page.
(() => {
  const opener = document.getElementById('adults');
  if (!opener || !window.grownUpGate) return;
  // The record's names are the suite's: suite_facts.js, written by the build, sets them.
  const { storage } = globalThis.suiteFacts;
  const words = globalThis.suiteWords;
  const { tr, trc, trn, fill, html } = words;

  const style = document.createElement('style');
  style.textContent = `
    #adult-panel, #adult-gate { box-sizing: border-box; width: min(92vw, 540px); max-height: 92vh; padding: 20px 24px; border: 0;
                   border-radius: 12px; background: #fff; color: #1b1b1b; font: 18px/1.4 system-ui, sans-serif;
                   user-select: text; -webkit-user-select: text; }
    #adult-panel::backdrop, #adult-gate::backdrop { background: rgba(0, 0, 0, 0.65); }
    #adult-panel h2, #adult-gate h2 { margin: 0 0 8px; font-size: 24px; }
    #adult-panel p, #adult-gate p { margin: 8px 0; }
    #adult-panel label.switch { display: flex; align-items: center; gap: 14px; min-height: 56px; font-weight: bold; }
    #keep-record { width: 32px; height: 32px; margin: 0; flex: none; }
    #adult-panel .actions { display: flex; flex-wrap: wrap; gap: 10px; margin: 14px 0 0; }
    #adult-panel button, #adult-panel a, #adult-gate button { display: inline-flex; align-items: center; justify-content: center;
      box-sizing: border-box; min-height: 52px; margin: 0; padding: 0 20px; font: inherit; color: #1b1b1b;
      background: #eee; border: 1px solid #555; border-radius: 8px; box-shadow: none; text-decoration: none; }
    #adult-panel a { background: #1f5fa8; border-color: #1f5fa8; color: #fff; }
    #adult-panel #record-kept:empty, #adult-panel [hidden] { display: none !important; }
    #adult-panel .device-name { display: flex; flex-wrap: wrap; align-items: center; gap: 10px; }
    #device-name { min-height: 44px; padding: 0 10px; font: inherit; flex: 1 1 12em; }
    #adult-panel button.danger { background: #b91c1c; border-color: #b91c1c; color: #fff; }
    #adult-panel .language { display: flex; flex-wrap: wrap; align-items: center; gap: 10px; }
    #page-language { min-height: 48px; padding: 0 10px; font: inherit; max-width: 100%; }
    #adult-panel h3 { margin: 16px 0 4px; font-size: 20px; }
    #hub-code { min-height: 44px; padding: 0 10px; font: inherit; flex: 1 1 8em; text-transform: uppercase; }
    #adult-panel #hub-refused { color: #b91c1c; font-weight: bold; }
    #adult-panel #hub-refused:empty, #adult-panel #hub-trouble:empty, #adult-panel #hub-said:empty { display: none; }
  `;
  document.head.append(style);

  const panel = document.createElement('dialog');
  panel.id = 'adult-panel';
  panel.setAttribute('aria-labelledby', 'adult-panel-title');
  panel.innerHTML = `
    <h2 id="adult-panel-title">${html(tr('For adults'))}</h2>
    <div class="language"><label for="page-language">${html(tr('Language'))}</label>
      <select id="page-language"></select></div>
    <label class="switch"><input type="checkbox" id="keep-record"> ${html(tr('Keep a record on this device'))}</label>
    <p id="record-where">${html(tr('The result of each game stays in this browser on this device: nothing is sent anywhere.'))}</p>
    <p id="record-count" role="status"></p>
    <p id="record-kept" role="status"></p>
    <div class="device-name"><label for="device-name">${html(tr('Name of this device'))}</label>
      <input type="text" id="device-name" maxlength="80" autocomplete="off"
        placeholder="${html(trc('an example of a name for the device', 'Tablet 3'))}">
      <button type="button" id="device-name-save">${html(tr('Save name'))}</button></div>
    <p id="device-name-said" role="status"></p>
    <section id="hub" hidden aria-labelledby="hub-title">
      <h3 id="hub-title">${html(trc('the class a device sends its games to, in the adults\' panel', 'Class'))}</h3>
      <p id="hub-class"></p>
      <p id="hub-last-sync" role="status"></p>
      <p id="hub-waiting" role="status"></p>
      <p id="hub-trouble" role="status"></p>
      <p id="hub-refused" role="alert"></p>
      <div class="device-name"><label for="hub-code" id="hub-code-label"></label>
        <input type="text" id="hub-code" maxlength="20" placeholder="ABCD-EFGH" autocomplete="off" autocapitalize="characters"
          spellcheck="false">
        <button type="button" id="hub-join">${html(tr('Join the class'))}</button></div>
      <p id="hub-said" role="status"></p>
    </section>
    <div class="actions" id="erase-ask"><button type="button" id="erase-record">${html(tr("Erase this device's record"))}</button></div>
    <div id="erase-confirm" hidden>
      <p>${html(tr('Erase every game kept on this device? This cannot be undone. To erase them, answer this question.'))}</p>
      <div class="actions"><button type="button" id="erase-no">${html(tr('Keep them'))}</button></div>
    </div>
    <div class="actions"><a href="results.html" id="results-link">${html(tr('Results'))}</a>
      <button type="button" id="adult-panel-close">${html(tr('Close'))}</button></div>`;
  // In the bar, so that a touch on the panel is not taken for a child's and brings up no key pad.
  opener.after(panel);
  const find = (id) => panel.querySelector('#' + id);

  // Keys typed in the panel are the panel's, never the lesson's behind it.
  panel.addEventListener('keydown', (event) => event.stopPropagation());
  // Never focused, so that SPACE and ENTER stay the lesson's once the panel is closed.
  opener.addEventListener('mousedown', (event) => event.preventDefault());
  // ENTER and SPACE on the button, where a keyboard has put the focus, press it rather than reach the lesson.
  opener.addEventListener('keydown', (event) => event.stopPropagation());
  panel.addEventListener('close', () => document.activeElement?.blur());

  // The page's language: the browser's, or one the adult chooses for this
  // browser; the page starts again in it, the suite and its screens too.
  const languageBox = find('page-language');
  languageBox.append(...[['', fill(tr("The browser's ({language})"), { language: words.nameOf(words.browsersChoice) })],
    ...words.languages.map((code) => [code, words.nameOf(code)])].map(([value, label]) => {
    const option = document.createElement('option');
    option.value = value;
    option.textContent = label;
    if (value) option.lang = value;
    return option;
  }));
  languageBox.addEventListener('change', () => {
    try {
      words.choose(languageBox.value);
    } catch {
      languageBox.value = words.chosen;
      return;
    }
    location.reload();
  });

  const keepBox = find('keep-record');
  keepBox.addEventListener('change', () => {
    try {
      if (keepBox.checked) localStorage.removeItem(storage.recordSwitch);
      else localStorage.setItem(storage.recordSwitch, storage.recordOff);
    } catch {
      keepBox.checked = !keepBox.checked;
    }
  });

  // The record's database as the page's keeping makes it (record_library.js),
  // made or brought up to date the same way.
  // >>> upgradeRecord
  const upgradeRecord = function(database, upgrade, oldVersion) {
    // Version 1 kept the games alone, each under the number the store gave
    // it: that number is the game's own, and the games take the layout of
    // version 2 (the key first, a child, the percent a number).
    var games = database.objectStoreNames.contains('games') ? upgrade.objectStore('games')
      : database.createObjectStore('games', { autoIncrement: true });
    if (oldVersion === 1) {
      games.openCursor().onsuccess = function(event) {
        var cursor = event.target.result;
        if (!cursor) return;
        var old = cursor.value, game = { device: old.device, game: cursor.primaryKey, began: old.began,
          ended: old.ended, child: '' };
        for (var field in old)
          if (!(field in game)) game[field] = field === 'percent' ? Number(old.percent) : old[field];
        cursor.update(game);
        cursor.continue();
      };
    }
    if (!database.objectStoreNames.contains('problems'))
      database.createObjectStore('problems', { keyPath: ['game', 'problem'] });
      // Version 3: the adult's joins of two names into one child, a name's key
      // to the key of the name it was joined to.
    if (!database.objectStoreNames.contains('same_child'))
      database.createObjectStore('same_child', { keyPath: 'name' });
    // And the adult's name for the device ("Tablet 3"), under the key 'name'.
    if (!database.objectStoreNames.contains('device')) database.createObjectStore('device');
  };
  // <<< upgradeRecord

  // `work` has the transaction over both stores; its last request's result.
  function withRecord(mode, work, stores = ['games', 'problems']) {
    return new Promise((done, failed) => {
      const open = indexedDB.open('arithmetic-suite', 3);
      open.onupgradeneeded = (event) => upgradeRecord(open.result, open.transaction, event.oldVersion);
      open.onerror = () => failed(open.error);
      open.onsuccess = () => {
        const database = open.result;
        const transaction = database.transaction(stores, mode);
        const request = work(transaction);
        transaction.oncomplete = () => done(request.result);
        transaction.onerror = () => failed(transaction.error);
        database.close();
      };
    });
  }

  async function showCount() {
    const count = find('record-count');
    try {
      const games = await withRecord('readonly', (t) => t.objectStore('games').count());
      count.textContent = games === 0 ? tr('No games are kept on this device.')
        : trn('{count} game is kept on this device.', '{count} games are kept on this device.', games);
    } catch (error) {
      count.textContent = fill(tr("This browser's record cannot be read: {why}."), { why: error?.message ?? error });
    }
  }

  // Erasing is asked again, by a question of its own: a panel left open is no way in for a child.
  const eraseGate = grownUpGate(find('erase-confirm'), {
    name: 'erase', enter: tr('Erase'), enterClass: 'danger', passed: erase,
  });
  find('erase-confirm').append(find('erase-no').parentElement);
  function asking(yes) {
    find('erase-ask').hidden = yes;
    find('erase-confirm').hidden = !yes;
    if (!yes) return;
    eraseGate.ask();
    eraseGate.focus();
    find('erase-no').scrollIntoView({ block: 'nearest' });
  }
  find('erase-record').addEventListener('click', () => asking(true));
  find('erase-no').addEventListener('click', () => asking(false));
  async function erase() {
    asking(false);
    try {
      await withRecord('readwrite', (t) => {
        t.objectStore('problems').clear();
        return t.objectStore('games').clear();
      });
    } catch (error) {
      find('record-count').textContent = fill(tr('The record could not be erased: {why}.'), { why: error?.message ?? error });
      return;
    }
    await showCount();
    await showHub();
  }

  // A browser clears a site's storage when the device runs short of space
  // unless it has agreed to keep it; asked here, where a grown-up is, as some
  // browsers ask the user. Nothing is said once it has agreed.
  async function showKept() {
    const line = find('record-kept');
    let kept = false;
    try {
      kept = await navigator.storage.persisted() || await navigator.storage.persist();
    } catch {
      // No storage manager (a page not served securely): nothing promised.
    }
    line.textContent = kept ? '' : tr('This browser has not agreed to keep this record: it may clear it when the device ' +
      'is short of space. Download the CSV from Results now and then to keep a copy.');
  }

  // The device's name goes into its games' rows and the downloads' file names: a
  // label of at most 40 characters, none of them a control character, as the
  // computer's --device-name takes it (record/device_name).
  const deviceNameMostCharacters = 40;
  function deviceNameProblem(name) {
    const characters = [...name].length;
    if (characters > deviceNameMostCharacters)
      return fill(tr("A device's name has at most {most} characters, and this one has {count}."),
        { most: deviceNameMostCharacters, count: characters });
    const isControl = (c) => c.codePointAt(0) < 0x20 || (c.codePointAt(0) >= 0x7f && c.codePointAt(0) <= 0x9f);
    if ([...name].some(isControl))
      return tr("A device's name cannot hold a control character (a tab, a new line or the like).");
    return '';
  }
  const deviceNameBox = find('device-name'), deviceNameSaid = find('device-name-said');
  async function showDeviceName() {
    deviceNameBox.value = '';
    let kept = '';
    try {
      kept = await withRecord('readonly', (t) => t.objectStore('device').get('name'), ['device']) ?? '';
    } catch {
      // No record to read: the box stays empty.
    }
    // A name the adult began to type before the record answered is the adult's.
    if (deviceNameBox.value === '') deviceNameBox.value = kept;
  }
  find('device-name-save').addEventListener('click', async () => {
    const name = deviceNameBox.value.trim();
    const problem = deviceNameProblem(name);
    if (problem) {
      deviceNameSaid.textContent = problem;
      return;
    }
    try {
      await withRecord('readwrite', (t) => name ? t.objectStore('device').put(name, 'name')
        : t.objectStore('device').delete('name'), ['device']);
      deviceNameSaid.textContent = name ? fill(tr('This device\'s games carry the name "{name}".'), { name })
        : tr("This device's games carry no name now.");
    } catch (error) {
      deviceNameSaid.textContent = fill(tr('The name could not be kept: {why}.'), { why: error?.message ?? error });
    }
  });

  // The class's hub, where the page came from one (hub_link.js): the class
  // the device sends its games to, or the way to join one.
  const hub = globalThis.suiteHub;
  const hubLine = (id, text) => {
    find(id).textContent = text;
  };
  const shownTime = (iso) => new Date(iso).toLocaleString(words.locale, { dateStyle: 'medium', timeStyle: 'short' });
  async function showHub() {
    if (!hub) return;
    const member = await hub.status().catch(() => null);
    const served = member !== null || await hub.offered();
    const section = find('hub');
    section.hidden = !served;
    // What the section shows once it is written, for whoever waits for it.
    const shown = () => {
      section.dataset.shows = member ? 'class' : served ? 'join' : 'nothing';
    };
    if (!served) return shown();
    const sending = member && !member.refused;
    find('record-where').textContent = sending
      ? tr('The result of each game stays in this browser on this device, and is sent to the class\'s hub this page came from.')
      : tr('The result of each game stays in this browser on this device: nothing is sent anywhere until it joins a class.');
    const name = member?.className;
    hubLine('hub-class', sending ? fill(tr('This device sends its games to the class "{name}".'), { name })
      : member ? fill(tr('This device joined the class "{name}".'), { name })
        : tr('This page came from a class\'s hub. To send this device\'s games there, type the class\'s join code.'));
    hubLine('hub-last-sync', !member ? '' : member.lastSync
      ? fill(tr('Last sync: {time}.'), { time: shownTime(member.lastSync) }) : tr('Last sync: never.'));
    hubLine('hub-waiting', !member ? '' : member.waiting === 0 ? tr('Waiting to be sent: none.')
      : trn('Waiting to be sent: {count} game.', 'Waiting to be sent: {count} games.', member.waiting));
    hubLine('hub-trouble', member?.trouble ?? '');
    hubLine('hub-refused', member?.refused ?? '');
    hubLine('hub-code-label', member ? tr('Join code of a class') : tr('Join code'));
    shown();
  }
  // Each round of the sync while the panel is open.
  window.addEventListener('suite-hub', () => {
    if (panel.open) showHub();
  });
  const hubCode = find('hub-code');
  async function joinClass() {
    const code = hubCode.value.trim();
    if (!code) {
      hubLine('hub-said', tr('Type the class\'s join code first: its teacher has it, as ABCD-EFGH.'));
      return;
    }
    find('hub-join').disabled = true;
    hubLine('hub-said', tr('Joining\u2026'));
    const deviceName = await withRecord('readonly', (t) => t.objectStore('device').get('name'), ['device']).catch(() => '');
    const { joined, error } = await hub.join(code, deviceName ?? '');
    find('hub-join').disabled = false;
    hubLine('hub-said', joined !== undefined ? fill(tr('This device has joined the class "{name}".'), { name: joined }) : error);
    if (joined !== undefined) hubCode.value = '';
    await showHub();
  }
  find('hub-join').addEventListener('click', joinClass);
  hubCode.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') joinClass();
  });

  find('adult-panel-close').addEventListener('click', () => panel.close());

  function openPanel() {
    languageBox.value = words.chosen;
    try {
      keepBox.checked = localStorage.getItem(storage.recordSwitch) !== storage.recordOff;
    } catch {
      keepBox.checked = true;
    }
    asking(false);
    panel.showModal();
    showCount();
    showKept();
    showDeviceName();
    deviceNameSaid.textContent = '';
    hubLine('hub-said', '');
    showHub();
  }

  const gate = document.createElement('dialog');
  gate.id = 'adult-gate';
  gate.setAttribute('aria-labelledby', 'adult-gate-title');
  gate.innerHTML = `
    <h2 id="adult-gate-title">${html(tr('For adults'))}</h2>
    <p>${html(tr('This part is for a grown-up. Answer the question to go on.'))}</p>
    <div class="actions" id="adult-gate-close-row"><button type="button" id="adult-gate-close">${html(tr('Close'))}</button></div>`;
  opener.after(gate);
  gate.addEventListener('keydown', (event) => event.stopPropagation());
  gate.addEventListener('close', () => {
    if (!panel.open) document.activeElement?.blur();
  });
  const question = grownUpGate(gate, {
    name: 'adult-gate', enter: tr('OK'),
    passed: () => {
      gate.close();
      openPanel();
    },
  });
  gate.append(gate.querySelector('#adult-gate-close-row'));
  gate.querySelector('#adult-gate-close').addEventListener('click', () => gate.close());

  opener.addEventListener('click', () => {
    question.ask();
    gate.showModal();
    question.focus();
  });
})();
