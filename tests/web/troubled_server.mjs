// A server for the page's folder, on 127.0.0.1, that can be made to fail as
// a school's network does: keep still (accept a request and answer nothing),
// cut the connection, or switch to another build's folder between visits.
// Every stalled request ends by itself after `stallLimit` seconds at most, and
// all of them when the server closes, so no test waits on it for ever.
import { createServer } from 'node:http';

import { folderAnswers } from '../../scripts/web_server.mjs';

export async function troubledServer(folder, stallLimit = 120) {
  let answers = await folderAnswers(folder);
  const trouble = new Map();  // path (or '*' for all) -> 'stall' or 'reset'
  const asked = [];           // every path asked, in order
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    asked.push(path);
    const what = trouble.get(path) ?? trouble.get('*');
    if (what === 'stall') {
      setTimeout(() => response.destroy(), stallLimit * 1000).unref();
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
    async serve(other) { answers = await folderAnswers(other); },
    trouble(path, what) { trouble.set(path, what); },
    calm() { trouble.clear(); },
    close() {
      server.close();
      server.closeAllConnections();
    },
  };
}
