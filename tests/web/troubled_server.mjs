// SPDX-License-Identifier: GPL-3.0-or-later
// A server for the page's folder, on 127.0.0.1, that can be made to fail as
// a school's network does: keep still (accept a request and answer nothing),
// trickle (send a file in small pieces a while apart, keeping still between
// them for less than the page's patience but longer than its bar's second),
// cut the connection, or switch to another build's folder between visits.
// Every stalled request ends by itself after `stallLimit` seconds at most, and
// all of them when the server closes, so no test waits on it for ever.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';

import { folderAnswers } from '../../scripts/web_server.mjs';

// How a trickled file comes: in this many pieces, this many ms apart.
export const trickle = { pieces: 8, gap: 1600 };

function trickled(file, response) {
  const bytes = readFileSync(file);
  response.writeHead(200, { 'Content-Type': file.endsWith('.wasm') ? 'application/wasm' : 'text/javascript' });
  const size = Math.ceil(bytes.length / trickle.pieces);
  let sent = 0;
  const next = () => {
    if (response.destroyed) return;
    response.write(bytes.subarray(sent, sent + size));
    sent += size;
    if (sent < bytes.length) setTimeout(next, trickle.gap).unref();
    else response.end();
  };
  next();
}

export async function troubledServer(folder, stallLimit = 120) {
  let answers = await folderAnswers(folder), served = folder;
  const trouble = new Map();  // path (or '*' for all) -> 'stall', 'trickle' or 'reset'
  const asked = [];           // every path asked, in order
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    asked.push(path);
    const what = trouble.get(path) ?? trouble.get('*');
    if (what === 'stall') {
      setTimeout(() => response.destroy(), stallLimit * 1000).unref();
    } else if (what === 'trickle') {
      trickled(join(served, path), response);
    } else if (what === 'reset') {
      request.socket.destroy();
    } else {
      answers(request, response);
    }
  });
  await new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(0, '127.0.0.1', done);
  });
  return {
    address: `http://127.0.0.1:${server.address().port}/`,
    asked,
    async serve(other) {
      answers = await folderAnswers(other);
      served = other;
    },
    trouble(path, what) { trouble.set(path, what); },
    calm() { trouble.clear(); },
    close() {
      server.close();
      server.closeAllConnections();
    },
  };
}
