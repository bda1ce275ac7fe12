// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page's files, so that after one visit the suite starts with no
// network and never waits long for a server that does not answer.
//
// The files of one build belong together (a suite.js runs only with its own
// suite.wasm), so each build is kept whole in a cache named after it: this
// worker serves its own build's files and nothing else, and a new build's
// worker takes over only once every one of its files has arrived as it was
// built, when no page of the old build is open any more. The teacher's
// MENU.DAT, and a language's LANG/MENU.DAT, are no part of a build: each is
// asked of the server first, so that a changed one shows at the next visit,
// and kept for when the server is silent.

// Filled in by the web build (seal_build.mjs): the build's name, and each of
// its files with its SHA-256.
const build = 'arithmetic-suite-unsealed';
const buildFiles = {};
const teachersFiles = 'arithmetic-suite-menu';
const menuNames = ['MENU.DAT', 'menu.dat'];
// The folder's menu, or a language's in its folder ("de/MENU.DAT", "pt_BR/menu.dat").
const menuFile = /^(?:([A-Za-z]{2,3}(?:_[A-Za-z]{2})?)\/)?(MENU\.DAT|menu\.dat)$/;
// Filled in by the web build: the languages whose menus the build's folder has.
const languageMenus = [];
// How long a server may keep still before the copy kept here is used instead.
const patience = 3000;

function hex(digest) {
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Every file of the build as it was built, or a failure naming one that is not.
async function fetchBuild() {
  return Promise.all(Object.entries(buildFiles).map(async ([name, sha256]) => {
    const response = await fetch(name, { cache: 'no-cache' });
    if (!response.ok) throw new Error(`${name}: the server answered ${response.status}`);
    // Some servers add to the pages they send; the suite's own files must be as built.
    if (name === 'index.html') return [name, response];
    const body = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) !== sha256)
      throw new Error(`${name} on the server is not this build's (is the server being updated?)`);
    return [name, response];
  }));
}

// What `answer` resolves to, or null when it fails or takes longer than `wait` ms.
function within(answer, wait) {
  let timer = 0;
  const silence = new Promise((done) => {
    timer = setTimeout(() => done(null), wait);
  });
  return Promise.race([answer.catch(() => null), silence]).finally(() => clearTimeout(timer));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const files = await fetchBuild();
    const cache = await caches.open(build);
    try {
      await Promise.all(files.map(([name, response]) => cache.put(name, response)));
    } catch (error) {
      await caches.delete(build);
      throw error;
    }
    // A menu file may be missing yet, or in lower case, as the page allows.
    const menus = await caches.open(teachersFiles);
    for (const folder of ['', ...languageMenus.map((language) => `${language}/`)]) {
      for (const name of menuNames) {
        const stop = new AbortController();
        const response = await within(fetch(folder + name, { cache: 'no-cache', signal: stop.signal }), 10 * patience);
        if (!response) stop.abort();
        if (response?.ok) {
          await menus.put(folder + name, response);
          break;
        }
      }
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('arithmetic-suite') && name !== build && name !== teachersFiles) await caches.delete(name);
    // The first visit's page, which came from the server, is kept from now on.
    await self.clients.claim();
  })());
});

// The network first, the kept copy when the server fails or keeps still; a
// slow server with nothing kept is waited for.
async function teachersFile(event, name) {
  const menus = await caches.open(teachersFiles);
  const asked = fetch(event.request);
  // Kept while the page goes on with the answer, which never waits for the
  // cache; a late answer is still kept, for the next visit.
  event.waitUntil(asked.then((response) => response.ok && menus.put(name, response.clone())).catch(() => {}));
  const kept = await menus.match(name, { ignoreVary: true });
  const answer = kept ? await within(asked, patience) : await asked.catch(() => null);
  if (answer) return answer;
  if (kept) return kept;
  const notHere = () => new Response('not kept under this name\n', { status: 404, statusText: 'Not Found' });
  // Kept under its other name: the page asks for that one next.
  const [, language, own] = menuFile.exec(name);
  const other = (language ? `${language}/` : '') + menuNames.find((other) => other !== own);
  if (await menus.match(other)) return notHere();
  // A language's menu not kept: the page reads the folder's own, as where the server has none.
  if (language) return notHere();
  return Response.error();
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  // The class hub's answers are the hub's alone, each given fresh: none is
  // kept, and none is answered from here, so that a device offline is told so.
  if (name.startsWith('api/')) return;
  // The page under any address (?program=tambel) is the one page.
  if (request.mode === 'navigate' && name === '') name = 'index.html';
  if (name in buildFiles && (request.mode === 'navigate' || url.search === '')) {
    event.respondWith(caches.open(build).then((cache) => cache.match(name, { ignoreVary: true })).then((kept) => kept ?? fetch(request)));
  } else if (menuFile.test(name)) {
    event.respondWith(teachersFile(event, name));
  }
});
