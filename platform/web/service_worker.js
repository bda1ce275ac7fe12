// Keeps the page's files, so that after one visit the suite starts with no
// network. Every file is asked of the server first and kept as it comes, the
// cache answering only when the server cannot: so a new build never mixes
// with an old one while the server is there, and a teacher's changed
// MENU.DAT shows at the next visit with the network.
const kept = 'arithmetic-suite';
const pageFiles = ['./', 'index.html', 'key_pad.js', 'adult_panel.js', 'results.html', 'suite.js', 'suite.wasm',
                   'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kept);
    await cache.addAll(pageFiles);
    // The menu file may be missing yet, or in lower case, as the page allows.
    for (const name of ['MENU.DAT', 'menu.dat']) {
      const response = await fetch(name, { cache: 'no-cache' }).catch(() => null);
      if (response && response.ok) {
        await cache.put(name, response);
        break;
      }
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    try {
      const response = await fetch(request);
      // Kept while the page goes on with the answer, which never waits for the cache.
      if (response.ok) {
        const copy = response.clone();
        event.waitUntil(caches.open(kept).then((cache) => cache.put(request, copy)));
      }
      return response;
    } catch (offline) {
      const cache = await caches.open(kept);
      // The page under any address (?program=tambel) is the one page.
      const found = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
      if (found) return found;
      if (request.mode === 'navigate') return (await cache.match('index.html')) ?? Response.error();
      return new Response('not kept for offline use\n', { status: 404, statusText: 'Not Found' });
    }
  })());
});
