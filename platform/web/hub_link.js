// SPDX-License-Identifier: GPL-3.0-or-later
// The page's link to the class's hub that serves it: the device joins a class
// once, with the code an adult types in the adults' panel, and from then on
// each game kept in this browser goes to the hub, after the game, when the
// network comes back and when the page opens, until the hub says it holds it.
// A game the hub holds is never sent again; one it does not is sent again
// later, less and less often while the hub stays out of reach.
//
// The link keeps what it knows in a database of its own, so that the record's
// layout does not change: IndexedDB "arithmetic-suite-hub" (version 1), store
// "membership" (under 'class': the class's id and name, the device's token and
// the device id it joined with, the time of the last good sync, and the hub's
// status when it refused the device, if it did) and store "acknowledged" (the
// numbers of the device's games the hub holds, each under itself).
(() => {
  const { tr, fill } = globalThis.suiteWords;
  const version = 1;
  // Games sent at once, and the bounds of the wait before a try again.
  const batchSize = 10;
  const firstWait = 1000, longestWait = 5 * 60 * 1000;
  const linkDatabase = 'arithmetic-suite-hub';
  // The record as record_library.js keeps it; never made or upgraded here.
  const recordDatabase = 'arithmetic-suite', recordVersion = 3;

  // Beside the page, which the hub serves from its root.
  const folder = new URL('.', location.href).href;
  const api = (path) => new URL(`api/v1/${path}`, folder).href;

  function request(req) {
    return new Promise((done, failed) => {
      req.onsuccess = () => done(req.result);
      req.onerror = () => failed(req.error);
    });
  }

  // The open database, or null when the record has never been made (nothing
  // to send) or is not yet of the version this link reads.
  function openDatabase(name, databaseVersion, upgrade) {
    return new Promise((done, failed) => {
      const opening = indexedDB.open(name, databaseVersion);
      opening.onupgradeneeded = () => {
        if (upgrade) upgrade(opening.result);
        else opening.transaction.abort();
      };
      opening.onsuccess = () => done(opening.result);
      opening.onerror = (event) => {
        if (opening.error?.name !== 'AbortError') return failed(opening.error);
        event.preventDefault();
        done(null);
      };
    });
  }

  const openLink = () => openDatabase(linkDatabase, 1, (database) => {
    database.createObjectStore('membership');
    database.createObjectStore('acknowledged');
  });

  // `work`'s promise, over the link's stores in one transaction.
  async function withLink(mode, work) {
    const database = await openLink();
    try {
      const transaction = database.transaction(['membership', 'acknowledged'], mode);
      const finished = new Promise((done, failed) => {
        transaction.oncomplete = done;
        transaction.onerror = transaction.onabort = () => failed(transaction.error);
      });
      const result = await work(transaction.objectStore('membership'), transaction.objectStore('acknowledged'));
      await finished;
      return result;
    } finally {
      database.close();
    }
  }

  const membership = () => withLink('readonly', (members) => request(members.get('class')));
  // What a round of the sync learnt, kept only while the device is still the member it was when the
  // round began: a join since then has the last word.
  const learnt = (member, change) => withLink('readwrite', async (members, acknowledged) => {
    const now = await request(members.get('class'));
    if (now?.token !== member.token) return;
    members.put(change(now, acknowledged), 'class');
  });

  // The device's id as the record gives its games one (record_library.js), made here when no game has made it yet.
  function deviceId() {
    const key = suiteFacts.storage.device;
    let id = null;
    try {
      id = localStorage.getItem(key);
    } catch {
      // Storage turned off: the games have no lasting id either.
    }
    if (id && suiteFacts.deviceId.test(id)) return id;
    id = Array.from(crypto.getRandomValues(new Uint8Array(16)), (b) => b.toString(16).padStart(2, '0')).join('');
    try {
      localStorage.setItem(key, id);
    } catch {
      // Not kept: the hub knows the device by this id for this join only.
    }
    return id;
  }

  // The device's games, each with its problems and the adult's name for the
  // device, in the shape the record's JSON has them (record_formats.cpp).
  async function deviceGames(device) {
    const database = await openDatabase(recordDatabase, recordVersion, null);
    if (!database) return [];
    try {
      const reading = database.transaction(['games', 'problems', 'device'], 'readonly');
      const [games, problems, name] = await Promise.all([request(reading.objectStore('games').getAll()),
        request(reading.objectStore('problems').getAll()), request(reading.objectStore('device').get('name'))]);
      const byGame = new Map();
      for (const problem of problems) {
        if (!byGame.has(problem.game)) byGame.set(problem.game, []);
        byGame.get(problem.game).push(problem);
      }
      const inOrder = (names, value) => Object.fromEntries(names.map((column) => [column, value[column] ?? null]));
      return games.filter((game) => game.device === device).map((game) => ({
        ...inOrder(suiteFacts.columns.games, { ...game, child: game.child ?? '', device_name: name ?? '' }),
        problems: (byGame.get(game.game) ?? []).sort((a, b) => a.problem - b.problem)
          .map((problem) => inOrder(suiteFacts.columns.problems, { ...problem, device })),
      }));
    } finally {
      database.close();
    }
  }

  // The games the hub does not hold yet, the oldest first.
  async function outbox(member) {
    const held = new Set(await withLink('readonly', (_, acknowledged) => request(acknowledged.getAllKeys())));
    return (await deviceGames(member.device)).filter((game) => !held.has(game.game)).sort((a, b) => a.game - b.game);
  }

  // The hub's answer: its status, its JSON body ({} when it has none) and how long it asks to be left alone.
  async function ask(path, body, token) {
    const headers = { 'Content-Type': 'application/json' };
    if (token) headers.Authorization = `Bearer ${token}`;
    const response = await fetch(api(path), { method: body ? 'POST' : 'GET', headers, cache: 'no-store',
      body: body && JSON.stringify({ version, ...body }) });
    const answer = await response.json().catch(() => ({}));
    const retryAfter = Number(response.headers.get('Retry-After')) * 1000 || 0;
    return { status: response.status, answer: answer && typeof answer === 'object' ? answer : {}, retryAfter };
  }

  // The hub's reason as a sentence of the panel's own: a capital first, a full stop last.
  const sentence = (text) => text.charAt(0).toUpperCase() + text.slice(1) + (/[.!?]$/.test(text) ? '' : '.');
  const hubsReason = (answer, status) => typeof answer.error === 'string' && answer.error ? answer.error
    : `it answered ${status}`;

  // What went wrong at the last try, for the panel; cleared by a good one.
  let trouble = '';
  let failures = 0, retryTimer = 0;
  const changed = () => window.dispatchEvent(new Event('suite-hub'));

  // A try again after a wait of full jitter under a bound that doubles with each failure in a row.
  function retryLater(atLeast = 0) {
    ++failures;
    const bound = Math.min(longestWait, firstWait * 2 ** (failures - 1));
    clearTimeout(retryTimer);
    retryTimer = setTimeout(() => sync(), Math.max(atLeast, Math.random() * bound));
  }

  // A device the hub does not take any more (unknown, removed), as an adult
  // is told it: kept as the hub's status, and not tried again until it joins again.
  const refusals = {
    401: () => tr('The hub does not know this device any more. To send its games again, join with a code from the class\'s teacher.'),
    403: () => tr('This device was removed from its class at the hub: its games are not sent any more. ' +
      'To send them again, join with a new code from the class\'s teacher.'),
  };

  // One round: every waiting game, a batch at a time, until none waits, the
  // hub refuses the device, or it cannot be reached (then a try again later).
  async function sendWaiting() {
    const member = await membership();
    if (!member || member.refused || member.device !== deviceId()) return;
    for (;;) {
      const batch = (await outbox(member)).slice(0, batchSize);
      if (!batch.length) break;
      let reply;
      try {
        reply = await ask('games', { games: batch }, member.token);
      } catch {
        trouble = tr('The hub could not be reached (the network or the hub is down): the games wait here until it can.');
        return retryLater();
      }
      const { status, answer, retryAfter } = reply;
      if (status === 200 && Array.isArray(answer.held)) {
        const sent = new Set(batch.map((game) => game.game));
        const held = answer.held.filter((number) => sent.has(number));
        await learnt(member, (now, acknowledged) => {
          for (const number of held) acknowledged.put(number, number);
          return { ...now, last_sync: new Date().toISOString() };
        });
        trouble = '';
        changed();
        if (held.length < batch.length) return retryLater();
        continue;
      }
      if (refusals[status]) {
        await learnt(member, (now) => ({ ...now, refused: status }));
        trouble = '';
        return;
      }
      // Refused for what was sent: tried again at the next game, the next time the network comes
      // back or the page opens, never in a loop.
      if (status >= 400 && status < 500 && status !== 408 && status !== 429) {
        trouble = fill(tr('The hub refused this device\'s games: {why}.'), { why: hubsReason(answer, status).replace(/\.$/, '') });
        return;
      }
      trouble = fill(tr('The hub is busy or in trouble (it answered {status}): the games wait here until it takes them.'), { status });
      return retryLater(retryAfter);
    }
    failures = 0;
    trouble = '';
  }

  // One round at a time; asked for during one, another follows it.
  let running = null, again = false;
  function sync() {
    if (running) {
      again = true;
      return running;
    }
    clearTimeout(retryTimer);
    running = (async () => {
      do {
        again = false;
        await sendWaiting().catch((error) => {
          trouble = fill(tr('The games could not be read to be sent: {why}.'), { why: error?.message ?? error });
        });
        changed();
      } while (again);
    })().finally(() => {
      running = null;
    });
    return running;
  }

  // Whether the page comes from a hub: it answers its status (even when its store is down).
  async function offered() {
    try {
      // A hub whose store is down says so in its own JSON, and is still the page's hub.
      const { status, answer } = await ask('status');
      return answer.version === version || (status === 503 && typeof answer.error === 'string');
    } catch {
      return false;
    }
  }

  // The hub's answer to a join code, as the panel says it: { joined } or { error }.
  async function join(code, deviceName) {
    let reply;
    try {
      reply = await ask('join', { code, device: deviceId(), device_name: deviceName });
    } catch {
      return { error: tr('The hub could not be reached: check the network, then try again.') };
    }
    const { status, answer, retryAfter } = reply;
    if (status === 200 && answer.token) {
      await withLink('readwrite', async (members, acknowledged) => {
        // Another class, or this one again: the new class's hub says for itself which games it holds.
        acknowledged.clear();
        members.put({ class: answer.class, class_name: answer.class_name, token: answer.token, device: deviceId(),
          joined: new Date().toISOString(), last_sync: null }, 'class');
      });
      failures = 0;
      sync();
      return { joined: answer.class_name };
    }
    if (status === 429 && !answer.error)
      return { error: fill(tr('Too many wrong codes were tried from here: try again in {seconds} seconds.'),
        { seconds: Math.ceil(retryAfter / 1000) || 60 }) };
    return { error: answer.error ? sentence(answer.error) : fill(tr('The hub answered {status}: try again.'), { status }) };
  }

  // What the panel shows: null when the device belongs to no class.
  async function status() {
    const member = await membership();
    if (!member) return null;
    const again = member.device !== deviceId()
      ? tr('This browser\'s record was cleared since the device joined its class: join again to send its games.') : '';
    return { className: member.class_name, lastSync: member.last_sync, waiting: (await outbox(member)).length,
      refused: member.refused ? refusals[member.refused]() : again, trouble };
  }

  globalThis.suiteHub = Object.freeze({ offered, join, status, sync, gameKept: sync });
  window.addEventListener('online', () => {
    failures = 0;
    sync();
  });
  sync();
})();
